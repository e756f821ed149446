#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace fw {

class Game;

// The save's side of the game's wiring, kept together: the player's notices about the save, the
// automation words that drive pause and focus, and the save's fields of the automation state.

// Tells the player, in the save window, that the store refused a save.
void WireSaveNotices(Game& game);
// The notice shown when the save file had to be set aside at start ("" for none); `restored` when
// a backup copy took its place.
void ShowDamagedSaveNotice(Game& game, const std::string& keptAs, bool restored);

// Tells the player that the save file cannot be written, so progress will not be kept.
void ShowReadOnlySaveNotice(Game& game);

// `pause`, `resume`, `focus lost`, `focus gained`; nothing for any other word.
std::optional<std::string> ExecuteLifecycleCommand(Game& game, std::string_view word, std::string_view arg);

// {"started", "paused", "savesWritten", "savesFailed", "error", "notice"}
nlohmann::json DescribeSave(const Game& game);

}  // namespace fw
