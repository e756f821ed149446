/*
 * Checks that a save is all or nothing even when the process dies in the middle of it. A forked
 * child plays and saves numbered states without end, and the parent kills it after a random wait,
 * examines the file and reads it back. PlaySave writes records that all follow from one number,
 * and ExpectOneWholeSave works them out again from the first currency, so the two must change
 * together. The file is carried from one round to the next, so the number may never fall.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/SaveFile.h"
#include "support/SaveRig.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

// Every record of save number `n` is a function of n, so a save that mixed two would show.
void PlaySave(Game& g, int n) {
    g.character.currencies = {n, 2 * n, 3 * n};
    g.character.Level = 1 + n % 5000;
    g.character.Exp = n % 100;
    g.character.killedTrees = n;
    g.managerTime.timeToGetEnergy = n % 300;
    g.managerTime.timeToAdsEnergy = n % 21600;
    // The second slot stays at -1 in each save; the others vary with n.
    g.managerTime.timeToEndCrafts = {n % 3600, -1, n % 10800, n % 18000};
    // The list is rebuilt for each save. For n = 7 it holds one ring of tier 1 with an attack
    // bonus of 7.
    g.inventory.items.clear();
    for (int i = 0; i < n % 6; ++i)
        g.inventory.items.push_back(std::make_shared<Item>(g.dataItems, (n + i) % 6, Item::Type::Ring,
                                                           std::vector<Item::StatBonus>{{Characteristic::Attack, n % 1000}}));
}

void ExpectOneWholeSave(const SqliteStore& s) {
    const int n = s.GetInt("CurrencyCount0");
    SCOPED_TRACE("save " + std::to_string(n));
    EXPECT_EQ(s.GetInt("Initialized"), 1);
    EXPECT_EQ(s.GetInt("CurrencyCount1"), 2 * n);
    EXPECT_EQ(s.GetInt("CurrencyCount2"), 3 * n);
    // Save 0 comes from the first start and not from PlaySave, so several records have starting
    // values of their own in place of the formula.
    EXPECT_EQ(s.GetInt("CharacterLevel"), n == 0 ? 1 : 1 + n % 5000);
    EXPECT_EQ(s.GetInt("CharacterExp"), n % 100);
    EXPECT_EQ(s.GetInt("CharacterKilledTrees"), n == 0 ? 1 : n);
    EXPECT_EQ(s.GetInt("TimeToEnergy"), n % 300);
    EXPECT_EQ(s.GetInt("TimeToAdsEnergy"), n == 0 ? 21600 : n % 21600);
    EXPECT_EQ(s.GetInt("TimeAlchemyCraft0"), n == 0 ? -1 : n % 3600);
    EXPECT_EQ(s.GetInt("TimeAlchemyCraft3"), n == 0 ? -1 : n % 18000);
    const int items = s.GetInt("InventoryItemsCount");
    EXPECT_EQ(items, n % 6);
    for (int i = 0; i < items; ++i) {
        EXPECT_EQ(s.GetInt("InventoryTier" + std::to_string(i)), (n + i) % 6);
        EXPECT_EQ(s.GetInt("InventoryStatValue" + std::to_string(i) + "0"), n % 1000);
    }
}

// A child saves as fast as it can and is killed at a random moment, again and again; after each
// kill the file is sound and holds exactly one of the saves. Save 0 is the first start's own.
TEST(KillDuringSave, EveryKillLeavesOneWholeSave) {
    const fs::path dir = fs::temp_directory_path() / ("fellwood-kill-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "save.db";
    // The fixed seed repeats the same waits in each run, though where in a save they land still
    // depends on the machine.
    std::mt19937 chance(2024);
    int lastSeen = 0, progressed = 0;
    constexpr int kKills = 200;
    // The counter hides the function of the same name, hence ::kill below.
    for (int kill = 0; kill < kKills; ++kill) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            SqliteStore store(file);
            test::SaveRig rig(store);
            rig.game->Start();
            // Started (and, the first time, saved): from here on every moment is inside the loop.
            if (write(ready[1], "!", 1) != 1) _exit(1);
            // Goes on from the last committed save, so the numbers keep rising over all rounds.
            // The child never leaves this loop and so never runs the parent's checks.
            for (int n = store.GetInt("CurrencyCount0") + 1;; ++n) {
                PlaySave(*rig.game, n);
                rig.game->state->SaveState();
            }
        }
        // With its own write end still open, the parent would wait forever in read if the child
        // died before reporting; closed, read returns 0.
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the child did not start";
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40'000)(chance)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so nothing else is writing when the file is
        // examined.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child died on its own";

        ASSERT_EQ(ExamineSaveFile(file), std::nullopt) << "after kill " << kill;
        SqliteStore store(file);
        ExpectOneWholeSave(store);
        int n = store.GetInt("CurrencyCount0");
        EXPECT_GE(n, lastSeen) << "a committed save was lost";
        progressed += n > lastSeen;
        lastSeen = n;
        // A damaged file would be carried into each later round and repeat the same failure.
        if (HasFailure()) break;
    }
    EXPECT_GT(progressed, kKills / 4) << "most kills should land in the middle of saving";
    std::printf("%d kills, %d saves committed in all\n", kKills, lastSeen);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace fw
