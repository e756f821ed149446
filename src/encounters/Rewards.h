#pragma once

#include <string>
#include <vector>

#include "hero/Currency.h"
#include "items/Item.h"
#include "platform/JsonField.h"
#include "platform/Random.h"
#include "platform/Sprites.h"

namespace fw {

class Character;
class ItemCreator;
class ResourceCatalogue;
class Inventory;

enum class RewardCategory { Currency = 0, Resources = 1, Item = 2, Exp = 3 };
constexpr int kRewardCategoryCount = 4;

// One row of a cumulative chance list: picked by the first roll 0..99 at or below its threshold.
struct RewardChance {
    std::string name;  // for whoever edits the table
    int chance = 0;
};

struct RewardCurrency {
    std::string name;
    int rewardChance = 0;
    std::string icon;
    Currency currency = Currency::Wood;
    std::vector<int> tiersCount;  // by tier
};

struct RewardResource {
    std::string name;
    int rewardChance = 0;
    int idResource = 0;
    std::vector<int> tiersCount;  // by tier
};

struct RewardExp {
    std::string icon;
    int tierValue = 0;  // percent of the current level's experience requirement
};

struct ChestRewardsData {
    std::vector<RewardCurrency> rewardCurrencies;
    std::vector<RewardResource> rewardResources;
    std::vector<RewardExp> rewardExp;            // one per tier
    std::vector<RewardChance> chanceByTiers;     // entry i is tier i
    std::vector<RewardChance> chanceByCategory;  // four, in category order
};

// `$.chestRewards`. Every list must pick an entry for every roll (ascending thresholds, the last at
// 99 or more), so no roll falls through and pays nothing; one tier entry per tier index (at most
// six, the item tiers); every row has an amount above 0 for every tier.
ChestRewardsData ReadChestRewardsData(const JsonField& field);

// One rolled reward of a chest or a wheel sector. Fields that do not belong to the category stay
// empty. The item, if any, belongs to the record until it is paid into the bag.
struct RewardData {
    RewardCategory rewardCategory = RewardCategory::Currency;
    int tierRewardId = 0;
    SpriteId currencyIcon = kNoSprite;
    Currency currency = Currency::Energy;
    int currencyCount = 0;
    SpriteId resourceIcon = kNoSprite;
    int resourceId = 0;
    int resourceCount = 0;
    ItemPtr item;
    Item::Type itemType = Item::Type::Helmet;  // kept after the item is paid, for a second win of the sector
    SpriteId expIcon = kNoSprite;
    int expValue = 0;

    // The picture and the amount the windows show for it ("25 %" for experience, none for an item).
    SpriteId icon() const;
    std::string countText() const;
};

// The reward tables of the chest and the wheel, and the roll over them.
class ChestRewardTable {
public:
    ChestRewardTable(ChestRewardsData data, SpriteCatalog& sprites, const ResourceCatalogue& resources,
                      ItemCreator& itemCreator, Random& random);

    // Category, then tier, then the entry within the category (an item: its type); in that order.
    RewardData GetRandomReward();

    // Pays a reward into the hero record or the bag. An item goes into the bag and leaves the
    // record; a full bag refuses it with the full-inventory notification and it is lost.
    static void Pay(RewardData& reward, Character& character, Inventory& inventory);

    const ChestRewardsData& data() const { return data_; }

private:
    static int Pick(const std::vector<int>& thresholds, int roll);
    ChestRewardsData data_;
    std::vector<SpriteId> currencyIcons_;
    std::vector<SpriteId> expIcons_;
    const ResourceCatalogue& resources_;
    ItemCreator& itemCreator_;
    Random& random_;
};

}  // namespace fw
