#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/SdlFonts.h"

namespace fw {
namespace {

// The pixels a text takes in `font`, outline included.
std::pair<int, int> SizeIn(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return {-1, -1};
    return {w, h};
}

// Fonts keep one open font per face and move it between sizes and outlines; while warm fonts are
// kept, a Latin text at a size and outline with no warm font yet is drawn in the face's font and
// its warm font opened only when a frame has time to spare (OpenWished), the one used longest ago
// moving once more sizes pass than are kept. Whatever order the texts come in, and in either way,
// a text measures (plain and outlined) exactly as in a font opened for it alone, and the count of
// open fonts stays at one per face plus at most the warm ones.
TEST(Fonts, OneFontPerFaceMeasuresAsAFontOfThatSizeAndOutlineAlone) {
    CapturingLog log;
    struct Case {
        std::string text;
        int px;
        int outline;
    };
    std::vector<Case> cases = {
        {"Fellwood 1,234", 12, 0}, {"Fellwood 1,234", 41, 0}, {"Лесоруб идёт", 17, 0},
        {"Fellwood 1,234", 12, 2}, {"木こりの道", 23, 0},     {"Лесоруб идёт", 41, 3},
        {"木こりの道", 12, 2},     {"Fellwood 1,234", 41, 0}, {"Лесоруб идёт", 17, 0},
        {"木こりの道", 32, 0},     {"Fellwood 1,234", 12, 2},
    };
    // More Latin sizes than are kept warm, then the first ones again: they come back moved.
    for (int px = 14; px < 14 + 2 * static_cast<int>(sdl::Fonts::kMostWarmFonts); px += 2)
        cases.push_back({"22 / 56", px, px % 4 ? 2 : 0});
    cases.push_back({"22 / 56", 14, 0});
    cases.push_back({"Fellwood 1,234", 12, 2});
    for (const bool warm : {false, true}) {
        SCOPED_TRACE(warm ? "warm fonts kept" : "one font per face");
        sdl::Fonts shared(log);
        ASSERT_TRUE(shared.ready());
        shared.SetKeepWarm(warm);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text + " at " + std::to_string(c.px) + " px, outline " +
                         std::to_string(c.outline));
            sdl::Fonts alone(log);
            const auto fresh = SizeIn(alone.For(c.text, c.px, c.outline), c.text);
            const auto freshExtent = alone.Measure(c.text, c.px);
            // Asked for first, then again after a spare frame has opened what was wished for.
            for (int ask = 0; ask < (warm ? 2 : 1); ++ask) {
                const std::size_t warmBefore = shared.warmFonts();
                EXPECT_EQ(SizeIn(shared.For(c.text, c.px, c.outline), c.text), fresh);
                const auto extent = shared.Measure(c.text, c.px);
                EXPECT_EQ(extent.width, freshExtent.width);
                EXPECT_EQ(extent.height, freshExtent.height);
                EXPECT_EQ(shared.warmFonts(), warmBefore) << "a font opened in the frame that asked";
                while (shared.OpenWished()) {
                }
            }
        }
        // Latin and Japanese; the Cyrillic texts are Latin-face texts, so warm ones too.
        EXPECT_EQ(shared.warmFonts(), warm ? sdl::Fonts::kMostWarmFonts : 0u);
        EXPECT_EQ(shared.openFonts(), warm ? sdl::Fonts::kMostWarmFonts + 2 : 2u);
        EXPECT_FALSE(shared.wishing());
    }
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

// The CJK faces an interface language does not write in (each about 2 MB) are closed once the few
// texts that need them are done, and opened again when one does; the language's own face stays.
TEST(Fonts, FacesOfOtherScriptsAreClosedAndOpenAgainWhenNeeded) {
    CapturingLog log;
    struct Case {
        const char* language;
        std::size_t kept;  // fonts left open after the three language names
    };
    for (const Case c : {Case{"en", 1}, Case{"ru", 1}, Case{"ja", 2}, Case{"ko", 2}}) {
        SCOPED_TRACE(c.language);
        sdl::Fonts fonts(log);
        fonts.SetLanguage(c.language);
        fonts.For("Fellwood", 20, 0);
        if (c.kept == 2) fonts.For(std::string(c.language) == "ja" ? "木こり" : "나무꾼", 20, 0);
        for (const char* name : {"日本語", "한국어", "中文"}) {
            sdl::Fonts alone(log);
            alone.SetLanguage(c.language);
            const auto before = fonts.Measure(name, 24);
            EXPECT_EQ(before.width, alone.Measure(name, 24).width) << name;
            fonts.CloseOtherScripts();
            EXPECT_EQ(fonts.openFonts(), c.kept) << name;
            EXPECT_EQ(fonts.Measure(name, 24).width, before.width) << name << " opened again";
            fonts.CloseOtherScripts();
        }
        EXPECT_EQ(fonts.openFonts(), c.kept);
    }
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

}  // namespace
}  // namespace fw
