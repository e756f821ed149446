#pragma once

#include <string>
#include <vector>

#include "items/Item.h"
#include "platform/Random.h"

namespace fw {

class ItemCatalogue;

// Makes random items: how many bonuses an item of a tier gets, and the value range of each
// characteristic at each tier. Also carries each characteristic's display name and unit suffix,
// which the characteristics and item windows show.
class ItemCreator {
public:
    struct BonusStatRange {
        struct TierRange {
            int min = 0;  // inclusive
            int max = 1;  // exclusive
        };
        std::string statName;
        std::string addToValue;            // written right after a value, e.g. "%"; may be empty
        std::vector<TierRange> tierRange;  // by tier index
    };
    struct TierStatProcChance {
        std::string tierName;  // a label for whoever edits the data
        int chanceStat2 = 0;   // percent: a second bonus
        int chanceStat3 = 0;   // percent: a third bonus as well
    };

    // Ranges indexed by characteristic, chances indexed by tier.
    ItemCreator(std::vector<BonusStatRange> bonusStatRanges,
                     std::vector<TierStatProcChance> tierStatProcChance, const ItemCatalogue& catalogue,
                     Random& random);

    int GetStatsCount() const { return static_cast<int>(bonusStatRanges_.size()); }
    const std::string& GetStatName(Characteristic stat) const;
    const std::string& GetAddToValue(Characteristic stat) const;
    // A new item of tier index `tier` and `type`. Draws the bonus count first, then for each bonus
    // its characteristic (any of the thirteen, repeats allowed) and its value. Throws
    // std::out_of_range for a tier outside the tables, before any draw.
    ItemPtr CreateRandomItem(int tier, Item::Type type);
    // The lines of the characteristics key file, one per characteristic. Too few lines change
    // nothing and give false.
    bool TranslateKeys(const std::vector<std::string>& keys);

    const std::vector<BonusStatRange>& bonusStatRanges() const { return bonusStatRanges_; }
    const std::vector<TierStatProcChance>& tierStatProcChance() const { return tierStatProcChance_; }

private:
    std::vector<BonusStatRange> bonusStatRanges_;
    std::vector<TierStatProcChance> tierStatProcChance_;
    const ItemCatalogue& catalogue_;
    Random& random_;
};

}  // namespace fw
