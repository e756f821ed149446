#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "encounters/VisitPass.h"
#include "hero/HeroFeedback.h"
#include "items/Item.h"
#include "platform/JsonField.h"
#include "platform/Random.h"

namespace fw {

class Character;
class Inventory;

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
    // Only in an open visit.
    bool AddItem(ItemPtr item) {
        if (!OnTargetPassed.open()) return false;
        selectedItem = std::move(item);
        return true;
    }
    void RemoveItem() { selectedItem = nullptr; }
    int CurrentChance() const;
    // -1 nothing tried (no item, no open visit, or too little to pay: nothing is taken), 1 success,
    // 0 failure.
    int EnchantByWood();
    int EnchantByGems();
    void AddBonusAds() { currentBonusAds = bonusByAds; }
    void ResetBonuses() { currentBonusAds = currentBonusGems = 0; }
    // Clears the bonuses and the choice and passes the target; false, doing nothing, when no visit is in progress.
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
