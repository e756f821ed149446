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

// Fonts keep one open font per face and outline and move it between sizes: whatever order the
// sizes come in, a text measures (plain and outlined) exactly as in a font opened at that size
// alone, and the count of open fonts stays at one per face and outline however many sizes pass.
TEST(Fonts, OneFontPerFaceAndOutlineMeasuresAsAFontOfThatSizeAlone) {
    CapturingLog log;
    sdl::Fonts shared(log);
    ASSERT_TRUE(shared.ready());
    struct Case {
        std::string text;
        int px;
        int outline;
    };
    const std::vector<Case> cases = {
        {"Fellwood 1,234", 12, 0}, {"Fellwood 1,234", 41, 0}, {"Лесоруб идёт", 17, 0}, {"Fellwood 1,234", 12, 2},
        {"木こりの道", 23, 0},      {"Лесоруб идёт", 41, 3},   {"木こりの道", 12, 2},    {"Fellwood 1,234", 41, 0},
        {"Лесоруб идёт", 17, 0},   {"木こりの道", 32, 0},      {"Fellwood 1,234", 12, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " at " + std::to_string(c.px) + " px, outline " + std::to_string(c.outline));
        sdl::Fonts alone(log);
        EXPECT_EQ(SizeIn(shared.For(c.text, c.px, c.outline), c.text), SizeIn(alone.For(c.text, c.px, c.outline), c.text));
        const auto a = shared.Measure(c.text, c.px), b = alone.Measure(c.text, c.px);
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.height, b.height);
    }
    // Latin and Japanese, each plain and with the two outlines asked for.
    EXPECT_EQ(shared.openFonts(), 5u);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

}  // namespace
}  // namespace fw
