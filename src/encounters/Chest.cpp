/*
 * Opens the chests of one visit: picks a reward, checks that it can be paid for and stored, then
 * charges and hands it over. The checks come before a gem is taken or a chest marked, so a refused
 * tap can be repeated.
 */
#include "encounters/Chest.h"

#include "hero/Character.h"
#include "items/Inventory.h"
#include "items/ItemFeedback.h"
#include "platform/DebugLog.h"

namespace fw {

void Chest::ResetVisit() {
    tryCount = 0;
    held_.reset();
    chestOpened = {};
    shownIcon.fill(kNoSprite);
    shownCount = {};
}

Chest::Opening Chest::Open(int chestId) {
    // A negative id becomes a huge unsigned number, so the one range check below refuses it too.
    const auto k = static_cast<std::size_t>(chestId);
    if (k >= kChests || chestOpened[k] || !playerPassAction.open() || !rewards) return Opening::Refused;
    const bool paid = tryCount > 0;
    if (paid && character_.currency(Currency::Gems) < gemsPrice) {
        character_.RemoveCurrency(Currency::Gems, gemsPrice);  // refused: shows the not-enough notice
        log_.Log("Не хватает гемов");
        return Opening::NotEnoughGems;
    }
    // Moving the value out leaves the optional engaged, hence the reset that follows.
    RewardData reward = held_ ? std::move(*held_) : rewards->GetRandomReward();
    held_.reset();
    if (reward.rewardCategory == RewardCategory::Item && reward.item && inventory_.FreeSlotsCount() <= 0) {
        feedback_.ShowErrorInventoryIsFull();
        held_.emplace(std::move(reward));
        return Opening::BagFull;
    }
    if (paid) character_.RemoveCurrency(Currency::Gems, gemsPrice);
    chestOpened[k] = true;
    rewardData = std::move(reward);
    shownIcon[k] = rewardData.icon();
    shownCount[k] = rewardData.countText();
    ChestRewardTable::Pay(rewardData, character_, inventory_);
    ++tryCount;
    return Opening::Opened;
}

}  // namespace fw
