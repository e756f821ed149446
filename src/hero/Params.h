#pragma once

#include <array>

namespace fw {

// Game-wide rules: the constants combat and progression are built on, and the two growth curves.
struct Params {
    static constexpr int MaxCharacteristic = 13;
    static constexpr int BlockReduceAttack = 25;  // percent of a blow a block removes
    static constexpr int ArmorReduceAttack = 25;  // percent of a blow armour removes
    static constexpr int AttackBonusEnchant = 3;  // Attack per enchant level of a worn item
    static constexpr int EnergyRegenerationOffline = 300;  // seconds per energy point
    static constexpr int adsRegenerationOffline = 21600;   // seconds of the video energy timer
    static constexpr std::array<int, 4> AlchemyCraftTimes{3600, 7200, 10800, 18000};

    // Points each main stat gains per rank-up, times the rank-up multiplier.
    int UpgradeMainStats = 10;
    // What each level gained pays besides the level (scene data `levelUpReward`; none when absent):
    // energy past the cap, as a reward does, and gems.
    int levelUpEnergy = 0;
    int levelUpGems = 0;
    int levelUpGemsEvery = 1;  // the gems on levels 2, 2 + n, 2 + 2n ...

    static constexpr int GetExpOnNextLevel(int currentLevel) {
        return currentLevel % 3 == 0 ? currentLevel * 140 : currentLevel * 150;
    }
    static constexpr int GetMaxEnergy(int level) { return level + 40; }
};

}  // namespace fw
