#pragma once

#include <array>

namespace fw {

enum class Characteristic {
    Strength,
    Agility,
    Intellect,
    Attack_speed,
    Disclosure,
    Hit_rating,
    Attack,
    Accuracy,
    Armor_penetration,
    Crit_chance,
    Crit_strength,
    Poisoning,
    WoodBonus,
};

// The characteristics' names as the code and the scene file spell them, indexed by the value.
constexpr std::array<const char*, 13> kCharacteristicNames{
    "Strength", "Agility",           "Intellect",   "Attack_speed",  "Disclosure", "Hit_rating", "Attack",
    "Accuracy", "Armor_penetration", "Crit_chance", "Crit_strength", "Poisoning",  "WoodBonus"};

// A value for every characteristic, indexed by it.
using CharacteristicArray = std::array<int, 13>;

constexpr std::size_t Index(Characteristic c) { return static_cast<std::size_t>(c); }

}  // namespace fw
