/*
 * Checks the game clock's three kinds of timer: energy points, the video offer and the four craft
 * slots. Each is driven online, by single steps or the scheduler, and offline, by loading values
 * with an earlier saved date. Timers count up in seconds towards a period; in a craft slot -1
 * means idle and 0 just started. The last tests take the times through a key-value store,
 * including dates that no longer fit in 32 bits.
 */
#include <gtest/gtest.h>

#include "hero/Character.h"
#include "platform/DebugLog.h"
#include "platform/DeviceClock.h"
#include "platform/KeyValueStore.h"
#include "platform/Scheduler.h"
#include "support/RecordingFeedback.h"
#include "time/GameClock.h"
#include "time/TimeRecords.h"

namespace fw {
namespace {

using C = Character::Currency;
using Seconds = GameClock::Seconds;
using Crafts = std::array<Seconds, 4>;

constexpr Seconds kNow = 1'700'000'000;
constexpr Seconds kAfter2038 = Seconds{1} << 31;  // 2038-01-19 03:14:08 UTC, one past 32 bits

// Notes what the clock tells the alchemy window; data keeps the calls in order, so a test sees
// which slot was reported at which second.
struct RecordingAlchemy final : AlchemyWindowView {
    bool shown() const override { return open; }
    void UpdateTimerData(int slot, Seconds progress) override { data.push_back({slot, progress}); }
    void UpdateCraftSlot(int slot) override { slots.push_back(slot); }
    bool open = true;
    std::vector<std::pair<int, Seconds>> data;
    std::vector<int> slots;
};

// The same for the energy window. Setting open to false lets a test check that a closed window is
// told nothing.
struct RecordingEnergyWindow final : EnergyWindowView {
    bool shown() const override { return open; }
    void UpdateTimer(Seconds t) override { timers.push_back(t); }
    void UpdateWindow() override { ++redraws; }
    bool open = true;
    std::vector<Seconds> timers;
    int redraws = 0;
};

// The clock on its own: a level-1 hero (cap 41), a scheduler, a fake device clock and a log.
struct Clock : ::testing::Test {
    test::RecordingFeedback feedback;
    CharacteristicArray items{};
    Character hero{feedback, items};
    Scheduler scheduler;
    FakeClock device{kNow};
    CapturingLog log;
    GameClock time{hero, scheduler, device, log};
    int& energy() { return hero.currencies[0]; }

    // Loads timers saved `away` seconds ago.
    void LoadAfter(Seconds away, Seconds toEnergy, Seconds toAds, Crafts crafts) {
        // The saved date is counted back from the fake device's present, so a negative `away` puts
        // it in the future.
        time.LoadLastPlayedDate(device.NowUtcSeconds() - away, toEnergy, toAds, crafts);
    }
};

TEST_F(Clock, AStepAddsAPointOnlyWhenTheTimerPassesThePeriodAndWrapsEvenAtFullEnergy) {
    struct Case {
        Seconds timer;
        int energy;
        Seconds timerAfter;
        int energyAfter;
    };
    // From 299 the step only reaches 300. From 300 it would pass it, so the timer restarts at 1
    // and a point is due. At the cap of 41, or above it at 60, the timer still wraps but energy
    // stays as it was.
    for (Case c : {Case{299, 10, 300, 10}, Case{300, 10, 1, 11}, Case{300, 41, 1, 41}, Case{300, 60, 1, 60},
                   Case{0, 10, 1, 10}}) {
        time.timeToGetEnergy = c.timer;
        energy() = c.energy;
        time.TimerEnergyTick();
        EXPECT_EQ(time.timeToGetEnergy, c.timerAfter) << "from " << c.timer;
        EXPECT_EQ(energy(), c.energyAfter) << "from " << c.timer << " with " << c.energy;
    }
}

TEST_F(Clock, TheRoutineRunsInRealTimeWhateverTheGameTimeScale) {
    time.FirstInit();
    energy() = 0;
    time.StartTimer();
    time.StartTimer();          // a second start must not double the pace
    scheduler.SetTimeScale(0);  // a window that stops the game does not stop the clock
    auto runFor = [&](double seconds) {
        // Adding 0.5 rounds to whole frames: 0.99 s gives 59.9, cut to 59.
        for (int f = 0; f < static_cast<int>(seconds * 60 + 0.5); ++f) scheduler.Advance(1.f / 60.f);
    };
    runFor(0.99);
    EXPECT_EQ(time.timeToGetEnergy, 0);  // the first step is a wait
    // The 59 frames already run leave each later check one frame before the next full second:
    // 18059 frames hold 300 whole steps, not 301.
    runFor(300);
    EXPECT_EQ(time.timeToGetEnergy, 300);
    EXPECT_EQ(energy(), 0);  // 300 steps: not yet
    runFor(1);
    EXPECT_EQ(energy(), 1);  // the first point on the 301st step
    EXPECT_EQ(time.timeToGetEnergy, 1);
    // The wrap left the timer at 1, not 0, so the second point comes on step 601.
    runFor(300);
    EXPECT_EQ(energy(), 2);  // then every 300
}

TEST_F(Clock, OfflineEnergyIsWholePeriodsOfSavedPlusAwayTimeUpToTheCap) {
    struct Case {
        const char* what;
        int energy;
        Seconds saved, away;
        int energyAfter;
        Seconds timerAfter;
    };
    // Points are (saved + away) / 300 and the remainder stays on the timer: 250 + 1000 = 1250
    // gives 4 points and 50 s. The cap limits what is gained but never lowers energy already above
    // it, so 50 stays 50. With no saved time the whole span since 1970 counts, which fills energy
    // to 41.
    const Case cases[] = {
        {"299 s away", 10, 0, 299, 10, 299},
        {"300 s away", 10, 0, 300, 11, 0},
        {"250 saved and 1000 away", 10, 250, 1000, 14, 50},
        {"many periods below the cap", 30, 0, 100 * 300, 41, 0},
        {"already above the cap", 50, 0, 100 * 300, 50, 0},
        {"since 1970 (no saved time)", 0, 0, kNow, 41, kNow % 300},
    };
    for (const Case& c : cases) {
        energy() = c.energy;
        LoadAfter(c.away, c.saved, 0, {-1, -1, -1, -1});
        EXPECT_EQ(energy(), c.energyAfter) << c.what;
        EXPECT_EQ(time.timeToGetEnergy, c.timerAfter) << c.what;
    }
    // None of these values needed a repair, so nothing may be logged.
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(Clock, TheVideoOfferTimerStopsOnceTheOfferIsAvailable) {
    RecordingEnergyWindow window;
    time.windowEnergy = &window;
    time.FirstInit();
    EXPECT_TRUE(time.CanWatchEnergyAds());
    // The offer is already at its full period, 21600 s, and must not count beyond it.
    time.Timer();
    EXPECT_EQ(time.timeToAdsEnergy, 21600);
    EXPECT_TRUE(window.timers.empty());  // an available offer has no countdown to refresh

    time.StartAdsEnergyTimer();
    // One second short of the period, so the offer is still closed.
    for (int i = 0; i < 21599; ++i) time.Timer();
    EXPECT_FALSE(time.CanWatchEnergyAds());
    // The step that completes the period runs with the window closed, so its countdown goes
    // unreported and the last number seen is 21599.
    window.open = false;
    time.Timer();
    EXPECT_TRUE(time.CanWatchEnergyAds());
    time.Timer();
    EXPECT_EQ(time.timeToAdsEnergy, 21600);
    // The energy redraws outnumber the countdowns by one because the Timer call before
    // StartAdsEnergyTimer also ran with the window open.
    EXPECT_EQ(window.timers.size(), 21599u);  // told only while shown
    // Redrawn with each countdown, and with each energy second (its next point) while shown.
    EXPECT_EQ(window.redraws, 21599 + 21600);
    EXPECT_EQ(window.timers.back(), 21599);

    // Away for years: available, and the number stays the offer's period.
    LoadAfter(kNow, 100, 100, {-1, -1, -1, -1});
    EXPECT_EQ(time.timeToAdsEnergy, 21600);
    // 100 saved + 60 away, well under the period, so the sum is kept as it is.
    LoadAfter(60, 100, 100, {-1, -1, -1, -1});
    EXPECT_EQ(time.timeToAdsEnergy, 160);
}

TEST_F(Clock, OfflineCraftsRunOnIdleAndFirstSecondSlotsStayAndReadyOnesStayReady) {
    struct Case {
        const char* what;
        Seconds away;
        Crafts saved, loaded;
    };
    // Time away is added only to slots saved at 1 or more, and stops at the slot's own duration:
    // 3600 for slot 0, 10800 for slot 2, 18000 for slot 3. So 17999 + 1800 becomes 18000, while -1
    // and 0 come back unchanged even after years.
    const Case cases[] = {
        {"half an hour", 1800, {-1, 0, 1800, 18000}, {-1, 0, 3600, 18000}},
        {"a 1-hour craft at 1800 s, 1800 s away, is ready",
         1800,
         {1800, 1, 5, 17999},
         {3600, 1801, 1805, 18000}},
        {"years away", kNow, {-1, 0, 1, 10800}, {-1, 0, 10800, 18000}},
    };
    for (const Case& c : cases) {
        LoadAfter(c.away, 0, 0, c.saved);
        EXPECT_EQ(time.timeToEndCrafts, c.loaded) << c.what;
    }
    // These look at the last case, which left the slots at -1, 0 and 10800: idle, running and
    // ready.
    EXPECT_TRUE(time.CraftIsPossible(0));
    EXPECT_TRUE(time.CraftProcessed(1));
    EXPECT_TRUE(time.CraftCanGetResult(2));
}

TEST_F(Clock, OnlineACraftCountsToItsDurationAndStopsThere) {
    RecordingAlchemy window;
    time.windowAlchemy = &window;
    time.FirstInit();
    EXPECT_TRUE(time.CraftIsPossible(0));
    time.StartCraft(0);
    time.StartCraft(3);
    EXPECT_TRUE(time.CraftProcessed(0));
    // The three steps take slot 0 to 3599, then 3600, where it stays, while slot 3 goes from 0 to
    // 3.
    time.timeToEndCrafts[0] = 3598;
    time.Timer();
    time.Timer();
    time.Timer();
    EXPECT_EQ(time.timeToEndCrafts, (Crafts{3600, -1, -1, 3}));
    EXPECT_TRUE(time.CraftCanGetResult(0));
    using Step = std::pair<int, Seconds>;
    // The third step reports slot 3 alone, since a finished craft sends no more progress.
    EXPECT_EQ(window.data, (std::vector<Step>{{0, 3599}, {3, 1}, {0, 3600}, {3, 2}, {3, 3}}));
    EXPECT_EQ(window.slots, std::vector<int>{0});  // switched to its take-result look once
    // Taking the result frees slot 0 and must leave slot 3 running.
    time.GetCraftResult(0);
    EXPECT_TRUE(time.CraftIsPossible(0));
    EXPECT_TRUE(time.CraftProcessed(3));
}

TEST_F(Clock, AClockSetBackCountsAsNoTimeAwayAndLowersNothing) {
    energy() = 10;
    // Saved an hour in the future. Adding -3600 would take the craft at 1800 below zero, so the
    // time away has to count as 0.
    LoadAfter(-3600, 250, 20000, {1800, -1, 0, 7200});
    EXPECT_EQ(energy(), 10);
    EXPECT_EQ(time.timeToGetEnergy, 250);
    EXPECT_EQ(time.timeToAdsEnergy, 20000);
    EXPECT_EQ(time.timeToEndCrafts, (Crafts{1800, -1, 0, 7200}));
    EXPECT_TRUE(time.CraftProcessed(0));  // still running, not turned idle
    // A single line for the whole load, naming the size of the step back.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("3600"), std::string::npos) << log.lines[0];
}

TEST_F(Clock, DamagedSavedTimersAreBroughtIntoRangeAndLogged) {
    energy() = 0;
    // With no time away, every change comes from the repair: 301 counts as 300 and so pays one
    // point, -5 becomes 0, and -7 becomes idle. The slots at -1, 0 and 3 are valid and log
    // nothing.
    LoadAfter(0, 301, -5, {-7, -1, 0, 3});
    EXPECT_EQ(energy(), 1);  // more than the timer ever holds: taken as a full period
    EXPECT_EQ(time.timeToGetEnergy, 0);
    EXPECT_EQ(time.timeToAdsEnergy, 0);
    EXPECT_EQ(time.timeToEndCrafts, (Crafts{-1, -1, 0, 3}));
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_NE(log.lines[0].find("TimeToEnergy 301"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[1].find("TimeToAdsEnergy -5"), std::string::npos) << log.lines[1];
    EXPECT_NE(log.lines[2].find("TimeAlchemyCraft0 -7"), std::string::npos) << log.lines[2];
    log.lines.clear();
    // A negative energy timer starts again from 0, with one line in the log.
    LoadAfter(0, -40, 0, {-1, -1, -1, -1});
    EXPECT_EQ(time.timeToGetEnergy, 0);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(Clock, TimesSinceNineteenSeventyRoundTripTheStoreIn64BitsAndOldSavesStillLoad) {
    MemoryStore store;
    // The values sit on both sides of the 32-bit limit and below zero. All rounds share the same
    // two keys, so a high part left over from an earlier round would spoil the next.
    for (Seconds t : {Seconds{0}, kNow, Seconds{INT32_MAX}, kAfter2038, Seconds{4'102'444'800} /* 2100 */,
                      kLatestClockSeconds, Seconds{-1}, Seconds{-5'000'000'000}}) {
        WriteSeconds64(store, "Low", "High", t);
        EXPECT_EQ(ReadSeconds64(store, "Low", "High"), t) << t;
        // The low part must not be negative even for -1, so the sign has to live in the high part.
        EXPECT_GE(store.GetInt("Low"), 0) << t;
    }
    // A save written with one 32-bit key: no high part.
    MemoryStore old;
    // The time fits one signed 32-bit value, and reading it must work without the second key.
    old.SetInt("TimeLastPlayedSeconds", static_cast<std::int32_t>(kNow));
    EXPECT_EQ(ReadSeconds64(old, TimeKeys::LastPlayed, TimeKeys::LastPlayedHigh), kNow);
    // Until 2038 the first key alone is the time, as before.
    WriteSeconds64(store, TimeKeys::LastPlayed, TimeKeys::LastPlayedHigh, kNow);
    EXPECT_EQ(store.GetInt(TimeKeys::LastPlayed), kNow);
}

TEST_F(Clock, SavedAndLoadedAfter2038TheTimeAwayIsExact) {
    device.Set(kAfter2038 - 100);  // saved just before the 32-bit end, loaded after it
    time.FirstInit();
    time.timeToGetEnergy = 250;
    time.StartCraft(0);
    time.timeToEndCrafts[0] = 1800;
    time.StartAdsEnergyTimer();
    MemoryStore store;
    SaveTimePlayed(time, store);
    EXPECT_EQ(store.GetInt("TimeToEnergy"), 250);
    EXPECT_EQ(store.GetInt("TimeAlchemyCraft0"), 1800);
    EXPECT_EQ(store.GetInt("TimeAlchemyCraft1"), -1);

    // The clock is now 900 s past the 32-bit end, so the saved and the current time lie on
    // different sides of it.
    device.Advance(1000);
    GameClock loaded{hero, scheduler, device, log};
    // Both clocks share this hero, so energy is cleared to leave only the points that loading
    // adds.
    energy() = 0;
    LoadTimePlayed(loaded, store);
    EXPECT_EQ(loaded.lastPlayedTime, kAfter2038 - 100);
    EXPECT_EQ(loaded.GetTimePassedOffline(), 1000);
    EXPECT_EQ(energy(), 4);  // 250 + 1000 = 4 periods and 50 s
    EXPECT_EQ(loaded.timeToGetEnergy, 50);
    // The offer was saved at 0 and still gains the whole time away, unlike a craft slot at 0.
    EXPECT_EQ(loaded.timeToAdsEnergy, 1000);
    // 1800 + 1000, still below slot 0's 3600, so the craft goes on running.
    EXPECT_EQ(loaded.timeToEndCrafts, (Crafts{2800, -1, -1, -1}));
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace fw
