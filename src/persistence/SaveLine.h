#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/KeyValueStore.h"

namespace fw {

// The whole game as one line of text, for a player to carry to another device (or keep against
// a cleared browser): `fellwood-save.VERSION.CRC.DATA`, where DATA is the game's records
// ("Key=value", one a line) compressed with zlib and written in base64, and CRC is the CRC-32 of
// the records as eight hex digits. Only letters, digits, dots and base64's marks: it survives a
// chat message, a mail or a note app.
//
// A line read back is only ever a store to load from: its values go through the same guarded
// reader and range checks as a save read from disk.
class SaveLine {
public:
    using Records = std::vector<std::pair<std::string, std::int32_t>>;

    static constexpr int kVersion = 1;
    static constexpr std::string_view kPrefix = "fellwood-save";
    // The longest line taken (1 MiB). A full bag of the most slots a save can hold writes well
    // under a tenth of it.
    static constexpr std::size_t kMaxBytes = std::size_t{1} << 20;
    // What a line may unpack to at most (16 MiB), so a small line cannot fill the memory.
    static constexpr std::size_t kMaxUnpackedBytes = std::size_t{16} << 20;
    static constexpr std::size_t kMaxKeyBytes = 64;

    enum class Problem {
        None,
        Empty,     // no text at all (or only spaces)
        TooLong,   // longer than kMaxBytes
        NotASave,  // does not begin as a line of ours
        Newer,     // written by a later version of the game
        Damaged,   // begins as ours but does not read whole: cut, changed, a wrong checksum
    };

    // The records as one line (no line end).
    static std::string Write(const Records& records);
    // Records already written as text ("Key=value\n" each) as one line of version `version`.
    static std::string Pack(const std::string& recordsText, int version = kVersion);

    struct Read {
        Problem problem = Problem::None;
        std::string detail;  // what exactly is wrong, in English, for the log and the automation
        // The records when problem is None; a value beyond 32 bits is held as unreadable, so the
        // guarded reader skips it as it would on disk.
        std::unique_ptr<KeyValueStore> store;
    };
    // Spaces and line ends around the text are ignored (a clipboard or a file may add them).
    static Read Parse(std::string_view text);
};

}  // namespace fw
