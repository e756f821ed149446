/*
 * Drives the location switch through a whole test game: clicks and keys go in, time is advanced by
 * hand, and the tests read back the window's phase, the black screen, the spawner's location, the
 * energy and the time scale. Opening the dialog stops game time, a paid confirmation starts the
 * fade, the spawner loads under full black and calls back, and time runs again while the black
 * lifts. The last test builds no game and checks which fade clips the data reader accepts.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Resting.h"
#include "run/ObjectSpawner.h"
#include "run/Player.h"
#include "support/GameFixture.h"

namespace fw {
namespace {

using Phase = LocationChangeWindow::Phase;

struct LocationChange : ::testing::Test {
    void SetUp() override {
        game.Start();
        game.Advance(0.5);  // the hero is on his way to the first tree
    }
    float HeroX() const { return game.run->player->node.position().x; }
    // Counts exact clip names over everything played since the list was last cleared, so a test
    // that expects a number clears it first.
    int Heard(std::string_view clip) const {
        return static_cast<int>(std::count(rig.sound.played.begin(), rig.sound.played.end(), clip));
    }
    // A failed ASSERT here returns from this helper only, and the calling test carries on.
    void Open() {
        ASSERT_TRUE(game.Click("Canvas/HUD/LocationButton"));
        ASSERT_EQ(w.phase(), Phase::Dialog);
    }
    // The rig must stay the first member: the references below are bound in declaration order and
    // all lead into it. They are bound before SetUp runs, so the run and its spawner have to exist
    // before Start.
    test::GameRig rig{test::TreesOnlyScene()};
    Game& game = *rig.game;
    LocationChangeWindow& w = *game.windowLocationChange;
    ObjectSpawner& spawner = *game.run->spawner;
    // A reference to the live balance: assigning to it sets the hero's energy directly, and
    // reading it shows what a switch took.
    int& energy = game.character.currencies[0];
};

TEST_F(LocationChange, FourEnergyIsRefusedAndTheGameStaysStopped) {
    // One short of the price: the switch test below pays 5, going from 12 to 7.
    energy = 4;
    Open();
    EXPECT_EQ(game.scheduler.timeScale(), 0);
    ASSERT_TRUE(game.Click("Canvas/LocationChange/SmallWindow/Board/Change"));
    EXPECT_EQ(game.notEnoughShown, 1);
    EXPECT_EQ(energy, 4);
    EXPECT_EQ(spawner.location, Location::Summer);
    EXPECT_EQ(spawner.currentLocationId, 0);
    EXPECT_EQ(Heard("main_0"), 0);
    EXPECT_TRUE(w.smallWindow->activeInHierarchy());
    // Taken after the dialog opened, so the exact comparison below holds only if not a single step
    // was made.
    const float x = HeroX();
    game.Advance(1);
    EXPECT_EQ(game.scheduler.timeScale(), 0);
    EXPECT_EQ(HeroX(), x) << "the run stands still while the dialog asks";
    EXPECT_EQ(w.phase(), Phase::Dialog);
}

TEST_F(LocationChange, ASwitchFadesToBlackLoadsBehindItAndClosesAfterTheFadeBack) {
    const struct {
        Location from, to;
    } cases[] = {{Location::Summer, Location::Winter},
                 {Location::Winter, Location::Dark},
                 {Location::Dark, Location::Summer}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.from));
        // Puts the hero on the round's starting road whatever the round before left; the third
        // case checks that the order wraps from Dark to Summer.
        spawner.LoadLocation(c.from, false);
        energy = 12;
        game.character.killedTrees = 30;
        rig.sound.played.clear();
        Open();
        ASSERT_TRUE(game.Click("Canvas/LocationChange/SmallWindow/Board/Change"));
        EXPECT_EQ(Heard("main_0"), 1);
        EXPECT_EQ(energy, 7);
        EXPECT_FALSE(w.smallWindow->activeInHierarchy());
        EXPECT_EQ(w.phase(), Phase::FadingIn);

        // What the screen shows at the moment the old road is cleared and the new one built.
        struct {
            bool loaded = false, blackShown = false;
            float alpha = 0, timeScale = -1;
        } atLoad;
        // Copied after the click, because the click is what hands the spawner this round's
        // callback; the one from the round before was cleared at the end of the loop. The wrapper
        // samples the screen first and then calls the copy, so the values show the moment of the
        // load and not what the callback changes.
        auto callback = spawner.OnLocationLoaded;
        spawner.OnLocationLoaded = [&, callback] {
            atLoad = {true, w.blackScreen->activeInHierarchy() && game.windowLocationChange->window->shown(),
                      w.blackScreen->image().tint.a, game.scheduler.timeScale()};
            callback();
        };
        // The fade runs although game time stands still.
        game.Advance(0.2);
        // Not loaded at 0.2 s but loaded by 0.5 s. With closing 0.6 s after the load, the window
        // must go between 0.8 s and 1.1 s, which the checks at 0.8 s and 1.15 s enclose.
        EXPECT_FALSE(atLoad.loaded);
        EXPECT_GT(w.blackAlpha(), 0.2f);
        EXPECT_LT(w.blackAlpha(), 1.f);
        game.Advance(0.3);
        ASSERT_TRUE(atLoad.loaded);
        EXPECT_TRUE(atLoad.blackShown);
        EXPECT_FLOAT_EQ(atLoad.alpha, 1);
        EXPECT_EQ(atLoad.timeScale, 0) << "the load happens while the game still stands";
        EXPECT_EQ(spawner.location, c.to);
        EXPECT_LT(game.character.killedTrees, 30) << "the trees of the new location start weaker";

        // Game time runs again as the black lifts; the window closes 0.6 s after the load.
        EXPECT_EQ(game.scheduler.timeScale(), 1);
        EXPECT_EQ(w.phase(), Phase::FadingOut);
        game.Advance(0.3);
        EXPECT_TRUE(w.window->shown());
        EXPECT_LT(w.blackAlpha(), 0.7f);
        game.Advance(0.35);
        EXPECT_FALSE(w.window->shown());
        EXPECT_FALSE(w.blackScreen->activeInHierarchy());
        EXPECT_EQ(w.phase(), Phase::Closed);
        EXPECT_EQ(game.scheduler.timeScale(), 1);
        // The wrapper holds atLoad by reference, and atLoad ends with this round, so a later load
        // must not find the wrapper still installed.
        spawner.OnLocationLoaded = nullptr;
    }
}

TEST_F(LocationChange, ClosingWithoutConfirmingRestartsGameTime) {
    for (const char* how : {"close button", "escape"}) {
        SCOPED_TRACE(how);
        const int before = energy;
        Open();
        const float x = HeroX();
        game.Advance(0.5);
        EXPECT_EQ(HeroX(), x);
        if (how[0] == 'c') {
            ASSERT_TRUE(game.Click("Canvas/LocationChange/SmallWindow/Board/Close"));
        } else {
            game.KeyDown("escape");
            // The key takes effect in the next frame, while a click is handled at once.
            game.Advance(Game::kFrame);
        }
        EXPECT_FALSE(w.window->shown());
        EXPECT_EQ(game.scheduler.timeScale(), 1);
        EXPECT_EQ(energy, before);
        EXPECT_EQ(spawner.location, Location::Summer);
        game.Advance(0.2);
        EXPECT_GT(HeroX(), x) << "the run goes on";
    }
}

TEST_F(LocationChange, EscapeDuringTheFadeDoesNotCutTheSwitchShort) {
    Open();
    ASSERT_TRUE(game.Click("Canvas/LocationChange/SmallWindow/Board/Change"));
    game.KeyDown("escape");
    game.Advance(0.1);
    EXPECT_TRUE(w.window->shown());
    EXPECT_EQ(game.scheduler.timeScale(), 0);
    // 1.3 s after the click in all, past the latest close at 1.1 s.
    game.Advance(1.2);
    EXPECT_EQ(spawner.location, Location::Winter);
    EXPECT_FALSE(w.window->shown());
}

TEST_F(LocationChange, TheFadeKeepsTheWindowAwakeWhileTheHeroIdlesAtATree) {
    game.Advance(8);  // long at the first tree: the effects of the arrival have settled
    ASSERT_TRUE(game.run->player->targetAchieved);
    // Without this check first, some other quick animation could make the one after the click pass
    // without the fade.
    ASSERT_TRUE(OnlySlowLoops(game.scene, 1.0f)) << "the hero breathes at the tree: the window may rest";
    Open();
    ASSERT_TRUE(game.Click("Canvas/LocationChange/SmallWindow/Board/Change"));
    game.Advance(0.1);
    EXPECT_FALSE(OnlySlowLoops(game.scene, 1.0f)) << "a fade drawn ten times a second would stutter";
}

TEST_F(LocationChange, ALaterLoadOfTheSpawnerDoesNotReopenTheFade) {
    Open();
    ASSERT_TRUE(game.Click("Canvas/LocationChange/SmallWindow/Board/Change"));
    game.Advance(1.5);
    ASSERT_EQ(w.phase(), Phase::Closed);
    // The spawner keeps the window's callback; a developer key loads a location and calls it again.
    game.developerKeys = true;
    game.KeyDown("7");
    game.Advance(0.1);
    EXPECT_EQ(spawner.location, Location::Dark);
    EXPECT_EQ(w.phase(), Phase::Closed);
    // The phase shows only the present; a pending call for the window could still restart the fade
    // later.
    EXPECT_FALSE(game.scheduler.HasPending(&w));
}

TEST_F(LocationChange, CannotOpenWhileAnEncounterThatPassesOnClosingIsOpen) {
    bool chestOpen = true;
    // Captured by reference, so flipping the flag below changes the answer without registering
    // again.
    w.blockedWhile.push_back([&] { return chestOpen; });
    EXPECT_FALSE(w.OnOpenWindowClicked());
    EXPECT_FALSE(w.window->shown());
    EXPECT_EQ(game.scheduler.timeScale(), 1);
    EXPECT_EQ(rig.log.lines.back(), "Смена локации недоступна, пока открыто окно встречи");
    chestOpen = false;
    EXPECT_TRUE(w.OnOpenWindowClicked());
}

TEST_F(LocationChange, TheNextBlowSoundsLikeTheNewLocation) {
    Open();
    ASSERT_TRUE(game.Click("Canvas/LocationChange/SmallWindow/Board/Change"));
    game.Advance(1.5);
    ASSERT_EQ(spawner.location, Location::Winter);
    // Stops at the first tree reached; the limit of 600 frames turns a hero who never arrives into
    // a failure instead of an endless loop.
    for (int i = 0; i < 600 && !game.run->player->enemyTree; ++i) game.Advance(Game::kFrame);
    ASSERT_NE(game.run->player->enemyTree, nullptr);
    rig.sound.played.clear();
    game.run->player->enemyTree->GetDamage();
    ASSERT_FALSE(rig.sound.played.empty());
    // rfind with position 0 tests for a prefix, so any winter cut sound will do.
    EXPECT_EQ(rig.sound.played.front().rfind("cut_winter_", 0), 0u) << rig.sound.played.front();
}

}  // namespace
}  // namespace fw

namespace fw {
namespace {

TEST(LocationChangeData, TheFadeMustLoadTheLocationAndClearBeforeTheWindowCloses) {
    const char* in =
        R"({"name": "BlackIn", "length": 0.4, "events": [{"time": 0.4, "name": "OnScreenHide"}]})";
    const char* out = R"({"name": "BlackOut", "length": 0.5})";
    const struct {
        std::string clips;
        const char* error;  // nullptr: read fine
    } cases[] = {
        {std::string(in) + "," + out, nullptr},
        {R"({"name": "BlackIn", "length": 0.4},)" + std::string(out), "needs the event 'OnScreenHide'"},
        {std::string(in) + R"(, {"name": "BlackOut", "length": 0.7})", "at most 0.6 s"},
        {std::string(in), "needs a clip named 'BlackOut'"},
        {std::string(out), "needs a clip named 'BlackIn'"},
        {R"({"name": "BlackIn", "length": 0.4, "loop": true, "events": [{"time": 0.4, "name": "OnScreenHide"}]},)" +
             std::string(out),
         "must not loop"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clips);
        // The Hidden clip and its comma come first, so each case supplies only the clips after it.
        // A 0.5 s BlackOut fits the limit of 0.6 s, and 0.7 s is refused.
        const auto json = nlohmann::json::parse(
            R"({"blackScreenAnimator": {"initial": "Hidden", "clips": [{"name": "Hidden", "length": 1, "loop": true}, )" +
            c.clips + "]}}");
        try {
            ReadLocationChangeData(JsonField(json, "scene.json"));
            // Reached only when the read succeeded, so a case that names an error fails here.
            EXPECT_EQ(c.error, nullptr);
        } catch (const DataError& e) {
            // Stops a case that should read fine before find is given a null pointer.
            ASSERT_NE(c.error, nullptr) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("$.blackScreenAnimator"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace fw
