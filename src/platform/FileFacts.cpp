/*
 * Looks at files and paths, keeping no state between calls. A file that cannot be found or read is
 * an ordinary answer here, Other or false, not an error.
 */
#include "platform/FileFacts.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <fstream>

namespace fw {

namespace fs = std::filesystem;

DatabaseHeader ReadDatabaseHeader(const fs::path& file) {
    static constexpr char kHeader[16] = "SQLite format 3";  // and its closing zero byte
    char bytes[16] = {};
    std::ifstream in(file, std::ios::binary);
    in.read(bytes, sizeof bytes);
    // A short file sets the stream's fail state yet still leaves its bytes counted here; a failed
    // open counts 0.
    const std::streamsize got = in.gcount();
    if (got <= 0) return DatabaseHeader::Other;
    for (std::streamsize i = 0; i < got; ++i)
        if (bytes[i] != kHeader[i]) return DatabaseHeader::Other;
    return DatabaseHeader::Begun;
}

bool Writable(const fs::path& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return false;
    // Asked before access(), which grants root nearly everything: with no write bit set for
    // anyone, the answer is no.
    if ((st.st_mode & 0222) == 0) return false;
    return access(path.c_str(), W_OK) == 0;
}

fs::path FolderOf(const fs::path& file) {
    fs::path folder = file.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

std::string UriPath(const fs::path& file) {
    std::string out;
    // Unsigned, so a byte such as 0xD0 is valid for isalnum and prints as %D0; a space becomes
    // %20.
    for (unsigned char ch : fs::absolute(file).string()) {
        if (std::isalnum(ch) || ch == '/' || ch == '-' || ch == '_' || ch == '.' || ch == '~') {
            out += static_cast<char>(ch);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", ch);
            out += hex;
        }
    }
    return out;
}

}  // namespace fw
