// The Game's side of the settings and location-change windows.
#include "lifecycle/Game.h"

namespace fw {

void Game::MakeSettingsWindows(const SceneData& data) {
    windowSettings = std::make_unique<SettingsWindow>(
        SettingsWindow::Services{scene, sprites, windows, audio, managerTranslation, texts, soundSwitch,
                                     canvasGame->hud},
        data.settings);
    // Until the program hands over the system browser, pages are only noted (tests, headless runs).
    windowSettings->urlOpener = &urlsAsked;
    saveCarrier = std::make_unique<SaveCarrier>(*this);
    windowSettings->onCopySave = [this] { saveCarrier->Copy(); };
    windowSettings->onPasteSave = [this] { saveCarrier->Paste(); };
    windowLocationChange = std::make_unique<LocationChangeWindow>(
        LocationChangeWindow::Services{scene, sprites, windows, scheduler, audio, texts, platform.log,
                                           *run->spawner, canvasGame->hud},
        data.locationChange);
    // The chest, the wheel and Midas pass their target when they close; a switch behind them would
    // let that close pass a target of the new road, so the location window waits for them.
    if (encounters)
        for (const Window* w : {static_cast<const Window*>(encounters->chestWindow.get()),
                                static_cast<const Window*>(encounters->fortuneWindow.get()),
                                static_cast<const Window*>(encounters->midasWindow.get())})
            windowLocationChange->blockedWhile.push_back([w] { return w->shown(); });
    if (encounters) {
        // An encounter reached under the player's own window waits for it, and the switch waits too.
        windowLocationChange->blockedWhile.push_back([this] { return encounters->windowWaiting(); });
        encounters->playerWindowOpen = [this] {
            return (inventoryWindow && inventoryWindow->shown()) || windowSettings->window->shown() ||
                   windowSettings->windowLanguages->shown() || windowSettings->windowAbout->shown() ||
                   saveCarrier->window->shown();
        };
    }
    // Both buttons lie under the inventory window when it is open.
    if (inventoryWindow) {
        inventoryWindow->CoverHudButton(*windowSettings->openButton);
        inventoryWindow->CoverHudButton(*windowLocationChange->openButton);
    }
}

}  // namespace fw
