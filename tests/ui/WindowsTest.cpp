/*
 * Tests window behaviour with small windows built from layout tables inside a running game: where
 * rows are placed, which window receives a tap, what Escape closes and what the automation lists
 * as pressable. Each window is constructed with the game's own window list, so taps, clicks and
 * keys given to the game are routed past it once it is shown. The hero's attack count serves as
 * the probe for input that got through to the main screen.
 */
#include <gtest/gtest.h>

#include "lifecycle/Automation.h"
#include "support/GameFixture.h"

namespace fw {
namespace {

using A = Anchor;
using K = WidgetKind;

// The second column names the parent row, and an empty one places the row in the window or, for
// the shade, over the whole screen. Offsets run right and down from the anchor, so rows held to a
// right or bottom edge use negative ones to move inwards.
constexpr Widget kLayout[] = {
    {"Shade", "", A::Centre, {}, K::Shade},
    {"Board", "", A::Centre, {0, 0, 400, 300}, K::Panel},
    {"Title", "Board", A::Top, {0, 20, 300, 50}, K::Text, nullptr, 36},
    {"Hint", "Board", A::BottomLeft, {20, -20, 200, 40}, K::Text, nullptr, 24, Align::Left},
    {"Close", "Board", A::TopRight, {-10, 10, 40, 40}, K::Button, "ui_btn_close"},
    {"Ok", "Board", A::Bottom, {0, -20, 200, 70}, K::Button},
};

struct TestWindow : Window {
    TestWindow(Game& g, const char* name, bool isModal)
        : Window(g.scene, g.sprites, g.windows, name, A::Centre, {0, 0, 400, 300}, isModal, kLayout) {
        // The listeners capture `this`, so a window must stay at the address where it was built;
        // the tests keep it as a local.
        widgets["Close"].button().AddListener([this] { Close(); });
        widgets["Ok"].button().AddListener([this] { ++oks; });
        // The layout row carries no caption; this is the "OK" that the button listing reports as
        // its label.
        widgets.text("Ok").SetText("OK");
    }
    int oks = 0;
};

struct Windows : ::testing::Test {
    void SetUp() override { game.Start(); }
    test::GameRig rig;
    Game& game = *rig.game;
    // Counts plays of the attack animation, so an unchanged number means that no input reached the
    // attack.
    int Swings() const { return game.run->player->animator.plays("Attack"); }
};

TEST_F(Windows, TheLayoutTablePlacesEachRowAtItsAnchor) {
    TestWindow w(game, "Test", false);
    // The window's box is 160..560 across and 490..790 down.
    const struct {
        // Worked from the window's box: Hint sits at x = 160 + 20 = 180 and y = 790 - 20 - 40 =
        // 730, Close at x = 560 - 10 - 40 = 510, and Title is centred at x = 160 + (400 - 300) / 2
        // = 210.
        const char* row;
        Rect box;
    } cases[] = {
        {"Board", {160, 490, 400, 300}}, {"Title", {210, 510, 300, 50}}, {"Hint", {180, 730, 200, 40}},
        {"Close", {510, 500, 40, 40}},   {"Shade", {0, 0, 720, 1280}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const Rect b = w.widgets.box(c.row);
        EXPECT_FLOAT_EQ(b.x, c.box.x);
        EXPECT_FLOAT_EQ(b.y, c.box.y);
        EXPECT_FLOAT_EQ(b.w, c.box.w);
        EXPECT_FLOAT_EQ(b.h, c.box.h);
        // Vertically a widget's position is the middle of its box: for Board 490 + 150 = 640.
        const Vec3 p = w.widgets[c.row].position();
        EXPECT_FLOAT_EQ(p.y, b.y + b.h / 2);
    }
    // A left-aligned text starts at its box's left side; every text knows its box for the fit check.
    EXPECT_FLOAT_EQ(w.widgets["Hint"].position().x, 180);
    EXPECT_FLOAT_EQ(w.widgets.text("Hint").box().x, 200);
    // A small button still takes a finger.
    EXPECT_GE(w.widgets["Close"].button().size.x, Layout::kMinTouch);
    // An unknown row name throws instead of adding an entry, so a misspelt name shows up at once.
    EXPECT_THROW(w.widgets["Nothing"], std::logic_error);
}

TEST_F(Windows, AModalWindowLetsNoTapOrClickThroughAndNeitherDoesSpace) {
    TestWindow w(game, "Test", true);
    w.Show();
    const Vec3 attack = game.canvasGame->attackButton->position();
    // Three routes are tried against the veil: a tap by coordinates, a click by path and the key.
    EXPECT_FALSE(game.Tap({attack.x, attack.y})) << "the veil covers the attack button";
    EXPECT_FALSE(game.Click("Canvas/HUD/AttackButton"));
    game.KeyDown("space");
    game.Advance(Game::kFrame);
    EXPECT_EQ(Swings(), 0);

    const Vec3 ok = w.widgets["Ok"].position();
    EXPECT_TRUE(game.Tap({ok.x, ok.y}));
    EXPECT_EQ(w.oks, 1);

    w.Hide();
    game.KeyDown("space");
    game.Advance(Game::kFrame);
    // Exactly one swing also shows that the Space pressed under the modal window was not kept for
    // later.
    EXPECT_EQ(Swings(), 1) << "Space swings like the attack button";
}

TEST_F(Windows, ANonModalWindowTakesTheTapsOnItAndLetsTheRestThrough) {
    TestWindow w(game, "Test", false);
    w.Show();
    const Vec3 ok = w.widgets["Ok"].position();
    EXPECT_TRUE(game.Tap({ok.x, ok.y}));
    EXPECT_EQ(w.oks, 1);
    EXPECT_TRUE(game.Click("Canvas/HUD/AttackButton"));
    EXPECT_EQ(Swings(), 1);
}

TEST_F(Windows, ATapOnAWindowsBoardReachesNothingUnderIt) {
    // Full width and 400 high at the bottom of a 1280 high screen, so it covers y from 880 to
    // 1280. The attack button must lie in that band for the test to mean anything.
    static constexpr Widget kBoard[] = {{"Board", "", A::Centre, {0, 0, 720, 400}, K::Panel}};
    Window w(game.scene, game.sprites, game.windows, "Low", A::Bottom, {0, 0, 720, 400}, false, kBoard);
    // Counted while the window is built but not yet shown, to be compared with the count once it
    // is open.
    const auto before = nlohmann::json::parse(Automation(game, rig.clock, nullptr).Execute("buttons")).size();
    w.Show();
    const Vec3 attack = game.canvasGame->attackButton->position();
    game.Tap({attack.x, attack.y});
    EXPECT_EQ(Swings(), 0);
    EXPECT_EQ(nlohmann::json::parse(Automation(game, rig.clock, nullptr).Execute("buttons")).size(), before)
        << "the board is no button to press";
}

TEST_F(Windows, EscapeClosesTheWindowOpenedLastFirst) {
    TestWindow first(game, "First", false), second(game, "Second", true);
    second.Show();
    first.Show();  // opened later, so it is in front although it was built first
    // Both windows share one layout and box, so this point lies on the Ok button of each; the
    // counters tell which window took the tap.
    const Vec3 ok = first.widgets["Ok"].position();
    EXPECT_TRUE(game.Tap({ok.x, ok.y}));
    EXPECT_EQ(first.oks, 1);
    EXPECT_EQ(second.oks, 0);

    game.KeyDown("escape");
    game.Advance(Game::kFrame);
    EXPECT_FALSE(first.shown());
    EXPECT_TRUE(second.shown());
    game.KeyDown("escape");
    game.Advance(Game::kFrame);
    EXPECT_FALSE(second.shown());
    // Returning false is how the window list reports that no window was open to close.
    EXPECT_FALSE(game.windows.CloseTopmost()) << "nothing left to close";
    EXPECT_TRUE(game.canvasGame->hud.activeSelf()) << "the main screen is no window";
}

TEST_F(Windows, ButtonsListsWhatAPlayerCanPressWithItsCaption) {
    Automation automation(game, rig.clock, nullptr);
    // Runs the command afresh on each call, so later comparisons see the windows as they are then.
    auto buttons = [&] { return nlohmann::json::parse(automation.Execute("buttons")); };
    EXPECT_EQ(buttons(), nlohmann::json::parse(R"([{"path":"Canvas/HUD/CurrencyBar/Energy/Open","label":""},{"path":"Canvas/HUD/AttackButton","label":""},
        {"path":"Canvas/HUD/BagButton","label":""},{"path":"Canvas/HUD/SettingsButton","label":""},
        {"path":"Canvas/HUD/LocationButton","label":""}])"));

    TestWindow w(game, "Test", true);
    w.Show();
    // With Close switched off, Ok is the only button left in the list expected next.
    w.widgets["Close"].button().interactable = false;
    EXPECT_EQ(buttons(), nlohmann::json::parse(R"([{"path":"Canvas/Test/Board/Ok","label":"OK"}])"))
        << "nothing under the modal window, nothing that does not answer";
    // A covered button is answered with an error naming its path, so a script can tell why the
    // click was refused.
    EXPECT_EQ(automation.Execute("click Canvas/HUD/AttackButton"),
              "error: a modal window covers Canvas/HUD/AttackButton");
    EXPECT_EQ(automation.Execute("buttons now"), "error: 'buttons' takes no argument");
}

}  // namespace
}  // namespace fw
