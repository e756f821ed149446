/*
 * Checks when the game saves and how it accounts for time spent in the background. Starting saves
 * once, play saves again every 30 seconds, and a pause or loss of focus saves at once; a resume
 * after a pause credits the time away exactly once. Two clocks are involved: Game::Advance runs
 * frames, while the rig's clock stands for real time passing outside the game. Later tests make
 * the store refuse writes, directly and from a background writer, and check that play continues
 * and the player is told once per run of failures.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "lifecycle/Automation.h"
#include "support/SaveRig.h"

namespace fw {
namespace {

using test::RefusingStore;
using test::SaveRig;
using C = Character::Currency;

TEST(Initialization, AFirstStartSavesTheWholeFirstState) {
    MemoryStore store;
    SaveRig rig(store);
    rig.game->Start();
    const Game& g = *rig.game;
    EXPECT_FALSE(g.initialization->restored());
    EXPECT_EQ(g.canvasGame->text_curencies[0]->text(), "41 / 41");
    EXPECT_EQ(g.run->spawner->location, Location::Summer);
    EXPECT_EQ(g.character.killedTrees, 1);
    // Start itself makes this save, so the counts in the later tests begin at 1.
    EXPECT_EQ(g.initialization->savesWritten(), 1);
    EXPECT_EQ(store.GetInt("Initialized"), 1);
    EXPECT_EQ(store.GetInt("CharacterLevel"), 1);
    EXPECT_EQ(store.GetInt("CurrencyCount0"), 41);
    EXPECT_EQ(store.GetInt("TimeToAdsEnergy"), 21600);
    EXPECT_EQ(store.GetInt("TimeAlchemyCraft3"), -1);

    // A restart finds all of it, not a bare start marker.
    SaveRig again(store);
    again.game->Start();
    EXPECT_TRUE(again.game->initialization->restored());
    EXPECT_EQ(again.game->character.Level, 1);
    EXPECT_EQ(again.game->character.currency(C::Energy), 41);
}

TEST(Initialization, SavesAskedForBeforeStartUpHasFinishedAreIgnored) {
    MemoryStore store;
    {
        // The inner scope ends this game before the next one opens the same store, as with a real
        // restart.
        SaveRig played(store);
        played.game->Start();
        played.game->character.SetLevel(9);
        played.game->state->SaveState();
    }
    SaveRig rig(store);
    Initialization& init = *rig.game->initialization;
    // The second game is built but not started, so it does not hold the stored level yet. A save
    // now would overwrite level 9 with a new game's values.
    init.OnApplicationFocus(false);
    init.OnApplicationPause(true);
    init.OnApplicationPause(false);
    EXPECT_FALSE(init.Save());
    EXPECT_EQ(store.GetInt("CharacterLevel"), 9);
    // The early pause is not remembered either, so no time away can be credited from it.
    EXPECT_FALSE(init.paused());
    rig.game->Start();
    EXPECT_EQ(rig.game->character.Level, 9);
}

TEST(Initialization, PauseSavesAndTheResumeAppliesTheTimeAwayOnce) {
    MemoryStore store;
    SaveRig rig(store);
    Game& g = *rig.game;
    g.Start();
    // Energy starts at its maximum of 41, so some is removed to leave room for the points that
    // time gives back.
    ASSERT_TRUE(g.character.RemoveCurrency(C::Energy, 10));
    g.Advance(100);
    const int energy = g.character.currency(C::Energy);  // the run has paid for its trees
    g.initialization->OnApplicationPause(true);
    EXPECT_EQ(store.GetInt("CurrencyCount0"), energy);
    EXPECT_EQ(store.GetInt("TimeToEnergy"), 100);
    // Nothing runs in the background: frames do not move the clock.
    g.Advance(50);
    EXPECT_EQ(g.managerTime.timeToGetEnergy, 100);

    // Only the outside clock moves here, as it would while the application is suspended.
    rig.clock.Advance(1000);
    g.initialization->OnApplicationPause(false);
    // 100 + 1000 s: three points and 200 s towards the next.
    EXPECT_EQ(g.character.currency(C::Energy), energy + 3);
    // A point takes 300 s, so the 1100 s are three points (900 s) with 200 s left on the timer.
    EXPECT_EQ(g.managerTime.timeToGetEnergy, 200);
    EXPECT_NE(std::find(rig.log.lines.begin(), rig.log.lines.end(), "Paused clear"), rig.log.lines.end());

    // A second resume, or a focus change, grants nothing again.
    g.initialization->OnApplicationPause(false);
    g.initialization->OnApplicationFocus(true);
    EXPECT_EQ(g.character.currency(C::Energy), energy + 3);
}

TEST(Initialization, AResumeWithoutAPauseAndFocusChangesLeaveTheTimersAlone) {
    MemoryStore store;
    SaveRig rig(store);
    Game& g = *rig.game;
    g.Start();
    ASSERT_TRUE(g.character.RemoveCurrency(C::Energy, 10));
    // At 300 s a point this would be worth ten points, which makes a wrongly credited absence easy
    // to see.
    rig.clock.Advance(3000);
    g.initialization->OnApplicationPause(false);
    g.initialization->OnApplicationFocus(true);
    EXPECT_EQ(g.character.currency(C::Energy), 31);
    int before = g.initialization->savesWritten();
    g.initialization->OnApplicationFocus(false);
    // Losing focus saves but does not start an absence: energy stays at 31.
    EXPECT_EQ(g.initialization->savesWritten(), before + 1);
    EXPECT_EQ(g.character.currency(C::Energy), 31);
}

TEST(Initialization, PlaySavesEveryThirtySeconds) {
    MemoryStore store;
    SaveRig rig(store);
    Game& g = *rig.game;
    g.Start();
    // The interval is tested from both sides: 29.9 s is too early, and 30.1 s in total brings the
    // second save. The timer is stored in whole seconds, hence 30.
    g.Advance(29.9);
    EXPECT_EQ(g.initialization->savesWritten(), 1);
    g.Advance(0.2);
    EXPECT_EQ(g.initialization->savesWritten(), 2);
    EXPECT_EQ(store.GetInt("TimeToEnergy"), 30);
    g.Advance(30);
    EXPECT_EQ(g.initialization->savesWritten(), 3);
}

TEST(Initialization, ARefusedSaveIsToldOnceAndPlayGoesOn) {
    MemoryStore disk;
    // The wrapper can be told to refuse writes, while the store beneath it shows what really
    // landed.
    RefusingStore store(disk);
    SaveRig rig(store);
    Game& g = *rig.game;
    Automation automation(g, rig.clock, nullptr);
    g.Start();
    ASSERT_TRUE(g.character.RemoveCurrency(C::Energy, 10));
    g.Advance(100);  // the last save that lands is the one at 90 s
    const int energyAtPause = g.character.currency(C::Energy);
    store.refuse = true;

    EXPECT_EQ(automation.Execute("pause"), "ok");
    EXPECT_EQ(automation.Execute("focus lost"), "ok");
    auto save = DescribeState(g)["save"];
    // The pause and the focus loss each tried to save and failed, yet both commands still answer
    // ok.
    EXPECT_EQ(save["savesFailed"], 2);
    EXPECT_NE(save["error"].get<std::string>().find("disk is full"), std::string::npos);
    ASSERT_TRUE(save["notice"].is_array());
    EXPECT_EQ(save["notice"][1], "the disk is full or read-only.");
    // The notice is closed by hand, so that if it is shown again later this must come from a new
    // announcement.
    EXPECT_TRUE(g.Click("Canvas/SaveNotice/Close"));

    // The resume takes the time away from the pause itself, not from the stale save on disk.
    rig.clock.Advance(600);
    EXPECT_EQ(automation.Execute("resume"), "ok");
    // The timer stood at 100 s when the pause began, and 100 + 600 s make two points and 100 s.
    // Counting from the save at 90 s would leave 90 s instead.
    EXPECT_EQ(g.character.currency(C::Energy), energyAtPause + 2);
    EXPECT_EQ(g.managerTime.timeToGetEnergy, 100);
    // Long enough for one more autosave, which is refused as well but must not reopen the notice.
    g.Advance(31);
    EXPECT_FALSE(g.saveNotice->shown()) << "the same failure is told once";

    store.refuse = false;
    EXPECT_TRUE(g.initialization->Save());
    EXPECT_EQ(disk.GetInt("CurrencyCount0"), g.character.currency(C::Energy));
    store.refuse = true;
    // The successful save in between ended the first run of failures, so this refusal counts as
    // new.
    EXPECT_FALSE(g.initialization->Save());
    EXPECT_TRUE(g.saveNotice->shown()) << "a new failure after a save that landed is told again";
}

TEST(Initialization, SavesDuringPlayCanBeWrittenInTheBackground) {
    MemoryStore disk;
    RefusingStore store(disk);
    SaveRig rig(store);
    Game& g = *rig.game;
    Initialization& init = *g.initialization;
    g.Start();
    init.WriteInBackground();
    int told = 0;
    // Counts announcements, not failures; the two numbers differ further down.
    init.onSaveFailed = [&](const std::string&) { ++told; };

    g.Advance(30.1);
    EXPECT_EQ(init.savesBegun(), 2);
    // The focus loss waits for the background save, then saves itself.
    init.OnApplicationFocus(false);
    // The three saves are the one at start, the autosave at 30 s and the one for the lost focus.
    EXPECT_EQ(init.savesWritten(), 3);
    EXPECT_EQ(disk.GetInt("TimeToEnergy"), 30);

    // Two saves in the background, both refused. A snapshot still waiting when the next is handed
    // over gives way to it, so the second autosave is due only once the writer has tried the first:
    // a loaded machine may start the writer late, and the test must not count on its pace.
    store.refuse = true;
    g.Advance(30.1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // This waits in real time, since the writer does not follow the game's clock. The limit of 30
    // s turns a writer that never runs into a failed test instead of a hang.
    while (store.refusals == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(store.refusals, 1) << "the writer never tried the first background save";
    g.Advance(30);
    init.OnApplicationPause(true);
    // Two autosaves and the pause's own save were refused, but the player was told only once. The
    // pause must have waited for the writer, or the count could still be short here.
    EXPECT_EQ(init.savesFailed(), 3);
    EXPECT_EQ(told, 1);
    store.refuse = false;
    rig.clock.Advance(300);
    init.OnApplicationPause(false);
    // About 90 s were played before the pause. The 300 s away are worth exactly one point, so the
    // timer is back at 90.
    EXPECT_EQ(g.managerTime.timeToGetEnergy, 90) << "the resume used the pause's own values";
    EXPECT_TRUE(init.Save());
    EXPECT_EQ(disk.GetInt("TimeToEnergy"), 90);
}

TEST(Initialization, AutomationWordsCheckTheirArguments) {
    MemoryStore store;
    SaveRig rig(store);
    Automation automation(*rig.game, rig.clock, nullptr);
    rig.game->Start();
    // A wrong or missing argument is answered with an error text that names the command, and the
    // pause state is read back through DescribeState.
    EXPECT_EQ(automation.Execute("focus"), "error: 'focus' needs lost or gained");
    EXPECT_EQ(automation.Execute("focus away"), "error: 'focus' needs lost or gained");
    EXPECT_EQ(automation.Execute("pause now"), "error: 'pause' takes no argument");
    EXPECT_EQ(automation.Execute("focus gained"), "ok");
    EXPECT_EQ(automation.Execute("pause"), "ok");
    EXPECT_EQ(DescribeState(*rig.game)["save"]["paused"], true);
    EXPECT_EQ(automation.Execute("resume"), "ok");
    EXPECT_EQ(DescribeState(*rig.game)["save"]["paused"], false);
}

}  // namespace
}  // namespace fw
