#include "ui/encounters/EncounterWindows.h"
#include "run/RunScene.h"

namespace fw {

EncounterWindows::EncounterWindows(EncounterServices s, Data data, RunScene& run, GameClock& clock)
    : services(s),
      rewards(data.chestRewards, s.sprites, data.resources, s.itemCreator, s.random),
      chest(s.character, s.inventory, s.itemFeedback, s.log),
      fortune(s.character, s.inventory, s.itemCreator, s.itemFeedback, s.random, s.log),
      midas(s.character, data.midas),
      shop(s.character, s.inventory, s.itemCreator, s.random, s.itemFeedback, s.log),
      blacksmith(s.inventory, s.character, s.itemCreator),
      enchanter(s.inventory, s.character, s.feedback, s.random, data.enchanter) {
    services.rewards = &rewards;
    chest.rewards = &rewards;
    chestWindow = std::make_unique<ChestWindow>(services, chest);
    fortune.table = &rewards;
    fortuneWindow = std::make_unique<FortuneWindow>(services, fortune);
    midasWindow = std::make_unique<MidasWindow>(services, midas);
    shopWindow = std::make_unique<ShopWindow>(services);
    blacksmithWindow = std::make_unique<BlacksmithWindow>(services, blacksmith);
    enchanterWindow = std::make_unique<EnchanterWindow>(services, enchanter);
    energyWindow = std::make_unique<EnergyWindow>(services, clock);
    blacksmithSlots = std::make_unique<ItemSlotsWindowAdapter<BlacksmithWindow>>(*blacksmithWindow);
    enchanterSlots = std::make_unique<ItemSlotsWindowAdapter<EnchanterWindow>>(*enchanterWindow);

    // The chest's window passes it through the chest itself, which gives up a held reward first.
    chest.window = [this](const std::function<void()>&) {
        Arrive(chest.playerPassAction, [this] {
            chestWindow->OpenWindow();
            chest.playerPassAction.Opened();
        });
    };
    fortune.window = [this](const std::function<void()>&) {
        Arrive(fortune.playerPassAction, [this] {
            fortuneWindow->OpenWindow();
            fortune.playerPassAction.Opened();
        });
    };
    midas.window = [this] { Arrive(midas.visit(), [this] { midasWindow->OpenWindow(); }); };
    shop.window = [this](Shop& at) { Arrive(at.OnTargetPassed, [this, &at] { shopWindow->ShowWindow(at); }); };
    blacksmith.showWindow = [this] { Arrive(blacksmith.OnTargetPassed, [this] { blacksmithWindow->ShowWindow(); }); };
    enchanter.window = [this] { Arrive(enchanter.OnTargetPassed, [this] { enchanterWindow->ShowWindow(); }); };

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
        waiting_ = {};
        midas.DropVisit();
        for (Window* w :
             std::initializer_list<Window*>{chestWindow.get(), midasWindow.get(), shopWindow.get(),
                                            blacksmithWindow.get(), enchanterWindow.get()})
            w->Hide();
        if (!fortune.isRotating) fortuneWindow->Hide();
    });
}

std::vector<Window*> EncounterWindows::RoadWindows() const {
    return {chestWindow.get(),      fortuneWindow.get(),   midasWindow.get(),
            shopWindow.get(),       blacksmithWindow.get(), enchanterWindow.get()};
}

int EncounterWindows::roadWindowsShown() const {
    int shown = 0;
    for (const Window* w : RoadWindows()) shown += w->shown() ? 1 : 0;
    return shown;
}

void EncounterWindows::Arrive(const VisitPass& visit, std::function<void()> open) {
    waiting_ = {&visit, std::move(open)};
    OpenWaitingWindow();
}

void EncounterWindows::OpenWaitingWindow() {
    if (!waiting_.open) return;
    if (!waiting_.visit->active()) {
        waiting_ = {};  // the visit ended while it waited (the road was rebuilt)
        return;
    }
    if (energyWindow->shown() || (playerWindowOpen && playerWindowOpen())) return;
    // A window left over from a visit that has ended never stays under the new one.
    for (Window* w : RoadWindows())
        if (w->shown()) w->Hide();
    std::exchange(waiting_.open, nullptr)();
}

}  // namespace fw
