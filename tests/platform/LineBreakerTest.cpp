#include "platform/LineBreaker.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

// A stand-in for the font: East Asian characters take two cells, everything else one. Accents
// get a cell of their own, so a cut between a letter and its accent would show.
int Cells(std::string_view utf8) {
    int width = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = len == 1 ? b : b & (0x7F >> len);
        for (int k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += static_cast<std::size_t>(len);
        const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
                          (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                          (c >= 0xFF00 && c <= 0xFF60);
        width += wide ? 2 : 1;
    }
    return width;
}

struct Case {
    const char* what;
    const char* language;
    const char* text;
    int width;
    std::vector<std::string> lines;
};

// One row a line, so the formatter leaves the table alone.
// clang-format off
const Case kCases[] = {
    {"English breaks at spaces and drops them", "en", "Hardened sap of the old oaks.", 12, {"Hardened sap", "of the old", "oaks."}},
    {"a line that fits exactly keeps its last word", "en", "Tap to continue", 15, {"Tap to continue"}},
    {"Russian breaks at spaces", "ru", "Остаётся после уничтожения предмета.", 16, {"Остаётся после", "уничтожения", "предмета."}},
    {"a word wider than the line is cut", "ru", "Конфиденциальность", 10, {"Конфиденци", "альность"}},
    {"a cut never parts a letter from its accent", "ru", "ле\u0308д", 2, {"л", "е\u0308", "д"}},
    {"Japanese keeps the full stop off the line start", "ja", "手に入る。", 8, {"手に入", "る。"}},
    {"Japanese keeps the long vowel mark off the line start", "ja", "エネルギー", 8, {"エネル", "ギー"}},
    {"Japanese keeps small kana off the line start", "ja", "ちょっと待って", 10, {"ちょっと", "待って"}},
    {"Chinese breaks between ideographs, not before the comma", "zh", "黑暗森林中罕见的蘑菇，深受收藏家喜爱。", 10, {"黑暗森林中", "罕见的蘑", "菇，深受收", "藏家喜爱。"}},
    {"Korean breaks only at its word spaces", "ko", "다시 오신 것을 환영합니다!", 12, {"다시 오신", "것을", "환영합니다!"}},
    {"Korean keeps a number with its counter word", "ko", "에너지 30개 획득", 9, {"에너지", "30개 획득"}},
    {"French keeps \"!\" after its no-break space", "fr", "Pas assez\u00A0!", 9, {"Pas", "assez\u00A0!"}},
    {"French \"!\" after a plain space stays too", "fr", "Bon retour !", 10, {"Bon", "retour !"}},
    {"a line feed always ends a line, an empty line stays", "en", "Rank up\n\nClaim", 20, {"Rank up", "", "Claim"}},
    {"spaces before a break are dropped, not carried over", "en", "Buy     now", 4, {"Buy", "now"}},
    {"an empty text has no lines", "en", "", 10, {}},
};
// clang-format on

TEST(LineBreaker, BreaksEachScriptWhereItsReadersExpect) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const auto lines = LineBreaker::Break(c.text, c.language, Cells, c.width);
        EXPECT_EQ(lines, c.lines);
        for (const std::string& line : lines) EXPECT_LE(Cells(line), c.width) << line;
    }
}

TEST(LineBreaker, KoreanWithoutItsLanguageBreaksBetweenSyllables) {
    // The tailoring is what keeps Korean words whole; the default rules treat Hangul like ideographs.
    EXPECT_EQ(LineBreaker::Break("다시 오신 것을", "zh", Cells, 7),
              (std::vector<std::string>{"다시 오", "신 것을"}));
}

}  // namespace
}  // namespace fw
