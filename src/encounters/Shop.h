#pragma once

#include <functional>

#include "encounters/VisitPass.h"
#include "items/Item.h"

namespace fw {

class Character;
class DebugLog;
class Inventory;
class ItemCreator;
class ItemFeedback;
class Random;

// The shop: a premium set for 7 gems, 22000 wood for a gem and a tier-2 item for 5000 wood, each
// once a visit. A new visit offers all three again; a visit that is not open sells nothing, so a
// tap after the pass (or a stale window) can never buy a second set.
class Shop final : public Encounter {
public:
    static constexpr int kPremiumGems = 7;
    static constexpr int kSwapGems = 1;
    static constexpr int kSwapWood = 22000;
    static constexpr int kItemWood = 5000;

    Shop(Character& character, Inventory& inventory, ItemCreator& itemCreator, Random& random,
         ItemFeedback& feedback, DebugLog& log)
        : character_(character), inventory_(inventory), itemCreator_(itemCreator), random_(random),
          feedback_(feedback), log_(log) {}

    std::function<void(Shop&)> window;  // shows the scene's shop window for this shop
    // A new visit offers everything again; the same visit (its window reopened) keeps what was bought.
    void OnPlayerAchieved(std::function<void()> onTargetPassed) override;
    // Each true when bought; false (nothing taken) after it was bought this visit, outside an open
    // visit, with a full bag (the full-bag notice) or too little to pay.
    bool BuyPremium();
    bool SwapGemToWood();
    bool BuyItemTier2();
    // False when no visit is in progress.
    bool SkipNpc() { return OnTargetPassed.Pass(); }

    bool usedPremium = false, usedSwap = false, usedTier2 = false;
    VisitPass OnTargetPassed;

private:
    bool RoomForItem();
    ItemPtr RandomItem(int tier);
    Character& character_;
    Inventory& inventory_;
    ItemCreator& itemCreator_;
    Random& random_;
    ItemFeedback& feedback_;
    DebugLog& log_;
};

}  // namespace fw
