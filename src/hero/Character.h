#pragma once

#include <array>
#include <functional>

#include "hero/Characteristic.h"
#include "hero/Currency.h"
#include "hero/HeroFeedback.h"
#include "hero/MainStats.h"
#include "hero/Params.h"
#include "hero/Skills.h"

namespace fw {

// The hero record: level, experience, currencies, felled trees and the derived characteristics.
// Every change of a currency or of experience goes through here.
class Character {
public:
    using Currency = fw::Currency;
    // The upgraded main stats (Strength, Agility, Intellect) and the learned skill points belong
    // to the hero record; both feed CalculateStats.
    using MainStats = fw::MainStats;
    using Skills = fw::Skills;

    Character(HeroFeedback& feedback, const CharacteristicArray& itemBonusStats)
        : mainStats(*this), skills(*this, feedback), feedback_(feedback), itemBonusStats_(itemBonusStats) {}
    Character(const Character&) = delete;
    Character& operator=(const Character&) = delete;

    // Hands the upgrades the bag's resources and the chance of the rank-up requirements.
    void Connect(HeroResources& resources, Random& random) {
        mainStats.Connect(resources, random);
        skills.Connect(resources);
    }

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
    // The characteristics the hero would have with `upgradedMainStats` in place of the main stats
    // bought so far: the rule CalculateStats applies, for showing what a purchase would add.
    CharacteristicArray StatsWith(const std::array<int, 3>& upgradedMainStats) const;
    void AddCurrency(Currency currency, int value, bool ignoreLimit);
    bool RemoveCurrency(Currency currency, int value);
    void AddEnergyListener(std::function<void()> _energyAddListener);
    bool HasEnergyListener() const { return static_cast<bool>(energyAddListener_); }
    bool AddExp(int value, bool percent, bool showLevelUpAnimation);
    // What `c` will hold once the next level is reached, with its reward paid and nothing else
    // changed: the counters' next texts, known ahead.
    int CurrencyAtNextLevel(Currency c) const;
    int ExpRequire() const { return Params::GetExpOnNextLevel(Level); }
    int MaxEnergy() const { return Params::GetMaxEnergy(Level); }
    void OnKillTree() { ++killedTrees; }
    void RemoveKilledTrees();
    void SetLevel(int level);
    void SetKilledTrees(int value) { killedTrees = value; }

private:
    bool PaysGems(int level) const;  // whether reaching `level` pays its gems
    static constexpr CharacteristicArray LevelBonuses{8, 8, 8, 0, 0, 0, 8, 1, 1, 1, 0, 0, 0};

    HeroFeedback& feedback_;
    const CharacteristicArray& itemBonusStats_;
    std::function<void()> energyAddListener_;
};

}  // namespace fw
