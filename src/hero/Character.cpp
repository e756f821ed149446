/*
 * Keeps the hero's currencies and experience and derives the thirteen characteristics from items,
 * skill points, bought main stats and level. The derived values are stored, not computed on
 * reading, so a change to any of those sources shows only after CalculateStats has run. Experience
 * gains feed level-ups, whose energy reward goes back through AddCurrency to wake a waiting
 * listener.
 */
#include "hero/Character.h"

#include <algorithm>
#include <limits>

namespace fw {

void Character::CalculateStats() {
    finalStats = StatsWith(mainStats.Stats);
}

CharacteristicArray Character::StatsWith(const std::array<int, 3>& upgradedMainStats) const {
    const auto& E = itemBonusStats_;
    const auto& P = skills.StatPoints;
    const auto& M = upgradedMainStats;
    CharacteristicArray f{};
    auto level = [&](Characteristic c) { return LevelBonuses[Index(c)] * Level; };
    using C = Characteristic;
    // The three main stats come first because Attack, Accuracy and the others below read them from
    // f. At level 1 with nothing else, Strength is 8 and Attack is 8 / 4 + 8 = 10. The division
    // drops the remainder, so one more Strength point may leave Attack unchanged.
    f[0] = E[0] + P[0] + M[0] + level(C::Strength);
    f[1] = E[1] + P[1] + M[1] + level(C::Agility);
    f[2] = E[2] + P[2] + M[2] + level(C::Intellect);
    f[3] = E[3];
    f[4] = E[4];
    f[5] = E[5];
    f[6] = E[6] + f[0] / 4 + level(C::Attack);
    f[7] = E[7] + P[3] + f[1] + level(C::Accuracy);
    // Skill points 4 and 5 are crossed against the characteristic order: P[5] feeds
    // Armor_penetration and P[4] feeds Crit_chance.
    f[8] = E[8] + P[5] + f[0] + level(C::Armor_penetration);
    f[9] = E[9] + P[4] + f[2] + level(C::Crit_chance);
    f[10] = E[10] + f[2] / 4;
    f[11] = E[11] + f[1] / 4;
    f[12] = E[12];
    return f;
}

void Character::AddCurrency(Currency currency, int value, bool ignoreLimit) {
    auto& held = currencies[static_cast<std::size_t>(currency)];
    if (currency != Currency::Energy) {
        held += value;
    } else {
        if (ignoreLimit) {
            // Energy may end above the cap here. The limited branch below leaves such a surplus
            // alone instead of cutting it back.
            held += value;
        } else if (held < MaxEnergy()) {
            held += value;
            if (held > MaxEnergy()) held = MaxEnergy();
        }
        // One-shot: taken out before it runs, so it may register itself again.
        auto listener = std::move(energyAddListener_);
        // A moved-from std::function has an unspecified value, so it is cleared explicitly;
        // AddEnergyListener accepts a new listener only when this one is empty. The listener runs
        // even if the cap let no energy in.
        energyAddListener_ = nullptr;
        if (listener) listener();
    }
    feedback_.RefreshCurrency();
}

bool Character::RemoveCurrency(Currency currency, int value) {
    auto& held = currencies[static_cast<std::size_t>(currency)];
    if (held < value) {
        feedback_.ShowErrorNotEnough(currency == Currency::Wood   ? Shortage::Wood
                                     : currency == Currency::Gems ? Shortage::Gems
                                                                  : Shortage::Energy);
        return false;
    }
    held -= value;
    feedback_.RefreshCurrency();
    return true;
}

void Character::AddEnergyListener(std::function<void()> _energyAddListener) {
    // The first listener stays until energy is added; one offered meanwhile is dropped.
    if (!energyAddListener_) energyAddListener_ = std::move(_energyAddListener);
}

bool Character::AddExp(int value, bool percent, bool showLevelUpAnimation) {
    bool levelledUp = false;
    // The percentage is of the current level's requirement: 50 at level 1 gives 50 * 150 / 100 =
    // 75. The product is taken in long long so that it cannot overflow int.
    if (percent) value = static_cast<int>(static_cast<long long>(value) * ExpRequire() / 100);
    // Each pass gains at most one level and carries the surplus on. From level 1 with no
    // experience, 500 leaves 350 after the 150 of level 1, then 50 after the 300 of level 2,
    // ending at level 3 with 50. Meeting the requirement exactly does not level up.
    for (;;) {
        Exp += value;
        if (Exp <= ExpRequire()) return levelledUp;
        int carry = Exp - ExpRequire();
        ++Level;
        Exp = 0;
        if (showLevelUpAnimation) feedback_.ShowLevelUpAnimation();
        CalculateStats();
        if (PaysGems(Level)) currencies[static_cast<std::size_t>(Currency::Gems)] += params.levelUpGems;
        // Through AddCurrency, so a hero resting for want of energy runs on.
        if (params.levelUpEnergy > 0) AddCurrency(Currency::Energy, params.levelUpEnergy, true);
        feedback_.RefreshCurrency();
        value = carry;
        // One gain shows the banner once, however many levels it brings.
        showLevelUpAnimation = false;
        levelledUp = true;
    }
}

bool Character::PaysGems(int level) const {
    // With an interval of 5, levels 2, 7 and 12 pay. The max keeps a zero interval from dividing
    // by zero.
    return params.levelUpGems > 0 && (level - 2) % std::max(1, params.levelUpGemsEvery) == 0;
}

int Character::CurrencyAtNextLevel(Currency c) const {
    long long held = currency(c);
    // Must follow the rewards AddExp pays, or the forecast will differ from the real counter. The
    // sum is held in long long and capped at the int maximum.
    if (c == Currency::Gems && Level < std::numeric_limits<int>::max() && PaysGems(Level + 1)) held += params.levelUpGems;
    if (c == Currency::Energy) held += std::max(0, params.levelUpEnergy);
    return static_cast<int>(std::min<long long>(held, std::numeric_limits<int>::max()));
}

void Character::RemoveKilledTrees() {
    killedTrees -= 20;
    if (killedTrees <= 0) killedTrees = 1;
}

void Character::SetLevel(int level) {
    // Sets the level alone: no reward is paid and Exp stays as it is.
    Level = level;
    CalculateStats();
    feedback_.RefreshCurrency();
}

}  // namespace fw
