/*
 * Builds the road's encounters and their windows, then wires them both ways: an encounter opens
 * its window through a callback, and the window calls back into the encounter it was given. The
 * run gets pointers to the encounters and callbacks that capture this object, so it must stay in
 * place and outlive the run's use of them. The order is fixed: encounters first, then windows,
 * then the slot adapters that refer to two of those windows.
 */
#include "ui/EncounterWindows.h"

#include "run/RunScene.h"

namespace fw {

EncounterWindows::EncounterWindows(EncounterServices s, Data data, RunScene& run, ManagerTime& clock)
    : services(s),
      rewards(data.chestRewards, s.sprites, data.resources, s.itemCreator, s.random),
      midas(s.character, data.midas),
      blacksmith(s.inventory, s.character, s.itemCreator),
      enchanter(s.inventory, s.character, s.feedback, s.random, data.enchanter) {
    // The windows below are handed the member, not the parameter s, which dies with the
    // constructor; so the table's address has to go into the member.
    services.rewards = &rewards;
    chestWindow = std::make_unique<UI_Chest_Window>(services);
    fortuneWindow = std::make_unique<UI_NPC_Fortune>(services);
    midasWindow = std::make_unique<UI_NPC_Midas>(services, midas);
    shopWindow = std::make_unique<UI_NPC_Shop>(services);
    blacksmithWindow = std::make_unique<UI_NPC_Blacksmith>(services, blacksmith);
    enchanterWindow = std::make_unique<UI_NPC_Enchanter>(services, enchanter);
    energyWindow = std::make_unique<UI_Window_BuyEnergy>(services, clock);
    blacksmithSlots = std::make_unique<ItemSlotsWindowAdapter<UI_NPC_Blacksmith>>(*blacksmithWindow);
    enchanterSlots = std::make_unique<ItemSlotsWindowAdapter<UI_NPC_Enchanter>>(*enchanterWindow);

    chest.window = [this](std::function<void()> closed) { chestWindow->OpenWindow(std::move(closed)); };
    fortune.window = [this](std::function<void()> closed) { fortuneWindow->OpenWindow(std::move(closed)); };
    midas.window = [this] { midasWindow->OpenWindow(); };
    shop.window = [this](Shop& at) { shopWindow->ShowWindow(at); };
    blacksmith.showWindow = [this] { blacksmithWindow->ShowWindow(); };
    enchanter.window = [this] { enchanterWindow->ShowWindow(); };

    run.SetEncounter(TargetType::Chest, &chest);
    run.SetEncounter(TargetType::Fortune, &fortune);
    run.SetEncounter(TargetType::MidasHand, &midas);
    run.SetEncounter(TargetType::Shop, &shop);
    run.SetEncounter(TargetType::BlackSmith, &blacksmith);
    run.SetEncounter(TargetType::Enchancer, &enchanter);
    // A location switch ends a visit at the blacksmith, the enchanter or the shop first.
    run.spawner->npcWindowSkips = {[this] { blacksmithWindow->Click_Button_SkipNpc(); },
                                   [this] { enchanterWindow->Click_Button_SkipNpc(); },
                                   [this] { shopWindow->Click_Button_SkipNpc(); }};
    // A load that is no paid switch (the developer keys) clears the road under a visit: the visit
    // ends where it stands, the waiting items go back to the bag and the windows close.
    run.spawner->onRoadCleared.push_back([this] {
        // Asked before the loop below drops the blacksmith's pass, so the merge slots are emptied
        // into the bag while the visit still stands.
        if (blacksmith.visiting()) blacksmith.ReturnAllItemsToInventory();
        for (VisitPass* visit : {&chest.playerPassAction, &fortune.playerPassAction,
                                 &blacksmith.OnTargetPassed, &enchanter.OnTargetPassed, &shop.OnTargetPassed})
            visit->Drop();
        // Midas keeps his visit behind a call of his own, so he is missing from the list above.
        midas.DropVisit();
        for (Window* w :
             std::initializer_list<Window*>{chestWindow.get(), midasWindow.get(), shopWindow.get(),
                                            blacksmithWindow.get(), enchanterWindow.get()})
            w->Hide();
        // A wheel in mid-spin keeps its window, although its visit has already been dropped above.
        if (!fortuneWindow->isRotating) fortuneWindow->Hide();
    });
}

}  // namespace fw
