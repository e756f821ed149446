#include "ui/encounters/EncounterWindows.h"
#include "run/RunScene.h"

namespace fw {

EncounterWindows::EncounterWindows(EncounterServices s, Data data, RunScene& run, GameClock& clock)
    : services(s),
      rewards(data.chestRewards, s.sprites, data.resources, s.itemCreator, s.random),
      midas(s.character, data.midas),
      blacksmith(s.inventory, s.character, s.itemCreator),
      enchanter(s.inventory, s.character, s.feedback, s.random, data.enchanter) {
    services.rewards = &rewards;
    chestWindow = std::make_unique<ChestWindow>(services);
    fortuneWindow = std::make_unique<FortuneWindow>(services);
    midasWindow = std::make_unique<MidasWindow>(services, midas);
    shopWindow = std::make_unique<ShopWindow>(services);
    blacksmithWindow = std::make_unique<BlacksmithWindow>(services, blacksmith);
    enchanterWindow = std::make_unique<EnchanterWindow>(services, enchanter);
    energyWindow = std::make_unique<EnergyWindow>(services, clock);
    blacksmithSlots = std::make_unique<ItemSlotsWindowAdapter<BlacksmithWindow>>(*blacksmithWindow);
    enchanterSlots = std::make_unique<ItemSlotsWindowAdapter<EnchanterWindow>>(*enchanterWindow);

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
    run.SetEncounter(TargetType::Blacksmith, &blacksmith);
    run.SetEncounter(TargetType::Enchanter, &enchanter);
    // A location switch ends a visit at the blacksmith, the enchanter or the shop first.
    run.spawner->npcWindowSkips = {[this] { blacksmithWindow->OnSkipNpcClicked(); },
                                   [this] { enchanterWindow->OnSkipNpcClicked(); },
                                   [this] { shopWindow->OnSkipNpcClicked(); }};
    // A load that is no paid switch (the developer keys) clears the road under a visit: the visit
    // ends where it stands, the waiting items go back to the bag and the windows close.
    run.spawner->onRoadCleared.push_back([this] {
        if (blacksmith.visiting()) blacksmith.ReturnAllItemsToInventory();
        for (VisitPass* visit : {&chest.playerPassAction, &fortune.playerPassAction,
                                 &blacksmith.OnTargetPassed, &enchanter.OnTargetPassed, &shop.OnTargetPassed})
            visit->Drop();
        midas.DropVisit();
        for (Window* w :
             std::initializer_list<Window*>{chestWindow.get(), midasWindow.get(), shopWindow.get(),
                                            blacksmithWindow.get(), enchanterWindow.get()})
            w->Hide();
        if (!fortuneWindow->isRotating) fortuneWindow->Hide();
    });
}

}  // namespace fw
