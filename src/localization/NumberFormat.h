#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace fw {

// Numbers as players of each language (en ru es ja de no fr zh ko) expect to read them. An unknown
// language code reads as English.
class NumberFormat {
public:
    // All digits, in groups of three from 10 000 on ("9999", "10,000"; "10.000" in German).
    static std::string Grouped(std::int64_t value, std::string_view language);
    // The same written into `out`, for numbers drawn many times a second (the damage of every
    // blow) that must not allocate; cut short when `out` is too small (kGroupedBytes always holds).
    static std::string_view Grouped(std::int64_t value, std::string_view language, std::span<char> out);
    static constexpr std::size_t kGroupedBytes = 48;

    // The grouped number when it has at most `maxChars` characters; otherwise the language's short
    // form ("1.2M", "1,2 Mio.", "123万"), cut down rather than rounded up, without its tenth when
    // that is still too long ("2 млрд"). A number too small for any of the language's units stays
    // grouped even when it is longer.
    static std::string Short(std::int64_t value, std::string_view language, int maxChars);
    // The short form with its tenth however long it is ("1,2 mill."), or the grouped number below
    // the language's first unit: for a box that sets the unit on a line of its own.
    static std::string Compact(std::int64_t value, std::string_view language);
};

}  // namespace fw
