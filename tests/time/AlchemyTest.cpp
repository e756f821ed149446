/*
 * Checks alchemy crafting against a real hero and game clock, with only the device time, log and
 * feedback faked. Craft takes wood and starts a slot's timer, the clock's Timer moves it on by a
 * second, and TakeResult hands the resource id to addResource and frees the slot. The last test
 * instead breaks the shipped scene one field at a time and compares the loader's messages.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "hero/Character.h"
#include "lifecycle/SceneData.h"
#include "platform/DebugLog.h"
#include "platform/DeviceClock.h"
#include "platform/Scheduler.h"
#include "support/RecordingFeedback.h"
#include "time/Alchemy.h"

namespace fw {
namespace {

using C = Character::Currency;

struct Crafting : ::testing::Test {
    Crafting() {
        time.FirstInit();
        alchemy.addResource = [this](int id) { taken.push_back(id); };
    }
    // Members are built in this order, and the later ones hold or use the earlier: feedback and
    // items before hero, hero before time, and all of them before alchemy.
    test::RecordingFeedback feedback;
    CharacteristicArray items{};
    Character hero{feedback, items};
    Scheduler scheduler;
    FakeClock device{1'700'000'000};
    CapturingLog log;
    GameClock time{hero, scheduler, device, log};
    // Each pair is a reward id and a wood cost: slot 0 gives resource 4 for 100 wood. The ids
    // differ from the slot numbers, so a mix-up of the two would show.
    AlchemyData data{{{{4, 100}, {5, 200}, {6, 300}, {7, 400}}}};
    Alchemy alchemy{data, time, hero};
    std::vector<int> taken;
    int& wood() { return hero.currencies[2]; }
};

TEST_F(Crafting, StartingPaysTheWoodOnceAndOnlyAnIdleSlotStarts) {
    wood() = 100;
    EXPECT_FALSE(alchemy.Craft(1));  // 200 needed
    EXPECT_EQ(feedback.notEnough, 1);
    EXPECT_TRUE(time.CraftIsPossible(1));
    EXPECT_TRUE(alchemy.Craft(0));  // exactly the cost
    EXPECT_EQ(wood(), 0);
    EXPECT_TRUE(time.CraftProcessed(0));

    wood() = 1000;
    // Setting the timer by hand puts the slot in mid-craft, so a restart would show as a changed
    // number.
    time.timeToEndCrafts[0] = 1200;
    EXPECT_FALSE(alchemy.Craft(0));  // running: no restart, no second payment
    EXPECT_EQ(wood(), 1000);
    EXPECT_EQ(time.timeToEndCrafts[0], 1200);
    EXPECT_FALSE(alchemy.TakeResult(0));  // not ready yet
    EXPECT_TRUE(taken.empty());
}

TEST_F(Crafting, AReadySlotPaysItsResourceOnceAndTheOthersRunOn) {
    // Exactly the sum of the four costs, 100 + 200 + 300 + 400, so the wood must end at 0.
    wood() = 1000;
    for (int slot = 0; slot < 4; ++slot) ASSERT_TRUE(alchemy.Craft(slot)) << slot;
    EXPECT_EQ(wood(), 0);
    // One second short of slot 0's 3600, so a single Timer call finishes it while the other slots
    // only go from 0 to 1.
    time.timeToEndCrafts[0] = 3599;
    time.Timer();
    ASSERT_TRUE(time.CraftCanGetResult(0));
    EXPECT_TRUE(alchemy.TakeResult(0));
    EXPECT_FALSE(alchemy.TakeResult(0));
    EXPECT_EQ(taken, std::vector<int>{4});
    EXPECT_TRUE(time.CraftIsPossible(0));
    // -1 marks the idle slot whose result was taken.
    EXPECT_EQ(time.timeToEndCrafts, (std::array<GameClock::Seconds, 4>{-1, 1, 1, 1}));

    // With nowhere to put it the result waits in its slot.
    alchemy.addResource = nullptr;
    // 18000 is slot 3's full duration, so the result is ready and only the missing receiver holds
    // it back.
    time.timeToEndCrafts[3] = 18000;
    EXPECT_FALSE(alchemy.TakeResult(3));
    EXPECT_TRUE(time.CraftCanGetResult(3));
}

TEST(AlchemyData, TheShippedSlotsLoadAndBadOnesStopWithThePath) {
    std::ifstream in(std::string(FELLWOOD_DATA_DIR) + "/scene.json");
    std::stringstream text;
    text << in.rdbuf();
    const auto shipped = nlohmann::json::parse(text.str());
    SceneData d = ReadSceneData(shipped.dump(), "scene.json");
    EXPECT_EQ(d.alchemy.craftSlots[3].rewardResourceId, 3);
    EXPECT_GT(d.alchemy.craftSlots[0].woodCost, 0);

    struct Case {
        const char* pointer;
        nlohmann::json value;  // null removes the field
        const char* message;
    };
    const Case cases[] = {
        {"/alchemy", nullptr, "scene.json: $: missing field 'alchemy'"},
        {"/alchemy/craftSlots/3", nullptr, "scene.json: $.alchemy.craftSlots: expected 4 entries, found 3"},
        {"/alchemy/craftSlots/1/rewardResourceId", 8,
         "scene.json: $.alchemy.craftSlots[1].rewardResourceId: 8 is out of range 0 to 7"},
        {"/alchemy/craftSlots/2/woodCost", 0,
         "scene.json: $.alchemy.craftSlots[2].woodCost: 0 is out of range 1 to 1000000000"},
    };
    for (const auto& c : cases) {
        // Each case edits a fresh copy, so one case's damage can't reach the next.
        auto scene = shipped;
        nlohmann::json::json_pointer at(c.pointer);
        auto& parent = scene[at.parent_pointer()];
        if (c.value.is_null() && parent.is_array())
            parent.erase(std::stoul(at.back()));
        else if (c.value.is_null())
            parent.erase(at.back());
        else
            scene[at] = c.value;
        // Stays empty when the scene loads, so a bad value that was accepted fails the comparison
        // below.
        std::string error;
        try {
            ReadSceneData(scene.dump(), "scene.json");
        } catch (const DataError& e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.message) << c.pointer;
    }
}

}  // namespace
}  // namespace fw
