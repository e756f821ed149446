#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "encounters/VisitPass.h"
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

    // Begins a visit (unless one is in progress) and shows the window; a tap on attack at the
    // blacksmith reopens a hidden window in the same visit.
    void OnPlayerAchieved(std::function<void()> onTargetPassed) override;
    // From the bag into the next slot. Refused, silently and with nothing changed, outside an open
    // visit, for an item above tier 4, a fourth item, or one whose type or tier differs from the
    // first in the slots.
    bool AddItemToMerge(const ItemPtr& item);
    // Back into the bag, without a notification; the others close up in order.
    bool RemoveItemFromMerge(const ItemPtr& item);
    // In an open visit with exactly three items and 5000 wood: consumes them and puts the new item
    // into the bag.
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
    // Whether a merge tells of its item at once (the drop notification). The window sets it off to
    // show the item in its result slot first and tell of it as it goes to the bag; the item is in
    // the bag from the merge on either way, so a save in between keeps it.
    bool announceMerges = true;

private:
    ItemPtr Merge();
    void Release(std::size_t count);

    Inventory& inventory_;
    Character& character_;
    ItemCreator& itemCreator_;
};

}  // namespace fw
