#pragma once

#include <array>

namespace fw {

class Character;
class HeroResources;
class Random;

// Strength, Agility and Intellect raised beyond the level: single points bought with wood (each
// purchase makes the same stat 20 wood dearer and the other two 5), and rank-ups that add ten points
// to all three once enough of the three basic resources has been put in. After each rank-up a new,
// larger requirement is drawn. Index 0, 1, 2 is the stat and also the resource it asks for.
class MainStats {
public:
    explicit MainStats(Character& hero) : hero_(hero) {}
    MainStats(const MainStats&) = delete;
    MainStats& operator=(const MainStats&) = delete;

    // The bag and the chance the rank-ups need; handed down once by whoever owns the bag.
    void Connect(HeroResources& resources, Random& random) {
        resources_ = &resources;
        random_ = &random;
    }

    std::array<int, 3> Stats{};
    std::array<int, 3> WoodRequire{100, 100, 100};
    std::array<int, 3> ResourceRequire{3, 3, 3};
    std::array<int, 3> ResourceInvested{};
    int upgradesCount = 0;

    bool UpgradeStatWood(int statId);
    // The main stats one wood point of `statId`, or one rank-up (times `bonusMult`), would leave:
    // what the purchase itself adds, so a window can show the gain before it is bought.
    std::array<int, 3> StatsAfterWoodPoint(int statId) const;
    std::array<int, 3> StatsAfterRankUp(int bonusMult) const;
    // Moves one unit of resource 0, 1 or 2 from the bag into the next rank-up. False without a
    // message when that resource is already filled.
    bool PutResource(int resourceId);
    bool ResourceFilledAll() const;
    bool ResourceFilled(int id) const;
    // The rank-up, once every resource is filled; `bonusX2` doubles the gain for 2 gems.
    bool UpgradeMainStats(bool bonusX2);
    void UpRank(int _bonusMult);
    void Load(const std::array<int, 3>& stats, const std::array<int, 3>& woodRequire,
              const std::array<int, 3>& resourceRequire, const std::array<int, 3>& resourceInvested,
              int _upgradesCount);
    int resourceRequireSum() const { return resourceRequireSum_; }

private:
    HeroResources& Resources();
    Random& Chance();

    Character& hero_;
    HeroResources* resources_ = nullptr;
    Random* random_ = nullptr;
    int resourceRequireSum_ = 0;
};

}  // namespace fw
