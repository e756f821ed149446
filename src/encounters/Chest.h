#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "encounters/Rewards.h"
#include "encounters/VisitPass.h"

namespace fw {

class Character;
class DebugLog;
class Inventory;
class ItemFeedback;

// The chest on the road: three closed chests, the first opened in a visit free, each further one
// for a gem. Only an open visit opens a chest. A chest, free or paid, whose reward is an item finds
// the bag full: refused before anything is spent, with the full-bag notice; the chest stays closed
// (the free one stays free) and the rolled reward waits for the next try, so tapping again (here or
// on another chest) draws nothing new.
class Chest final : public PassOnClose {
public:
    static constexpr int gemsPrice = 1;
    static constexpr int kChests = 3;

    enum class Opening { Refused, NotEnoughGems, BagFull, Opened };

    Chest(Character& character, Inventory& inventory, ItemFeedback& feedback, DebugLog& log)
        : character_(character), inventory_(inventory), feedback_(feedback), log_(log) {}

    // A new visit: three closed chests, the first free.
    void OnPlayerAchieved(std::function<void()> onPlayerPass) override {
        ResetVisit();
        PassOnClose::OnPlayerAchieved(std::move(onPlayerPass));
    }
    void ResetVisit();
    // Opens chest `chestId` and pays its reward; on Opened, `shownIcon` and `shownCount` of that
    // chest say what it held.
    Opening Open(int chestId);
    // The window closed: the visit is passed and a held reward is given up with it.
    void OnWindowClosed() {
        held_.reset();
        PassOnClose::OnWindowClosed();
    }

    ChestRewardTable* rewards = nullptr;  // set by whoever holds the tables
    RewardData rewardData;                // the reward opened last
    int tryCount = 0;
    std::array<bool, kChests> chestOpened{};
    std::array<SpriteId, kChests> shownIcon{};
    std::array<std::string, kChests> shownCount{};

private:
    Character& character_;
    Inventory& inventory_;
    ItemFeedback& feedback_;
    DebugLog& log_;
    std::optional<RewardData> held_;  // an item reward waiting for room in the bag
};

}  // namespace fw
