/*
 * Reads the recipes and trades wood for resources, with GameClock holding each slot's state and
 * Character the wood.
 */
#include "time/Alchemy.h"

#include "hero/Character.h"

namespace fw {

AlchemyData ReadAlchemyData(const JsonField& alchemy) {
    AlchemyData data;
    auto slots = alchemy["craftSlots"].Array(GameClock::kCraftSlots, GameClock::kCraftSlots);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        data.craftSlots[i].rewardResourceId = slots[i]["rewardResourceId"].Int(0, 7);
        data.craftSlots[i].woodCost = slots[i]["woodCost"].Int(1, 1'000'000'000);
    }
    return data;
}

bool Alchemy::Craft(int slotId) {
    if (!time_.CraftIsPossible(slotId)) return false;
    // Payment sits between the idle check and the start, so a busy slot costs nothing and a failed
    // payment starts nothing.
    if (!character_.RemoveCurrency(Character::Currency::Wood, craftSlot(slotId).woodCost)) return false;
    time_.StartCraft(slotId);
    return true;
}

bool Alchemy::TakeResult(int slotId) {
    // Calling an empty std::function would throw, so an unset addResource leaves the result
    // waiting.
    if (!time_.CraftCanGetResult(slotId) || !addResource) return false;
    addResource(craftSlot(slotId).rewardResourceId);
    time_.GetCraftResult(slotId);
    return true;
}

}  // namespace fw
