/*
 * Checks the two countdown formats against a table, then drives a started game through text
 * commands and reads the results back as JSON. The second test is cumulative: each advance adds to
 * the one before, so its steps cannot be reordered.
 */
#include <gtest/gtest.h>

#include "lifecycle/Automation.h"
#include "support/GameFixture.h"
#include "ui/Countdown.h"

namespace fw {
namespace {

TEST(Countdown, MinutesAndSecondsAlwaysTwoDigits) {
    struct Case {
        std::int64_t seconds;
        const char* minutesSeconds;
        const char* hoursMinutesSeconds;
    };
    // The short form drops whole hours instead of folding them into minutes: 3605 is 1 h + 5 s, so
    // it reads "0:05" beside "1:00:05". Negative input counts as zero.
    for (Case c : {Case{299, "4:59", "0:04:59"}, Case{245, "4:05", "0:04:05"}, Case{0, "0:00", "0:00:00"},
                   Case{21600, "0:00", "6:00:00"}, Case{21599, "59:59", "5:59:59"}, Case{3605, "0:05", "1:00:05"},
                   Case{189, "3:09", "0:03:09"}, Case{3600, "0:00", "1:00:00"}, Case{-3, "0:00", "0:00:00"},
                   Case{36000 * 10, "0:00", "100:00:00"}}) {
        EXPECT_EQ(CountdownMinutesSeconds(c.seconds), c.minutesSeconds) << c.seconds;
        EXPECT_EQ(CountdownHoursMinutesSeconds(c.seconds), c.hoursMinutesSeconds) << c.seconds;
    }
}

// Yields null when the HUD is not listed; indexing that result gives null again, so a comparison
// fails instead of throwing.
nlohmann::json HudLabels(const nlohmann::json& state) {
    for (const auto& w : state["windows"])
        if (w["path"] == "Canvas/HUD") return w["labels"];
    return {};
}

TEST(Countdown, TheHudShowsTheTimeToTheNextPointAndTheStateEveryTimer) {
    test::GameRig rig;
    Game& game = *rig.game;
    game.Start();
    Automation a(game, rig.clock, nullptr);
    const char* const label = "Canvas/HUD/CurrencyBar/Energy/TimeToEnergy";
    auto state = nlohmann::json::parse(a.Execute("state"));
    EXPECT_EQ(HudLabels(state)[label], "5:00");
    EXPECT_EQ(state["time"]["adsEnergyAvailable"], true);
    EXPECT_EQ(state["time"]["adsEnergyTimer"], 21600);
    EXPECT_EQ(state["time"]["lastPlayedTime"], 0);
    EXPECT_EQ(state["time"]["deviceClock"], 1'700'000'000);
    ASSERT_EQ(state["time"]["crafts"].size(), 4u);
    EXPECT_EQ(
        state["time"]["crafts"][3],
        (nlohmann::json{
            {"slot", 3}, {"state", "idle"}, {"elapsed", -1}, {"duration", 18000}, {"remaining", 18000}}));

    EXPECT_EQ(a.Execute("advance 1"), "ok");
    state = nlohmann::json::parse(a.Execute("state"));
    EXPECT_EQ(HudLabels(state)[label], "4:59");
    EXPECT_EQ(state["time"]["energyTimer"], 1);
    EXPECT_EQ(state["time"]["secondsToNextEnergy"], 299);

    game.managerTime.StartCraft(0);
    // Energy has now run 1 + 299 = 300 s, but the craft began after the first second and has used
    // only 299.
    EXPECT_EQ(a.Execute("advance 299"), "ok");
    state = nlohmann::json::parse(a.Execute("state"));
    EXPECT_EQ(HudLabels(state)[label], "0:00");
    EXPECT_EQ(state["time"]["crafts"][0]["state"], "running");
    EXPECT_EQ(state["time"]["crafts"][0]["remaining"], 3600 - 299);

    // The device clock runs past 2038; only the last second of the year 9999 is its end.
    EXPECT_EQ(a.Execute("clock +2147483647"), "ok");
    // The 300 s advanced above are absent from this sum: advance leaves the device clock alone.
    EXPECT_EQ(nlohmann::json::parse(a.Execute("state"))["time"]["deviceClock"],
              1'700'000'000LL + 2147483647LL);
    // The first +1 lands exactly on the end; the second is refused and leaves the clock there.
    rig.clock.Set(kLatestClockSeconds - 1);
    EXPECT_EQ(a.Execute("clock +1"), "ok");
    EXPECT_EQ(a.Execute("clock +1").rfind("error: ", 0), 0u);
    EXPECT_EQ(rig.clock.NowUtcSeconds(), kLatestClockSeconds);
}

}  // namespace
}  // namespace fw
