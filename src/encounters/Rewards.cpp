/*
 * Reads the reward tables, rolls rewards from them and pays them out. ReadChestRewardsData checks
 * the cumulative thresholds and the list lengths up front, which lets GetRandomReward index by
 * tier and entry afterwards. A roll yields a RewardData record that icon and countText describe
 * for display and that Pay later turns into currency, resources, an item or experience. Category
 * and tier numbers double as list positions, so the order of rows in the data matters.
 */
#include "encounters/Rewards.h"

#include "hero/Character.h"
#include "items/ItemCreator.h"
#include "items/ResourceCatalogue.h"
#include "items/Inventory.h"

namespace fw {

namespace {
constexpr int kMaxTiers = 6;  // the item tiers: a tier index is handed to item creation
constexpr int kBig = 1'000'000'000;
// The position found in this list is cast straight to Currency, so the order must match the enum's
// values.
const std::vector<std::string_view> kCurrencies{"Energy", "Gems", "Wood"};

// Ascending thresholds whose last reaches 99, so every roll 0..99 picks an entry.
void CheckChances(const std::vector<JsonField>& rows, const std::vector<int>& chances, const char* key) {
    // Equal neighbours are allowed and leave the later row unpicked: with 50, 50, 100 rolls 0..50
    // take the first row and 51..99 the third. back() below needs a non-empty list, which the
    // callers' Array minimum of at least 1 provides.
    for (std::size_t i = 1; i < chances.size(); ++i)
        if (chances[i] < chances[i - 1])
            rows[i][key].Fail("thresholds must not fall: the list is cumulative");
    if (chances.back() < 99)
        rows.back()[key].Fail("the last threshold must be 99 or more, or some rolls would pay nothing");
}

// Exactly one amount per tier, so a rolled tier index fits each list.
std::vector<int> ReadTiers(const JsonField& f, std::size_t tiers) {
    std::vector<int> out;
    for (const auto& t : f.Array(tiers, tiers)) out.push_back(t.Int(1, kBig));
    return out;
}
}  // namespace

ChestRewardsData ReadChestRewardsData(const JsonField& field) {
    ChestRewardsData d;
    // Read first, since the number of tiers fixes the length of each tiersCount and of rewardExp
    // below.
    auto tierRows = field["chanceByTiers"].Array(1, kMaxTiers);
    std::vector<int> chances;
    for (const auto& r : tierRows) {
        d.chanceByTiers.push_back({r["name"].String(), r["chance"].Int(0, 100)});
        chances.push_back(d.chanceByTiers.back().chance);
    }
    CheckChances(tierRows, chances, "chance");
    const std::size_t tiers = d.chanceByTiers.size();

    // A picked row's index is cast to RewardCategory, so there is one row per category, in enum
    // order; the names are not compared.
    auto categoryRows = field["chanceByCategory"].Array(kRewardCategoryCount, kRewardCategoryCount);
    chances.clear();
    for (const auto& r : categoryRows) {
        d.chanceByCategory.push_back({r["name"].String(), r["chance"].Int(0, 100)});
        chances.push_back(d.chanceByCategory.back().chance);
    }
    CheckChances(categoryRows, chances, "chance");

    auto currencyRows = field["rewardCurrencies"].Array(1);
    chances.clear();
    for (const auto& r : currencyRows) {
        RewardCurrency c;
        c.name = r["name"].String();
        c.rewardChance = r["rewardChance"].Int(0, 100);
        c.icon = r["icon"].AssetName();
        c.currency = static_cast<Currency>(r["currency"].OneOf(kCurrencies));
        c.tiersCount = ReadTiers(r["tiersCount"], tiers);
        chances.push_back(c.rewardChance);
        d.rewardCurrencies.push_back(std::move(c));
    }
    CheckChances(currencyRows, chances, "rewardChance");

    auto resourceRows = field["rewardResources"].Array(1);
    chances.clear();
    for (const auto& r : resourceRows) {
        RewardResource res;
        res.name = r["name"].String();
        res.rewardChance = r["rewardChance"].Int(0, 100);
        // Bounded by kResourceCount, since the id later goes to IconOf and AddResource.
        res.idResource = r["idResource"].Int(0, Inventory::kResourceCount - 1);
        res.tiersCount = ReadTiers(r["tiersCount"], tiers);
        chances.push_back(res.rewardChance);
        d.rewardResources.push_back(std::move(res));
    }
    CheckChances(resourceRows, chances, "rewardChance");

    for (const auto& r : field["rewardExp"].Array(tiers, tiers))
        d.rewardExp.push_back({r["icon"].AssetName(), r["tierValue"].Int(1, 100)});
    return d;
}

SpriteId RewardData::icon() const {
    switch (rewardCategory) {
        case RewardCategory::Currency:
            return currencyIcon;
        case RewardCategory::Resources:
            return resourceIcon;
        case RewardCategory::Item:
            // Pay clears the item, so an item reward already paid has no picture.
            return item ? item->icon : kNoSprite;
        case RewardCategory::Exp:
            return expIcon;
    }
    return kNoSprite;
}

std::string RewardData::countText() const {
    switch (rewardCategory) {
        case RewardCategory::Currency:
            return std::to_string(currencyCount);
        case RewardCategory::Resources:
            return std::to_string(resourceCount);
        case RewardCategory::Item:
            return "";
        case RewardCategory::Exp:
            return std::to_string(expValue) + " %";
    }
    return "";
}

ChestRewardTable::ChestRewardTable(ChestRewardsData data, SpriteCatalog& sprites,
                                     const ResourceCatalogue& resources, ItemCreator& itemCreator,
                                     Random& random)
    : data_(std::move(data)), resources_(resources), itemCreator_(itemCreator), random_(random) {
    // Looked up from data_, because data has been moved from by now. Both icon lists run parallel
    // to their rows, so GetRandomReward uses one index for row and icon.
    for (const auto& c : data_.rewardCurrencies) currencyIcons_.push_back(sprites.Id(c.icon));
    for (const auto& e : data_.rewardExp) expIcons_.push_back(sprites.Id(e.icon));
}

// Returns the first entry whose threshold is at or above the roll: with 30, 70, 100 a roll of 30
// gives 0, 31 gives 1 and 99 gives 2. The answer is -1 when the roll is above them all.
int ChestRewardTable::Pick(const std::vector<int>& thresholds, int roll) {
    for (std::size_t i = 0; i < thresholds.size(); ++i)
        if (thresholds[i] >= roll) return static_cast<int>(i);
    return -1;
}

RewardData ChestRewardTable::GetRandomReward() {
    RewardData r;
    std::vector<int> t;
    for (const auto& c : data_.chanceByCategory) t.push_back(c.chance);
    int category = Pick(t, random_.RangeInt(0, 100));
    r.rewardCategory = category < 0 ? RewardCategory::Currency : static_cast<RewardCategory>(category);

    t.clear();
    for (const auto& c : data_.chanceByTiers) t.push_back(c.chance);
    // With tier thresholds 60, 90, 100 a roll of 75 gives tier 1, and the amounts below come from
    // position 1 of their lists. The max turns a miss into tier 0.
    r.tierRewardId = std::max(0, Pick(t, random_.RangeInt(0, 100)));
    const auto tier = static_cast<std::size_t>(r.tierRewardId);

    switch (r.rewardCategory) {
        case RewardCategory::Currency: {
            t.clear();
            for (const auto& c : data_.rewardCurrencies) t.push_back(c.rewardChance);
            int i = Pick(t, random_.RangeInt(0, 100));
            // A miss leaves currencyCount at 0, which Pay skips.
            if (i < 0) break;
            const auto& row = data_.rewardCurrencies[static_cast<std::size_t>(i)];
            r.currencyIcon = currencyIcons_[static_cast<std::size_t>(i)];
            r.currency = row.currency;
            r.currencyCount = row.tiersCount.at(tier);
            break;
        }
        case RewardCategory::Resources: {
            t.clear();
            for (const auto& c : data_.rewardResources) t.push_back(c.rewardChance);
            int i = Pick(t, random_.RangeInt(0, 100));
            if (i < 0) break;
            const auto& row = data_.rewardResources[static_cast<std::size_t>(i)];
            r.resourceIcon = resources_.IconOf(row.idResource);
            r.resourceId = row.idResource;
            r.resourceCount = row.tiersCount.at(tier);
            break;
        }
        case RewardCategory::Item: {
            r.itemType = static_cast<Item::Type>(random_.RangeInt(0, Item::kTypeCount));
            // Created at the roll rather than at payment, so icon has a picture to show before the
            // reward is claimed.
            r.item = itemCreator_.CreateRandomItem(r.tierRewardId, r.itemType);
            break;
        }
        case RewardCategory::Exp:
            r.expValue = data_.rewardExp.at(tier).tierValue;
            r.expIcon = expIcons_.at(tier);
            break;
    }
    return r;
}

// Currency, resource and experience fields stay as they were, so the same record can pay them
// again. An item is paid once: the record's pointer is null afterwards and a second call adds
// nothing.
void ChestRewardTable::Pay(RewardData& reward, Character& character, Inventory& inventory) {
    switch (reward.rewardCategory) {
        case RewardCategory::Currency:
            if (reward.currencyCount > 0) character.AddCurrency(reward.currency, reward.currencyCount, true);
            break;
        case RewardCategory::Resources:
            if (reward.resourceCount > 0)
                inventory.AddResource(reward.resourceId, reward.resourceCount, true);
            break;
        case RewardCategory::Item:
            if (reward.item) inventory.AddItem(std::move(reward.item), true);
            reward.item = nullptr;
            break;
        case RewardCategory::Exp:
            character.AddExp(reward.expValue, true, true);
            break;
    }
}

}  // namespace fw
