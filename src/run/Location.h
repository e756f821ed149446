/*
 * Numbers the locations and target kinds; the values also serve as array indices.
 */
#pragma once

namespace fw {

enum class Location { Summer = 0, Winter = 1, Dark = 2 };
constexpr int kLocationCount = 3;

enum class TargetType { Tree = 0, Chest = 1, Fortune = 2, Shop = 3, Blacksmith = 4, MidasHand = 5, Enchanter = 6 };
constexpr int kTargetTypeCount = 7;

}  // namespace fw
