/*
 * Rolls random items from two tables, one of value ranges by characteristic and one of bonus
 * chances by tier. CreateRandomItem checks the tier against the tables and the catalogue before
 * drawing, so a bad tier uses up no random numbers.
 */
#include "items/ItemCreator.h"
#include "items/ItemCatalogue.h"
namespace fw {

ItemCreator::ItemCreator(std::vector<BonusStatRange> bonusStatRanges,
                                   std::vector<TierStatProcChance> tierStatProcChance,
                                   const ItemCatalogue& catalogue, Random& random)
    : bonusStatRanges_(std::move(bonusStatRanges)),
      tierStatProcChance_(std::move(tierStatProcChance)),
      catalogue_(catalogue),
      random_(random) {}

const std::string& ItemCreator::GetStatName(Characteristic stat) const {
    return bonusStatRanges_.at(Index(stat)).statName;
}

const std::string& ItemCreator::GetAddToValue(Characteristic stat) const {
    return bonusStatRanges_.at(Index(stat)).addToValue;
}

ItemPtr ItemCreator::CreateRandomItem(int tier, Item::Type type) {
    // Must not exceed the number of ranges, or the lookup by `c` can throw after draws have been
    // made.
    constexpr int n = 13;
    const auto t = static_cast<std::size_t>(tier);
    const TierStatProcChance& chances = tierStatProcChance_.at(t);
    catalogue_.GetItemData(type, tier);  // a tier or type the catalogue lacks fails before any draw
    // Every range is checked because the loop below indexes tierRange without a bounds check.
    for (const auto& range : bonusStatRanges_) range.tierRange.at(t);

    const int roll = random_.RangeInt(0, 100);
    // One roll decides both chances. With chanceStat2 30 and chanceStat3 10, rolls 0 to 9 give
    // three bonuses, 10 to 29 two and the rest one. A chanceStat3 above chanceStat2 has no further
    // effect.
    const int k = roll < chances.chanceStat2 ? (roll < chances.chanceStat3 ? 3 : 2) : 1;
    std::vector<Item::StatBonus> bonuses(static_cast<std::size_t>(k));
    for (auto& bonus : bonuses) {
        const int c = random_.RangeInt(0, n);
        const auto& range = bonusStatRanges_.at(static_cast<std::size_t>(c)).tierRange[t];
        bonus.stat = static_cast<Characteristic>(c);
        bonus.value = random_.RangeInt(range.min, range.max);
    }
    return std::make_shared<Item>(catalogue_, tier, type, std::move(bonuses));
}

bool ItemCreator::TranslateKeys(const std::vector<std::string>& keys) {
    if (keys.size() < bonusStatRanges_.size()) return false;
    for (std::size_t i = 0; i < bonusStatRanges_.size(); ++i) bonusStatRanges_[i].statName = keys[i];
    return true;
}

}  // namespace fw
