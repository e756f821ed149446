#pragma once

#include <array>

#include "hero/Currency.h"

namespace fw {

class Character;
class HeroFeedback;
class HeroResources;

// Skill points: bought with gems, or with wood and Rune Dust, then learned one at a time into six
// skills, each adding a point to one characteristic (Strength, Agility, Intellect, Accuracy,
// Crit_chance, Armor_penetration). The last three open at hero level 30.
class Skills {
public:
    Skills(Character& hero, HeroFeedback& feedback) : hero_(hero), feedback_(feedback) {}
    Skills(const Skills&) = delete;
    Skills& operator=(const Skills&) = delete;

    // The bag the wood price's Rune Dust comes from; handed down once by whoever owns the bag.
    void Connect(HeroResources& resources) { resources_ = &resources; }

    static constexpr int woodPriceMult = 20;
    static constexpr int levelRequire = 30;
    static constexpr int resourceId = 3;  // Rune Dust, paid with the wood price

    int FreePoints = 0;
    std::array<int, 6> StatPoints{};
    int gemsPrice = 1;
    int woodPrice = 100;
    int resourcePrice = 3;

    // One free point for gems or for wood and Rune Dust; both parts of the wood price are checked
    // before either is paid.
    bool BuyFreePoints(Currency currency);
    // Turns a free point into a point of skill `skillStatId`; `lvlRequire` asks for level 30.
    // False with no message: the caller announces it.
    bool LearnPoint(int skillStatId, bool lvlRequire);
    void SetFreePoints(int count) { FreePoints = count; }
    void SetPrices(int _gemsPrice, int _woodPrice, int _resourcePrice);
    void SetStats(const std::array<int, 6>& _stats);

private:
    HeroResources& Resources();

    Character& hero_;
    HeroFeedback& feedback_;
    HeroResources* resources_ = nullptr;
};

}  // namespace fw
