/*
 * Copies the live state of the settings and travel windows into the caller's JSON, replacing the
 * three keys it sets and leaving any others as they were.
 */
#include "lifecycle/SettingsState.h"

namespace fw {

void DescribeSettingsState(const Game& game, nlohmann::json& state) {
    const SettingsWindow& s = *game.windowSettings;
    state["settings"] = {
        {"shown", s.window->shown()},           {"languagesShown", s.windowLanguages->shown()},
        {"aboutShown", s.windowAbout->shown()}, {"soundOn", game.soundSwitch.on},
        {"muted", game.soundSwitch.muted},      {"urlsOpened", game.urlsAsked.opened}};
    state["locationChange"] = game.windowLocationChange->Describe();
    state["timeScale"] = game.scheduler.timeScale();
}

}  // namespace fw
