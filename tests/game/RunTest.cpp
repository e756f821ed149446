/*
 * Plays the game from outside, as a player or a script would, and checks what comes of it. The
 * first tests tap a HUD button through Click and let time pass with Advance, then compare the
 * hero's counters, the HUD text and the list of played sounds. The later ones send text lines to
 * Automation::Execute and check both the answer and the effect on the same Game. Start comes
 * before any tap or command, and time moves only when a test advances it, so no run waits on a
 * real clock.
 */
#include <gtest/gtest.h>

#include "lifecycle/Automation.h"
#include "support/GameFixture.h"

namespace fw {
namespace {

// Minutes of play with a tap every 0.4 s, as a player would.
TEST(WholeGame, TappingForMinutesFellsTreesAndGrowsTheHero) {
    test::GameRig rig{test::TreesOnlyScene()};
    Game& game = *rig.game;
    game.Start();
    int swings = 0;
    for (int step = 0; step < 600; ++step) {  // four minutes
        ASSERT_TRUE(game.Click("Canvas/HUD/AttackButton"));
        ++swings;
        game.Advance(0.4);
        // Felled trees have to be replaced as play goes on: a road left without targets stops the
        // test at that step.
        ASSERT_GE(game.run->spawner->activeTargets.size(), 1u) << "at step " << step;
    }
    const Character& hero = game.character;
    EXPECT_GT(hero.killedTrees, 10);
    EXPECT_GT(hero.currency(Character::Currency::Wood), 100);
    EXPECT_GE(hero.Level, 2);
    EXPECT_GE(game.levelUpsShown, 1);
    // The trees took energy: less is left than the start and what the levels paid.
    EXPECT_LT(hero.currency(Character::Currency::Energy), 41 + (hero.Level - 1) * hero.params.levelUpEnergy);
    // The HUD label must show the same amount the character holds, so a missed refresh after the
    // last gain fails here.
    EXPECT_EQ(game.canvasGame->text_curencies[2]->text(), std::to_string(hero.currency(Character::Currency::Wood)));
    // Footsteps and blows were heard.
    auto heard = [&](const char* prefix) {
        return std::count_if(rig.sound.played.begin(), rig.sound.played.end(),
                             [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
    };
    EXPECT_GT(heard("step_summer_"), 20);
    EXPECT_GT(heard("cut_summer_"), 50);
    // killedTrees starts at 1, so the trees really felled are one fewer than the counter.
    EXPECT_EQ(heard("cut_last"), hero.killedTrees - 1);
}

// A level-1 tree at the start should fall to a handful of taps.
TEST(WholeGame, TheFirstTreesFallInAHandfulOfTaps) {
    std::vector<int> taps;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        test::GameRig rig;
        // Seeded before Start, so the play that follows draws from this run's own sequence.
        rig.seeded = SeededRandom(seed);
        Game& game = *rig.game;
        game.Start();
        game.Advance(4);  // reach the first tree
        int n = 0;
        // The counter leaves 1 when the first tree falls. The cap of 100 taps ends a run whose
        // tree never does.
        while (game.character.killedTrees == 1 && n < 100) {
            game.Click("Canvas/HUD/AttackButton");
            game.Advance(0.7);
            ++n;
        }
        taps.push_back(n);
    }
    std::sort(taps.begin(), taps.end());
    // With 40 sorted runs this reads index 20, the upper median, so a few very lucky or unlucky
    // seeds cannot decide the result.
    EXPECT_GE(taps[taps.size() / 2], 5);
    EXPECT_LE(taps[taps.size() / 2], 8);
}

TEST(Automation, CommandsAnswerOneLineAndBadOnesChangeNothing) {
    test::GameRig rig;
    Game& game = *rig.game;
    game.Start();
    std::vector<std::string> shots;
    // Records the file name and reports success, so the screenshot command can be checked without
    // an image being written.
    Automation a(game, rig.clock, [&](const std::string& file, std::string&) {
        shots.push_back(file);
        return true;
    });
    auto before = DescribeState(game).dump();
    // The clock cases sit on both sides of the accepted range: 2147483648 is one past the largest
    // step, and the twenty-digit number does not fit 64 bits. The last paths differ from a real
    // one only by an extra slash.
    for (const char* bad : {"", "jump", "click", "click Canvas/HUD/Nothing", "advance", "advance -1", "advance 1e9",
                            "advance x", "clock 5", "clock +", "clock +x", "clock +-5", "clock + 5",
                            "clock +-9223372036854775808", "clock +99999999999999999999", "clock +2147483648",
                            "key", "key F13", "state now", "quit now", "screenshot", "click Canvas/HUD/AttackButton/",
                            "click //Canvas/HUD/AttackButton", "click Canvas//HUD/AttackButton"}) {
        auto answer = a.Execute(bad);
        EXPECT_EQ(answer.rfind("error: ", 0), 0u) << bad << " -> " << answer;
        EXPECT_EQ(answer.find('\n'), std::string::npos);
    }
    EXPECT_EQ(DescribeState(game).dump(), before);
    // The clock belongs to the rig and the quit request to Automation, so both are checked apart
    // from the game's state.
    EXPECT_EQ(rig.clock.NowUtcSeconds(), 1'700'000'000);
    EXPECT_FALSE(a.quitRequested());
    EXPECT_EQ(a.Execute("clock +-5"),
              "error: 'clock' needs +SECONDS, a whole number of seconds from 0 to 2147483647 to move the device clock "
              "forward");

    EXPECT_EQ(a.Execute("advance 4"), "ok");
    EXPECT_EQ(a.Execute("click Canvas/HUD/AttackButton"), "ok");
    EXPECT_EQ(a.Execute("clock +300"), "ok");
    EXPECT_EQ(rig.clock.NowUtcSeconds(), 1'700'000'300);
    EXPECT_EQ(a.Execute("screenshot shot.png"), "ok");
    EXPECT_EQ(shots, std::vector<std::string>{"shot.png"});
    auto state = nlohmann::json::parse(a.Execute("state"));
    // One swing took one energy from 41. Moving the clock by 300 seconds gave none back.
    EXPECT_EQ(state["currencies"]["energy"], 40);
    EXPECT_EQ(state["player"]["swings"], 1);
    EXPECT_EQ(state["targets"].size(), 5u);
    EXPECT_EQ(state["hero"]["level"], 1);
    // Without this flag the loop would pass when no window is the HUD.
    bool hud = false;
    for (const auto& w : state["windows"])
        if (w["path"] == "Canvas/HUD") {
            hud = true;
            EXPECT_EQ(w["labels"]["Canvas/HUD/CurrencyBar/Energy/Value"], "40 / 41");
        }
    EXPECT_TRUE(hud);
    EXPECT_EQ(a.Execute("quit"), "ok");
    EXPECT_TRUE(a.quitRequested());
}

// An error may echo its command; what it echoes stays one line of printable UTF-8.
TEST(Automation, ErrorLinesEscapeControlBytesAndInvalidUtf8) {
    test::GameRig rig;
    rig.game->Start();
    Automation a(*rig.game, rig.clock, nullptr);
    // The commands are std::string because one holds a zero byte, which would end a plain C
    // string; its length of 5 is given for that reason. Invalid sequences are escaped byte by
    // byte, so ed a0 80 comes back as three escapes.
    const std::pair<std::string, const char*> cases[] = {
        {"key \x1b[31mred", "error: unknown key '\\x1b[31mred'"},
        {"key a\rb\x7f", "error: unknown key 'a\\x0db\\x7f'"},
        {"key \xff\xfe", "error: unknown key '\\xff\\xfe'"},
        {"key \xc3\xa9t\xc3\xa9", "error: unknown key '\xc3\xa9t\xc3\xa9'"},   // kept: valid UTF-8
        {"key \xed\xa0\x80", "error: unknown key '\\xed\\xa0\\x80'"},  // a surrogate
        {"key \xc0\xaf", "error: unknown key '\\xc0\\xaf'"},              // an overlong '/'
        {"key \xe2\x82", "error: unknown key '\\xe2\\x82'"},              // cut short
        {std::string("jump\0", 5), "error: unknown command 'jump\\x00' (click, key, advance, clock, state, screenshot, quit)"},
    };
    for (const auto& [line, answer] : cases)
        EXPECT_EQ(a.Execute(line), answer) << line;
}

TEST(Automation, DeveloperKeysAnswerOnlyInDeveloperMode) {
    for (bool dev : {false, true}) {
        test::GameRig rig;
        Game& game = *rig.game;
        game.developerKeys = dev;
        game.Start();
        Automation a(game, rig.clock, nullptr);
        a.Execute("key 3");
        a.Execute("key 7");
        // Slightly more than one frame of 1/60 s, so the game runs at least once after the keys
        // and before the checks.
        a.Execute("advance 0.02");
        EXPECT_EQ(game.character.currency(Character::Currency::Wood), dev ? 150 : 0);
        EXPECT_EQ(game.character.currency(Character::Currency::Gems), dev ? 10 : 0);
        EXPECT_EQ(game.run->spawner->location, dev ? Location::Dark : Location::Summer);
    }
}

}  // namespace
}  // namespace fw
