/*
 * Pins down how whole numbers are written for players in each language: in full with grouped
 * digits, shortened to a wanted width, or compact with a tenth. The table drives the full and the
 * short form through the same values, and the later tests take the edges one by one: the grouping
 * threshold, cutting instead of rounding, the ends of the 64-bit range, a caller's buffer and
 * unknown languages.
 */
#include "localization/NumberFormat.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <span>

namespace fw {
namespace {

// In the expected strings: "\u00A0" is a no-break space, "\u202F" a narrow one.
struct Row {
    const char* language;
    std::int64_t value;
    const char* grouped;
    const char* shortForm;  // at most 5 characters wanted: the tenth goes before the unit does
};

// The width is a wish, not a limit. English 10,000 has six characters, so at five it becomes
// 10.0K, while German and Spanish keep 10.000 because they shorten nothing that small. German 2
// Mrd. takes six even after losing its tenth.
const Row kRows[] = {
    {"en", 0, "0", "0"},
    {"en", 999, "999", "999"},
    {"en", 10000, "10,000", "10.0K"},
    {"en", 1234567, "1,234,567", "1.2M"},
    {"en", 2147483647, "2,147,483,647", "2.1B"},
    {"de", 0, "0", "0"},
    {"de", 999, "999", "999"},
    {"de", 10000, "10.000", "10.000"},
    {"de", 1234567, "1.234.567", "1\u00A0Mio."},
    {"de", 2147483647, "2.147.483.647", "2\u00A0Mrd."},
    {"ru", 0, "0", "0"},
    {"ru", 999, "999", "999"},
    {"ru", 10000, "10\u00A0000", "10\u00A0000"},
    {"ru", 1234567, "1\u00A0234\u00A0567", "1\u00A0млн"},
    {"ru", 2147483647, "2\u00A0147\u00A0483\u00A0647", "2\u00A0млрд"},
    {"es", 0, "0", "0"},
    {"es", 999, "999", "999"},
    {"es", 10000, "10.000", "10.000"},
    {"es", 1234567, "1.234.567", "1,2\u00A0M"},
    {"es", 2147483647, "2.147.483.647", "2\u00A0mil\u00A0M"},
    {"fr", 0, "0", "0"},
    {"fr", 999, "999", "999"},
    {"fr", 10000, "10\u202F000", "10\u00A0k"},
    {"fr", 1234567, "1\u202F234\u202F567", "1,2\u00A0M"},
    {"fr", 2147483647, "2\u202F147\u202F483\u202F647", "2\u00A0Md"},
    {"no", 0, "0", "0"},
    {"no", 999, "999", "999"},
    {"no", 10000, "10\u00A0000", "10k"},
    {"no", 1234567, "1\u00A0234\u00A0567", "1\u00A0mill."},
    {"no", 2147483647, "2\u00A0147\u00A0483\u00A0647", "2\u00A0mrd."},
    {"ja", 0, "0", "0"},
    {"ja", 999, "999", "999"},
    {"ja", 10000, "10,000", "1万"},
    {"ja", 1234567, "1,234,567", "123万"},
    {"ja", 2147483647, "2,147,483,647", "21億"},
    {"zh", 0, "0", "0"},
    {"zh", 999, "999", "999"},
    {"zh", 10000, "10,000", "1万"},
    {"zh", 1234567, "1,234,567", "123万"},
    {"zh", 2147483647, "2,147,483,647", "21亿"},
    {"ko", 0, "0", "0"},
    {"ko", 999, "999", "999"},
    {"ko", 10000, "10,000", "1만"},
    {"ko", 1234567, "1,234,567", "123만"},
    {"ko", 2147483647, "2,147,483,647", "21억"},
};

TEST(NumberFormat, GroupsAndShortensPerLanguage) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(std::string(r.language) + " " + std::to_string(r.value));
        EXPECT_EQ(NumberFormat::Grouped(r.value, r.language), r.grouped);
        EXPECT_EQ(NumberFormat::Short(r.value, r.language, 5), r.shortForm);
        // The longest grouped form in the table has 13 characters, so at 20 each row must come
        // back unshortened.
        EXPECT_EQ(NumberFormat::Short(r.value, r.language, 20), r.grouped)
            << "a number that fits stays whole";
    }
}

// The threshold goes by magnitude, so -9999 stays ungrouped too. The sign is U+2212, the true
// minus, not the ASCII hyphen.
TEST(NumberFormat, GroupsOnlyFromTenThousand) {
    EXPECT_EQ(NumberFormat::Grouped(9999, "de"), "9999");
    EXPECT_EQ(NumberFormat::Grouped(10000, "de"), "10.000");
    EXPECT_EQ(NumberFormat::Grouped(-9999, "en"), "\u22129999");
    EXPECT_EQ(NumberFormat::Grouped(-10000, "en"), "\u221210,000");
}

TEST(NumberFormat, ShortFormsAreCutDownNeverRoundedUp) {
    // Rounding would give 2.0M and promise more than there is.
    EXPECT_EQ(NumberFormat::Short(1'999'999, "en", 4), "1.9M");
    EXPECT_EQ(NumberFormat::Short(999'999, "en", 4), "999K");  // the tenth goes first
    EXPECT_EQ(NumberFormat::Short(999'999, "en", 6), "999.9K");
    // Width counts characters, not bytes: this result has four characters but takes six bytes in
    // UTF-8.
    EXPECT_EQ(NumberFormat::Short(19'999, "ja", 4), "1.9万");
    EXPECT_EQ(NumberFormat::Short(2'000'000'000, "en", 4), "2.0B");
    EXPECT_EQ(NumberFormat::Short(2'000'000'000, "de", 4), "2\u00A0Mrd.");
    EXPECT_EQ(NumberFormat::Short(2'000'000'000, "ru", 4), "2\u00A0млрд");
    EXPECT_EQ(NumberFormat::Short(2'000'000'000, "ja", 4), "20億");
    EXPECT_EQ(NumberFormat::Short(12'345, "no", 5), "12,3k");
    // One less than the five characters of 12,3k, so the tenth is dropped and the unit stays.
    EXPECT_EQ(NumberFormat::Short(12'345, "no", 4), "12k");
}

TEST(NumberFormat, CompactKeepsTheTenthHoweverLong) {
    // Short cuts the same number to 1 mill. in the table above; Compact takes no width and keeps
    // the tenth.
    EXPECT_EQ(NumberFormat::Compact(1'234'567, "no"), "1,2\u00A0mill.");
    EXPECT_EQ(NumberFormat::Compact(1'234'567, "de"), "1,2\u00A0Mio.");
    EXPECT_EQ(NumberFormat::Compact(2'000'000'000, "en"), "2.0B");
    EXPECT_EQ(NumberFormat::Compact(12'345, "de"), "12.345") << "below a million German writes it whole";
    EXPECT_EQ(NumberFormat::Compact(-1'234'567, "ru"), "\u22121,2\u00A0млн");
}

TEST(NumberFormat, NegativeAndExtremeValues) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(NumberFormat::Grouped(kMax, "en"), "9,223,372,036,854,775,807");
    // The magnitude of kMin is one more than kMax, so it cannot be had by negating the value in 64
    // signed bits.
    EXPECT_EQ(NumberFormat::Grouped(kMin, "en"), "\u22129,223,372,036,854,775,808");
    EXPECT_EQ(NumberFormat::Short(kMax, "en", 6), "9.2Qi");
    // The minus counts towards the width: these are exactly six characters.
    EXPECT_EQ(NumberFormat::Short(kMin, "en", 6), "\u22129.2Qi");
    EXPECT_EQ(NumberFormat::Short(kMax, "ko", 6), "922경");
    EXPECT_EQ(NumberFormat::Short(kMax, "zh", 6), "922亿亿");
    EXPECT_EQ(NumberFormat::Short(-1'234'567, "fr", 6), "\u22121,2\u00A0M");
    // Even a width of zero yields the digit, never an empty text.
    EXPECT_EQ(NumberFormat::Short(0, "ru", 0), "0");
}

// The form that writes into a caller's buffer (the floats over every blow) reads as the other,
// the widest number of the widest separator included, and a short buffer cuts it, never overruns.
TEST(NumberFormat, WritesIntoABufferAsItDoesIntoAString) {
    // The widest case is kMin in French: 19 digits, six separators of three bytes and a minus of
    // three bytes, 40 bytes in all.
    std::array<char, NumberFormat::kGroupedBytes> buffer{};
    for (const Row& r : kRows) {
        SCOPED_TRACE(std::string(r.language) + " " + std::to_string(r.value));
        EXPECT_EQ(NumberFormat::Grouped(r.value, r.language, buffer), r.grouped);
        EXPECT_EQ(NumberFormat::Grouped(-r.value, r.language, buffer), NumberFormat::Grouped(-r.value, r.language));
    }
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    // Tested apart from the rows, since the loop negates its values and negating kMin would
    // overflow.
    EXPECT_EQ(NumberFormat::Grouped(kMin, "fr", buffer), NumberFormat::Grouped(kMin, "fr"));
    std::array<char, 8> small{};
    small.fill('x');
    // The text 1 234 takes six bytes, as the no-break space needs two. One byte is left, too
    // little for the next separator, so the cut falls before it and not through it.
    EXPECT_EQ(NumberFormat::Grouped(1'234'567, "ru", std::span(small).first(7)), "1\u00A0234");
    // The eighth byte was not lent out and must keep its mark, so not even a terminator may land
    // there.
    EXPECT_EQ(small[7], 'x');
}

TEST(NumberFormat, UnknownLanguageReadsAsEnglish) {
    EXPECT_EQ(NumberFormat::Grouped(1234567, "xx"), "1,234,567");
    EXPECT_EQ(NumberFormat::Short(1234567, "", 5), "1.2M");
}

}  // namespace
}  // namespace fw
