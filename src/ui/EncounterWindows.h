#pragma once

#include <memory>

#include "encounters/NPC_Blacksmith.h"
#include "encounters/Rewards.h"
#include "encounters/RoadEncounters.h"
#include "ui/UI_Chest_Window.h"
#include "ui/UI_NPC_Blacksmith.h"
#include "ui/UI_NPC_Enchanter.h"
#include "ui/UI_NPC_Fortune.h"
#include "ui/UI_NPC_Midas.h"
#include "items/ItemSlotsWindowView.h"
#include "ui/UI_Window_BuyEnergy.h"

namespace fw {

class RunScene;

// Every encounter of the road with its window, and the energy window: built once,
// handed to the road's targets and to the spawner's location switch.
class EncounterWindows {
public:
    struct Data {
        const ChestRewardsData& chestRewards;
        const EnchanterData& enchanter;
        const MidasData& midas;
        const ResourceCatalogue& resources;
    };

    EncounterWindows(EncounterServices services, Data data, RunScene& run, ManagerTime& clock);
    EncounterWindows(const EncounterWindows&) = delete;
    EncounterWindows& operator=(const EncounterWindows&) = delete;

    // What the item window asks to offer its blacksmith and enchanter buttons: which of the two
    // stands open beside the bag, and whether an item waits in the merge slots or is the one chosen.
    bool blacksmithShown() const { return blacksmithWindow->shown(); }
    bool enchanterShown() const { return enchanterWindow->shown(); }
    bool InMergeList(const Item& item) const {
        for (const auto& i : blacksmith.itemsToMerge)
            if (i.get() == &item) return true;
        return false;
    }
    bool ChosenForEnchanting(const Item& item) const { return enchanter.selectedItem.get() == &item; }

    // One frame in scaled game time: the wheel's spin.
    void Update(float dt) { fortuneWindow->Update(dt); }

    EncounterServices services;
    ChestRewardTable rewards;
    Chest chest;
    Fortune fortune;
    Midas midas;
    Shop shop;
    Blacksmith blacksmith;
    Enchanter enchanter;
    std::unique_ptr<ChestWindow> chestWindow;
    std::unique_ptr<FortuneWindow> fortuneWindow;
    std::unique_ptr<MidasWindow> midasWindow;
    std::unique_ptr<ShopWindow> shopWindow;
    std::unique_ptr<BlacksmithWindow> blacksmithWindow;
    std::unique_ptr<EnchanterWindow> enchanterWindow;
    std::unique_ptr<EnergyWindow> energyWindow;
    // How the bag window reaches the blacksmith's and the enchanter's slots.
    std::unique_ptr<ItemSlotsWindowAdapter<BlacksmithWindow>> blacksmithSlots;
    std::unique_ptr<ItemSlotsWindowAdapter<EnchanterWindow>> enchanterSlots;
};

}  // namespace fw
