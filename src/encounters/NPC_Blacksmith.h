#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "encounters/RoadEncounters.h"
#include "hero/HeroFeedback.h"
#include "items/Item.h"
#include "platform/Random.h"

namespace fw {

class Character;
class ItemCreator;
class Inventory;

// The blacksmith merges three items of one type and tier into a new item of the next tier, for wood
// or for a watched video. Items waiting in the merge slots stay the bag's: they keep their places in
// its capacity, so taking one back, the skip and the merge's result always fit, and a save stores
// them with the bag's items. One merge list serves every blacksmith on the road.
class Blacksmith final : public Encounter {
public:
    static constexpr int woodPrice = 5000;
    static constexpr int kSlots = 3;
    static constexpr int kMaxTierToMerge = 4;  // the merge makes tier 5 at most

    Blacksmith(Inventory& inventory, Character& character, ItemCreator& itemCreator)
        : inventory_(inventory), character_(character), itemCreator_(itemCreator) {}

    // Stores the pass callback and shows the window; a tap on attack at the blacksmith does it again.
    void OnPlayerAchieved(std::function<void()> onTargetPassed) override;
    // From the bag into the next slot. Refused, silently and with nothing changed, for an item above
    // tier 4, a fourth item, or one whose type or tier differs from the first in the slots.
    bool AddItemToMerge(const ItemPtr& item);
    // Back into the bag, without a notification; the others close up in order.
    bool RemoveItemFromMerge(const ItemPtr& item);
    // With exactly three items and 5000 wood: consumes them and puts the new item into the bag.
    std::pair<bool, ItemPtr> MergeItemsWood();
    // The same paid by a video; nothing unless exactly three items wait (no item from nothing).
    ItemPtr MergeItemsAds();
    void ReturnAllItemsToInventory();
    // Returns the items and passes the target; false, doing nothing, when no visit is in progress.
    bool SkipNpc();
    bool visiting() const { return OnTargetPassed.active(); }

    // The bag's items followed by those waiting in the slots: what a save writes as bag items, so
    // a restart finds them all in the bag.
    std::vector<ItemPtr> ItemsForSave() const;

    std::vector<ItemPtr> itemsToMerge;
    VisitPass OnTargetPassed;
    Item::Type requireType = Item::Type::Helmet;
    int requireTier = 0;
    std::function<void()> showWindow;  // the scene's blacksmith window

private:
    ItemPtr Merge();
    void Release(std::size_t count);

    Inventory& inventory_;
    Character& character_;
    ItemCreator& itemCreator_;
};

struct EnchanterData {
    std::vector<int> chanceOnLevels;  // percent by enchant level
    int chanceOverLevel = 0;
    int bonusByAds = 0;
    int bonusByGems = 0;
};
// `$.enchanter`: chances 0..100 that do not rise with the level, bonuses 0..100.
EnchanterData ReadEnchanterData(const JsonField& field);

// The enchanter raises the enchant level of one chosen bag item by chance, for wood or a gem plus
// Rune Dust; a video or the gem adds to the chance of the next try.
class Enchanter final : public Encounter {
public:
    static constexpr int enchantWoodCost = 1000;
    static constexpr int enchantGemsCost = 1;
    static constexpr int enchantResourceCost = 5;
    static constexpr int kResource = 3;

    Enchanter(Inventory& inventory, Character& character, HeroFeedback& feedback, Random& random,
                  EnchanterData data);

    void OnPlayerAchieved(std::function<void()> onTargetPassed) override;
    bool AddItem(ItemPtr item) {
        selectedItem = std::move(item);
        return true;
    }
    void RemoveItem() { selectedItem = nullptr; }
    int CurrentChance() const;
    // -1 nothing tried (no item, or too little to pay: nothing is taken), 1 success, 0 failure.
    int EnchantByWood();
    int EnchantByGems();
    void AddBonusAds() { currentBonusAds = bonusByAds; }
    void ResetBonuses() { currentBonusAds = currentBonusGems = 0; }
    // Clears the bonuses and passes the target; false, doing nothing, when no visit is in progress.
    bool SkipNpc();
    bool visiting() const { return OnTargetPassed.active(); }

    ItemPtr selectedItem;
    std::vector<int> chanceOnLevels;
    int chanceOverLevel;
    int bonusByAds;
    int currentBonusAds = 0;
    int bonusByGems;
    int currentBonusGems = 0;
    VisitPass OnTargetPassed;
    std::function<void()> window;  // shows the scene's enchanter window

private:
    int Try();
    Inventory& inventory_;
    Character& character_;
    HeroFeedback& feedback_;
    Random& random_;
};

}  // namespace fw
