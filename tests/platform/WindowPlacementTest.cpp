/*
 * Checks the life of a window's place: FirstWindowRect picks one when none is known,
 * WriteWindowPlacement and ReadWindowPlacement carry it through JSON text, and FitToDisplays
 * corrects a remembered one against the displays present now. The functions are called with plain
 * values, so no real window or screen is needed.
 */
#include <gtest/gtest.h>

#include "platform/WindowPlacement.h"

namespace fw {
namespace {

TEST(WindowPlacement, TheFirstWindowIsAPortraitFractionOfTheCanvasThatFitsTheUsableArea) {
    struct Case {
        const char* screen;
        WindowRect usable;
        int width, height;
    } cases[] = {
        {"a 768-pixel laptop under a panel", {0, 0, 1366, 728}, 360, 640},
        {"full HD under a panel", {0, 27, 1920, 1053}, 480, 853},
        {"the test display", {0, 0, 800, 1100}, 540, 960},
        {"a 1440p screen", {0, 0, 2560, 1400}, 540, 960},
        {"a tall portrait monitor", {0, 0, 2160, 3840}, 720, 1280},
        {"a screen too small for half the canvas", {0, 0, 640, 480}, 243, 432},
        {"a very narrow area", {0, 0, 300, 1000}, 270, 480},
    };
    // The expected sizes keep 9:16 and fit a limit of nine tenths of the usable area. Full HD
    // allows 947 of its 1053 pixels, so 960 is too tall and 853 is chosen; the 640 by 480 screen
    // allows exactly 432.
    for (const Case& c : cases) {
        const WindowRect r = FirstWindowRect(c.usable);
        EXPECT_EQ(r.width, c.width) << c.screen;
        EXPECT_EQ(r.height, c.height) << c.screen;
        // Centred in the usable area, so no panel covers it.
        EXPECT_EQ(r.x, c.usable.x + (c.usable.width - r.width) / 2) << c.screen;
        // The usable area's own origin counts: full HD under a panel starts at y = 27, so the
        // window belongs at 27 + (1053 - 853) / 2 = 127.
        EXPECT_EQ(r.y, c.usable.y + (c.usable.height - r.height) / 2) << c.screen;
        EXPECT_LE(r.height, c.usable.height) << c.screen;
    }
}

TEST(WindowPlacement, ARememberedPlaceIsKeptOnItsDisplayAndBroughtBackFromOneThatIsGone) {
    // The second display starts at x = 1920, where the first ends, so a window at x = 2100 lies
    // wholly on the second.
    const std::vector<WindowRect> two{{0, 0, 1920, 1053}, {1920, 0, 1280, 1024}};
    // On the second screen, as left.
    EXPECT_EQ(FitToDisplays({2100, 40, 480, 853}, two), (WindowRect{2100, 40, 480, 853}));
    // Hanging off the bottom of its screen: pulled up into view.
    EXPECT_EQ(FitToDisplays({100, 900, 480, 853}, two), (WindowRect{100, 200, 480, 853}));
    // The second screen unplugged: centred on the first.
    const std::vector<WindowRect> one{{0, 0, 1920, 1053}};
    EXPECT_EQ(FitToDisplays({2100, 40, 480, 853}, one), (WindowRect{720, 100, 480, 853}));
    // Taller than the screen it comes back to: shrunk, still portrait.
    const WindowRect shrunk = FitToDisplays({0, 0, 720, 1280}, {{0, 0, 1366, 728}});
    EXPECT_EQ(shrunk.height, 728);
    // 728 * 9 / 16 is 409.5, and the half pixel is dropped.
    EXPECT_EQ(shrunk.width, 409);
    // No display known: left alone.
    EXPECT_EQ(FitToDisplays({5, 6, 7, 8}, {}), (WindowRect{5, 6, 7, 8}));
}

TEST(WindowPlacement, TheSettingsFileReadsBackWhatWasWrittenAndRefusesWhatIsNotOne) {
    std::string error;
    // The negative x must survive the round trip, since a display left of the main one has
    // negative coordinates.
    const WindowPlacement written{{-1200, 35, 480, 853}, true};
    const auto read = ReadWindowPlacement(WriteWindowPlacement(written), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->rect, written.rect);
    EXPECT_TRUE(read->fullScreen);

    // A file from before full screen was remembered still reads.
    const auto older = ReadWindowPlacement(R"({"x": 1, "y": 2, "width": 300, "height": 500})", error);
    ASSERT_TRUE(older) << error;
    // A missing fullScreen reads as false, while one that is present but not a boolean is refused
    // in the table below.
    EXPECT_FALSE(older->fullScreen);

    struct Bad {
        const char* text;
        const char* complaint;
    } bad[] = {
        {"", "not a JSON object"},
        {"[1, 2, 3, 4]", "not a JSON object"},
        {"{\"x\": 1, \"y\": 2, \"width\": 300}", "height: expected a whole number"},
        {"{\"x\": 1, \"y\": 2, \"width\": 0, \"height\": 500}", "width: 0 is out of range"},
        {"{\"x\": 1, \"y\": 2, \"width\": 300, \"height\": 99999999999}", "height: 99999999999 is out of range"},
        {"{\"x\": 1.5, \"y\": 2, \"width\": 300, \"height\": 500}", "x: expected a whole number"},
        {"{\"x\": 1, \"y\": 2, \"width\": 300, \"height\": 500, \"fullScreen\": 1}", "fullScreen: expected true or false"},
    };
    for (const Bad& b : bad) {
        // Cleared for each row, so a message left by the row before cannot pass for this one's.
        error.clear();
        EXPECT_FALSE(ReadWindowPlacement(b.text, error)) << b.text;
        EXPECT_EQ(error, b.complaint) << b.text;
    }
}

}  // namespace
}  // namespace fw
