/*
 * Turns the state of a GameClock into one JSON object for the automation: the timers and the
 * device clock at the top level, and an array with one entry per craft slot.
 */
#include "lifecycle/TimeState.h"

namespace fw {

nlohmann::json DescribeTime(const GameClock& time) {
    static const char* const kStates[] = {"idle", "running", "ready"};
    nlohmann::json crafts = nlohmann::json::array();
    for (int slot = 0; slot < GameClock::kCraftSlots; ++slot) {
        auto i = static_cast<std::size_t>(slot);
        CraftState state = time.craftState(slot);
        GameClock::Seconds total = GameClock::timeCraftsTotal[i];
        GameClock::Seconds elapsed = time.timeToEndCrafts[i];
        // What the slot would show: the whole duration while idle, what is left while running.
        GameClock::Seconds remaining = state == CraftState::Idle      ? total
                                         : state == CraftState::Running ? total - elapsed
                                                                        : 0;
        // The state's text is picked by the numeric value of CraftState, so kStates must keep the
        // enum's order. Despite its name, timeToEndCrafts is read as time already run: a running
        // craft of 600 seconds with 150 elapsed reports 450 remaining.
        crafts.push_back({{"slot", slot},
                          {"state", kStates[static_cast<int>(state)]},
                          {"elapsed", elapsed},
                          {"duration", total},
                          {"remaining", remaining}});
    }
    return {{"deviceClock", time.GetServerTimeSeconds()},
            {"lastPlayedTime", time.lastPlayedTime},
            {"energyTimer", time.timeToGetEnergy},
            {"secondsToNextEnergy", time.SecondsToNextEnergy()},
            {"adsEnergyTimer", time.timeToAdsEnergy},
            {"adsEnergyAvailable", time.CanWatchEnergyAds()},
            {"crafts", crafts}};
}

}  // namespace fw
