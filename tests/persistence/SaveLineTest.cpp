/*
 * Checks the one-line text form of a save, from records to line and back. Write turns a set of
 * records into a line, Pack does the same for raw record text, and Parse returns either a store or
 * a problem with a detail string. The tests send good lines through Parse and compare values, then
 * send damaged, oversized and badly packed ones and compare the reason. They share only the
 * constant records, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <string>

#include "persistence/SaveLine.h"

namespace fw {
namespace {

using P = SaveLine::Problem;

// The values include a negative, a zero and 2,000,000,000, which is close to the 32-bit maximum of
// 2,147,483,647.
const SaveLine::Records kRecords{{"Initialized", 1},         {"CharacterLevel", 42},  {"CurrencyCount1", 2'000'000'000},
                                 {"CurrencyCount0", -7},     {"InventoryType12", 3}, {"SoundOff", 0}};

TEST(SaveLine, ALineWrittenReadsBackEveryRecordAndNothingElse) {
    const std::string line = SaveLine::Write(kRecords);
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(line.rfind("fellwood-save.1.", 0), 0u) << line;
    EXPECT_EQ(line.find_first_of(" \n\r\t"), std::string::npos) << "one line, nothing a mail would break";
    // Spaces and line ends around it, as a clipboard or a file may add, change nothing.
    for (const std::string& text : {line, "  " + line + "\r\n", line + "\n"}) {
        SaveLine::Read r = SaveLine::Parse(text);
        // Stops here on a refusal, because the store is null then and the next lines dereference
        // it.
        ASSERT_EQ(r.problem, P::None) << r.detail;
        for (const auto& [key, value] : kRecords) EXPECT_EQ(r.store->GetInt(key), value) << key;
        EXPECT_FALSE(r.store->HasKey("CharacterExp"));
    }
}

// A value the line holds but a save could not (beyond 32 bits) stays, unreadable, for the guarded
// reader to skip with a debug line, exactly as on disk; the rest of the line reads.
TEST(SaveLine, AValueBeyondThirtyTwoBitsIsHeldAsUnreadable) {
    // 4294967296 is 2^32: it fits in 64 bits, so the line is accepted, but cutting it to 32 bits
    // would silently give level 0.
    SaveLine::Read r = SaveLine::Parse(SaveLine::Pack("CharacterLevel=4294967296\nCurrencyCount0=5\n"));
    ASSERT_EQ(r.problem, P::None) << r.detail;
    // Being present yet throwing on read is what tells an unreadable value from a missing one.
    EXPECT_TRUE(r.store->HasKey("CharacterLevel"));
    EXPECT_THROW(r.store->GetInt("CharacterLevel"), StoreError);
    EXPECT_EQ(r.store->GetInt("CurrencyCount0"), 5);
}

TEST(SaveLine, EveryBadLineIsRefusedWithItsReason) {
    const std::string good = SaveLine::Write(kRecords);
    // Base64 has no dot, so the last dot is the one just before the data.
    const std::size_t data = good.rfind('.') + 1;
    std::string flipped = good;
    // Picks a letter that differs from the present one, so the data really changes whatever was
    // packed.
    flipped[data + 10] = flipped[data + 10] == 'A' ? 'B' : 'A';
    std::string wrongSum = good;
    // The prefix "fellwood-save.1." fills indexes 0 to 15, so the checksum starts at 16; a longer
    // version number would shift it.
    wrongSum[16] = wrongSum[16] == '0' ? '1' : '0';  // the first digit of the checksum
    std::string notBase64 = good;
    notBase64[data + 3] = '*';
    // Rows built with Pack get past the checksum, so their faults are found in the records
    // themselves.
    const struct {
        const char* what;
        std::string text;
        P problem;
        const char* detail;
    } kCases[] = {
        {"empty", "", P::Empty, "no text"},
        {"only spaces", " \n\t ", P::Empty, "no text"},
        {"huge", std::string(SaveLine::kMaxBytes + 1, 'A'), P::TooLong, "1048576 bytes"},
        {"huge, though it begins as ours", good + std::string(SaveLine::kMaxBytes, 'A'), P::TooLong, "1 MiB"},
        {"someone else's text", "hello, world", P::NotASave, "does not begin with 'fellwood-save.'"},
        {"no version", "fellwood-save..0000.AAAA", P::NotASave, "no version"},
        {"a newer version", SaveLine::Pack("CharacterLevel=3\n", 2), P::Newer, "later version"},
        {"cut in its data", good.substr(0, good.size() - 9), P::Damaged, ""},
        {"cut to its checksum", good.substr(0, data), P::Damaged, "not base64"},
        {"cut in its checksum", good.substr(0, 20), P::Damaged, "checksum"},
        {"one character of the data changed", flipped, P::Damaged, ""},
        {"a wrong checksum", wrongSum, P::Damaged, "checksum does not match"},
        {"not base64", notBase64, P::Damaged, "not base64"},
        {"characters put into its data", SaveLine::Pack("A=1\n").substr(0, 26) + "AAAA" + SaveLine::Pack("A=1\n").substr(26),
         P::Damaged, ""},
        {"a record that is not a number", SaveLine::Pack("CharacterLevel=3x\n"), P::Damaged, "record 1"},
        {"a key twice", SaveLine::Pack("CharacterLevel=3\nCharacterLevel=4\n"), P::Damaged, "twice"},
        {"a key of other characters", SaveLine::Pack("Character Level=3\n"), P::Damaged, "record 1"},
        {"a last record without its end", SaveLine::Pack("A=1\nB=2"), P::Damaged, "record 2 has no line end"},
        {"a value past 64 bits", SaveLine::Pack("A=99999999999999999999\n"), P::Damaged, "record 1"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        SaveLine::Read r = SaveLine::Parse(c.text);
        EXPECT_EQ(r.problem, c.problem) << r.detail;
        EXPECT_EQ(r.store, nullptr);
        // An empty expected detail is found at position 0 of any string, so those rows check the
        // problem kind alone.
        EXPECT_NE(r.detail.find(c.detail), std::string::npos) << r.detail;
        EXPECT_LT(r.detail.size(), 200u) << "the reason never quotes the line";
    }
}

// However small the line, what it unpacks to is bounded: a bomb of zeros is refused, not unpacked.
TEST(SaveLine, ALineThatUnpacksPastTheLimitIsRefused) {
    const std::string bomb = SaveLine::Pack(std::string(SaveLine::kMaxUnpackedBytes + 1, '0'));
    // A longer line would be refused as TooLong before unpacking, and the unpacked limit would go
    // untested.
    ASSERT_LT(bomb.size(), SaveLine::kMaxBytes);
    SaveLine::Read r = SaveLine::Parse(bomb);
    EXPECT_EQ(r.problem, P::Damaged);
    EXPECT_NE(r.detail.find("more than 16777216 bytes"), std::string::npos) << r.detail;
}

}  // namespace
}  // namespace fw
