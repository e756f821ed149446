/*
 * Raises the three main stats by wood purchases and by rank-ups paid in resources. Units go in one
 * at a time through PutResource; once all three requirements are met, a rank-up adds to every
 * stat, empties the invested counts and draws new requirements. Each change of the stats ends in
 * the hero's CalculateStats. Connect must come before resources are put in or a rank-up is made,
 * or a logic_error is thrown.
 */
#include "hero/MainStats.h"

#include <stdexcept>

#include "hero/Character.h"
#include "hero/HeroResources.h"
#include "platform/Random.h"

namespace fw {

HeroResources& MainStats::Resources() {
    if (!resources_) throw std::logic_error("MainStats used before the bag was connected");
    return *resources_;
}

Random& MainStats::Chance() {
    if (!random_) throw std::logic_error("MainStats used before the random source was connected");
    return *random_;
}

bool MainStats::UpgradeStatWood(int statId) {
    // An index outside 0 to 2 throws here, before any wood is taken.
    const int price = WoodRequire.at(static_cast<std::size_t>(statId));
    if (!hero_.RemoveCurrency(Character::Currency::Wood, price)) return false;
    Stats = StatsAfterWoodPoint(statId);
    // Buying stat 0 at the starting prices turns 100, 100, 100 into 120, 105, 105.
    for (int i = 0; i < 3; ++i) WoodRequire[static_cast<std::size_t>(i)] += i == statId ? 20 : 5;
    hero_.CalculateStats();
    return true;
}

std::array<int, 3> MainStats::StatsAfterWoodPoint(int statId) const {
    std::array<int, 3> after = Stats;
    ++after.at(static_cast<std::size_t>(statId));
    return after;
}

std::array<int, 3> MainStats::StatsAfterRankUp(int bonusMult) const {
    std::array<int, 3> after = Stats;
    for (int& s : after) s += bonusMult * hero_.params.UpgradeMainStats;
    return after;
}

bool MainStats::PutResource(int resourceId) {
    const auto i = static_cast<std::size_t>(resourceId);
    // at() checks the index for the unchecked accesses that follow. Testing the requirement before
    // the removal keeps a surplus unit in the bag.
    if (ResourceInvested.at(i) >= ResourceRequire[i]) return false;
    if (!Resources().RemoveResource(resourceId, 1)) return false;
    ++ResourceInvested[i];
    return true;
}

bool MainStats::ResourceFilledAll() const {
    for (std::size_t i = 0; i < 3; ++i)
        if (ResourceInvested[i] < ResourceRequire[i]) return false;
    return true;
}

bool MainStats::ResourceFilled(int id) const {
    const auto i = static_cast<std::size_t>(id);
    return ResourceInvested.at(i) == ResourceRequire[i];
}

bool MainStats::UpgradeMainStats(bool bonusX2) {
    if (!ResourceFilledAll()) return false;
    // The gems are asked for only once the resources are complete, and a refusal keeps everything
    // invested.
    if (bonusX2 && !hero_.RemoveCurrency(Character::Currency::Gems, 2)) return false;
    UpRank(bonusX2 ? 2 : 1);
    return true;
}

void MainStats::UpRank(int _bonusMult) {
    // Fetched first, so a missing random source throws before any field here changes.
    Random& random = Chance();
    ++upgradesCount;
    Stats = StatsAfterRankUp(_bonusMult);
    ResourceInvested = {};
    // The total is 15 after the first rank-up and grows by 3 with each further one.
    resourceRequireSum_ = 3 * upgradesCount + 12;
    int rest = resourceRequireSum_;
    // Each draw is at most upgradesCount + 3, so the three leave at least 3 over; the remainder
    // goes to one of them at random.
    for (int& require : ResourceRequire) {
        require = random.RangeInt(1, resourceRequireSum_ / 3);
        rest -= require;
    }
    // The upper bound of RangeInt is exclusive, so this picks index 0, 1 or 2. With a total of 15,
    // draws of 4, 2 and 3 leave 6; if index 1 is picked, the requirements become 4, 8 and 3, again
    // 15 together.
    ResourceRequire[static_cast<std::size_t>(random.RangeInt(0, 3))] += rest;
    hero_.CalculateStats();
}

void MainStats::Load(const std::array<int, 3>& stats, const std::array<int, 3>& woodRequire,
                     const std::array<int, 3>& resourceRequire, const std::array<int, 3>& resourceInvested,
                     int _upgradesCount) {
    Stats = stats;
    WoodRequire = woodRequire;
    ResourceRequire = resourceRequire;
    ResourceInvested = resourceInvested;
    upgradesCount = _upgradesCount;
    // Runs after the fields are set, since the characteristics are derived from Stats.
    hero_.CalculateStats();
}

}  // namespace fw
