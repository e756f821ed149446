// The Game's side of the overlays, the windows' shortcuts and the advertising service.
#include "lifecycle/Game.h"

namespace fw {

void Game::MakeInterface(const SceneData& data) {
    notifications =
        std::make_unique<Notifications>(scene, sprites, audio, texts, windows, data.notifications);
    welcomeBack = std::make_unique<WelcomeBackWindow>(scene, sprites, windows, texts, data.welcomeBack);
    managerTime.welcomeBack = welcomeBack.get();
    welcomeBack->craftMakes = [this](int slot) {
        const int id = alchemy->craftSlot(slot).rewardResourceId;
        return WelcomeBackWindow::Made{dataResources.IconOf(id), dataResources.NameOf(id)};
    };
    // The same take as the alchemy page's buttons, for every ready slot at once.
    welcomeBack->collectCrafts = [this] {
        bool took = false;
        for (int slot = 0; slot < GameClock::kCraftSlots; ++slot) took = alchemy->TakeResult(slot) || took;
        if (took && inventoryWindow && inventoryWindow->shown()) inventoryWindow->RefreshShownWindows();
    };
    adsService = std::make_unique<SimulatedAds>(scene, sprites, data.ads);
    // The video covers everything and lets nothing through; Escape closes it as its button does.
    windows.Add(adsService->screen, true, [this] { adsService->OnCloseClicked(); });
    texts.adCloseQuestion = adsService->questionLabel;
    texts.adKeepWatching = adsService->keepLabel;
    texts.adCloseConfirm = adsService->closeLabel;
    windows.KeepInFront(adsService->screen);
    ads = std::make_unique<RewardedVideos>(*adsService, data.adUnits);
    welcomeBack->noVideos = [this] { return ads->NoVideos(); };
    MakeInventoryWindow();
    encounters = std::make_unique<EncounterWindows>(
        EncounterServices{scene, sprites, windows, texts, audio, character, inventory, dataItemCreator, nullptr, *ads,
                          *this, *this, scheduler, platform.random, platform.log,
                          [this] {
                              if (inventoryWindow->shown()) inventoryWindow->RefreshShownWindows();
                          },
                          [this] {
                              if (inventoryWindow->shown()) inventoryWindow->OnCloseInventoryClicked();
                          }},
        EncounterWindows::Data{data.chestRewards, data.enchanter, data.midas, dataResources}, *run, managerTime);
    inventoryWindow->window_BlackSmith = encounters->blacksmithSlots.get();
    encounters->energyWindow->openPage = [this](int page) {
        inventoryWindow->OnOpenInventoryClicked();
        inventoryWindow->OnBagButtonClicked(page);
    };
    inventoryWindow->window_Enchanter = encounters->enchanterSlots.get();
    // The energy window open while its video loads offers it from that moment.
    ads->onLoaded = [this] {
        if (encounters->energyWindow->shown()) encounters->energyWindow->UpdateWindow();
    };
    MakeSettingsWindows(data);
    KeepHudClear();
}

void Game::HoldTimeForVideo() {
    // The welcome back holds it too: play resumes with the tap that dismisses it.
    const bool video = adsService->showing() || (welcomeBack && welcomeBack->shown());
    if (video && timeScaleBeforeVideo_ < 0) {
        timeScaleBeforeVideo_ = scheduler.timeScale();
        scheduler.SetTimeScale(0);
    } else if (!video && timeScaleBeforeVideo_ >= 0) {
        scheduler.SetTimeScale(timeScaleBeforeVideo_);
        timeScaleBeforeVideo_ = -1;
    }
}

void Game::ShowErrorNotEnough(Shortage what) {
    ++notEnoughShown;
    if (notifications) notifications->error.ShowErrorNotEnough(what);
}

void Game::ShowLevelUpAnimation() {
    ++levelUpsShown;
    if (!notifications) return;
    notifications->levelUp.SetLevel(character.Level);
    notifications->levelUp.ShowAnimation();
}

void Game::ShowDropNotification(SpriteId icon, const std::string& name) {
    ++dropsShown;
    if (notifications) notifications->drop.ShowDropNotification(icon, name);
    if (inventoryWindow) inventoryWindow->MarkNew();
}

void Game::ShowErrorInventoryIsFull() {
    ++inventoryFullShown;
    if (notifications) notifications->error.ShowErrorInventoryIsFull();
}

void Game::DesktopKey(std::string_view key) {
    if (key == "escape") {
        windows.CloseTopmost();
    } else if (key == "space") {
        // Exactly what a tap on the attack button does, so not while a modal window covers it.
        if (Node* attack = canvasGame->attackButton; attack && windows.Reachable(*attack))
            attack->button().Click();
    }
}

}  // namespace fw
