#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace fw {

// What the save's code asks of a file before it opens one: is it SQLite's by its first bytes, may
// it be written. Only reads; never makes a file.

// The smallest database SQLite writes: one page of the least page size.
inline constexpr std::uintmax_t kSmallestDatabase = 512;

enum class DatabaseHeader {
    // The file's first bytes (as many as it has, up to the 16 of the header) are SQLite's.
    Begun,
    // Anything else, an empty or unreadable file included.
    Other,
};
DatabaseHeader ReadDatabaseHeader(const std::filesystem::path& file);

// A write-protected file or folder is left alone even by a user who could override the
// protection (root): the protection says what its owner wants.
bool Writable(const std::filesystem::path& path);

// The folder that holds `file` ("." for a bare name).
std::filesystem::path FolderOf(const std::filesystem::path& file);

// The path as an SQLite URI's path: letters, digits and a few marks as they are, every other
// byte escaped.
std::string UriPath(const std::filesystem::path& file);

}  // namespace fw
