#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "lifecycle/Game.h"

namespace fw {

// The one game of the process, made anew when the player replaces it with a pasted save. The game
// before is saved and copied beside the save (`save.db.replaced-YYYYMMDD-HHMMSS`) first, the
// pasted game's records go into the store in one transaction, and a new game starts from the
// store exactly as at a start: whatever failed on the way leaves the running game as it was.
class GameSession {
public:
    // Makes and starts a game on the store (`first`: the process's start, not a replacement).
    using Make = std::function<std::unique_ptr<Game>(bool first)>;

    // `readOnly`: why the save cannot be written (empty when it can).
    GameSession(Make make, KeyValueStore& store, std::string readOnly, std::filesystem::path saveFile, DebugLog& log);

    Game& game() { return *game_; }
    // After every command and frame: when the player has answered Replace, replaces the game.
    // True when a new game runs; whatever held the old one (renderer, automation) must take it.
    bool ReplaceIfAsked();

private:
    Make make_;
    KeyValueStore& store_;
    std::string readOnly_;
    std::filesystem::path saveFile_;
    DebugLog& log_;
    std::unique_ptr<Game> game_;
};

}  // namespace fw
