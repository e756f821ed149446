#pragma once

#include "lifecycle/Game.h"

namespace fw {

// `settings` (which of its windows show, the sound switch, the pages asked for) and
// `locationChange` (the window's phase and the black layer's opacity) and `timeScale`.
void DescribeSettingsState(const Game& game, nlohmann::json& state);

}  // namespace fw
