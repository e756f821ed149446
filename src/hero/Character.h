#pragma once

#include <array>
#include <functional>

#include "hero/Characteristic.h"
#include "hero/HeroFeedback.h"
#include "hero/Params.h"

namespace fw {

// The hero record: level, experience, currencies, felled trees and the derived characteristics.
// Every change of a currency or of experience goes through here.
class Character {
public:
    enum class Currency { Energy = 0, Gems = 1, Wood = 2 };

    // The upgraded main stats (Strength, Agility, Intellect).
    struct MainStats {
        std::array<int, 3> Stats{};
    };
    // Learned skill points: Strength, Agility, Intellect, Accuracy, Crit_chance, Armor_penetration.
    struct Skills {
        std::array<int, 6> StatPoints{};
    };

    Character(HeroFeedback& feedback, const CharacteristicArray& itemBonusStats)
        : feedback_(feedback), itemBonusStats_(itemBonusStats) {}

    int Level = 1;
    int Exp = 0;
    std::array<int, 3> currencies{};
    CharacteristicArray finalStats{};
    int killedTrees = 1;
    MainStats mainStats;
    Skills skills;
    Params params;

    int currency(Currency c) const { return currencies[static_cast<std::size_t>(c)]; }
    int stat(Characteristic c) const { return finalStats[Index(c)]; }

    void CalculateStats();
    void AddCurency(Currency curency, int value, bool ignoreLimit);
    bool RemoveCurrency(Currency curency, int value);
    void AddEnergyListener(std::function<void()> _energyAddListener);
    bool HasEnergyListener() const { return static_cast<bool>(energyAddListener_); }
    bool AddExp(int value, bool percent, bool showLevelUpAnimation);
    int ExpRequire() const { return Params::GetExpOnNextLevel(Level); }
    int MaxEnergy() const { return Params::GetMaxEnergy(Level); }
    void OnKillTree() { ++killedTrees; }
    void RemoveKilledTrees();
    void SetLevel(int level);
    void SetKilledTrees(int value) { killedTrees = value; }

private:
    static constexpr CharacteristicArray LevelBonuses{8, 8, 8, 0, 0, 0, 8, 1, 1, 1, 0, 0, 0};

    HeroFeedback& feedback_;
    const CharacteristicArray& itemBonusStats_;
    std::function<void()> energyAddListener_;
};

}  // namespace fw
