/*
 * Sells three offers during one visit at the shop. An arrival begins the visit and shows the
 * window; each purchase then checks the visit, its own used flag and, for items, the bag, before
 * it takes payment and delivers.
 */
#include "encounters/Shop.h"

#include "hero/Character.h"
#include "items/Inventory.h"
#include "items/ItemCreator.h"
#include "items/ItemFeedback.h"
#include "platform/DebugLog.h"
#include "platform/Random.h"

namespace fw {

// Called again while the visit still runs, this only shows the window: the new callback is ignored
// and the used flags stay. Begin leaves the visit Arrived, so purchases are refused until Opened()
// is called on it.
void Shop::OnPlayerAchieved(std::function<void()> onTargetPassed) {
    if (!OnTargetPassed.active()) {
        OnTargetPassed.Begin(std::move(onTargetPassed));
        usedPremium = usedSwap = usedTier2 = false;
    }
    if (window) window(*this);
}

bool Shop::RoomForItem() {
    if (inventory_.FreeSlotsCount() > 0) return true;
    feedback_.ShowErrorInventoryIsFull();
    return false;
}

ItemPtr Shop::RandomItem(int tier) {
    return itemCreator_.CreateRandomItem(tier, static_cast<Item::Type>(random_.RangeInt(0, Item::kTypeCount)));
}

bool Shop::BuyPremium() {
    // The bag is checked last, so its full notice appears only for an offer still to be had, and
    // before payment, so no gems go for an item without a slot.
    if (!OnTargetPassed.open() || usedPremium || !RoomForItem()) return false;
    if (!character_.RemoveCurrency(Currency::Gems, kPremiumGems)) {
        log_.Log("Недостаточно гемов для покупки!");
        return false;
    }
    inventory_.AddItem(RandomItem(2), true);
    inventory_.AddResource(0, 15, true);
    inventory_.AddResource(1, 15, true);
    inventory_.AddResource(2, 15, true);
    inventory_.AddResource(3, 25, true);
    usedPremium = true;
    return true;
}

bool Shop::SwapGemToWood() {
    if (!OnTargetPassed.open() || usedSwap) return false;
    if (!character_.RemoveCurrency(Currency::Gems, kSwapGems)) return false;
    // Wood takes no bag slot, hence no room check here.
    character_.AddCurrency(Currency::Wood, kSwapWood, false);
    usedSwap = true;
    return true;
}

bool Shop::BuyItemTier2() {
    if (!OnTargetPassed.open() || usedTier2 || !RoomForItem()) return false;
    if (!character_.RemoveCurrency(Currency::Wood, kItemWood)) {
        log_.Log("Недостаточно дерева для покупки!");
        return false;
    }
    inventory_.AddItem(RandomItem(1), true);
    usedTier2 = true;
    return true;
}

}  // namespace fw
