#pragma once

#include <memory>

#include "encounters/Blacksmith.h"
#include "encounters/Enchanter.h"
#include "encounters/Rewards.h"
#include "encounters/Midas.h"
#include "encounters/Chest.h"
#include "encounters/Fortune.h"
#include "encounters/Shop.h"
#include "ui/encounters/ChestWindow.h"
#include "ui/encounters/BlacksmithWindow.h"
#include "ui/encounters/EnchanterWindow.h"
#include "ui/encounters/FortuneWindow.h"
#include "ui/encounters/MidasWindow.h"
#include "ui/encounters/ShopWindow.h"
#include "items/ItemSlotsWindowView.h"
#include "ui/hud/EnergyWindow.h"
namespace fw {

class RunScene;

// Every encounter of the road with its window, and the energy window: built once,
// handed to the road's targets and to the spawner's location switch.
//
// The road never takes a window from the player: an encounter reached while one of the player's
// own windows is open (the inventory, the settings, the energy window) waits, the hero standing at
// it, and its window opens once the player has closed theirs. Only one road window shows at a time.
class EncounterWindows {
public:
    struct Data {
        const ChestRewardsData& chestRewards;
        const EnchanterData& enchanter;
        const MidasData& midas;
        const ResourceCatalogue& resources;
    };

    EncounterWindows(EncounterServices services, Data data, RunScene& run, GameClock& clock);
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

    // One frame in scaled game time: the wheel's spin, and a waiting road window once the way is free.
    void Update(float dt) {
        fortuneWindow->Update(dt);
        blacksmithWindow->RefreshIfBagChanged();
        enchanterWindow->RefreshIfBagChanged();
        OpenWaitingWindow();
    }
    // Whether one of the player's own windows is open (the inventory and the settings, told by
    // whoever holds them; the energy window is this object's own).
    std::function<bool()> playerWindowOpen;
    // The road windows shown now (at most one), for the state and the tests.
    int roadWindowsShown() const;
    // Whether an encounter reached waits for the player's window to close.
    bool windowWaiting() const { return static_cast<bool>(waiting_.open); }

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

private:
    struct Waiting {
        const VisitPass* visit = nullptr;
        std::function<void()> open;
    };
    // The hero has reached an encounter: its window opens now, or as soon as the player's own is closed.
    void Arrive(const VisitPass& visit, std::function<void()> open);
    void OpenWaitingWindow();
    std::vector<Window*> RoadWindows() const;
    Waiting waiting_;
};

}  // namespace fw
