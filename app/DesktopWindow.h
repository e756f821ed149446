#pragma once

#include <SDL.h>

#include <filesystem>

#include "platform/DebugLog.h"
#include "platform/WindowPlacement.h"

namespace fw {

// The game's window on the desktop: the first size chosen from the screen's usable area or the
// place and size the player left it at, the game's own icon, and full screen on F11 and
// Alt+Enter. The placement is remembered in a small file beside the save when the window closes.
class DesktopWindow {
public:
    DesktopWindow(std::filesystem::path placementFile, const std::filesystem::path& art, DebugLog& log);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    SDL_Window* window() const { return window_; }
    // Follows the player's moves and sizes, and takes the full-screen keys; true when `e` was one
    // of those keys, which then goes no further.
    bool Handle(const SDL_Event& e);
    void ToggleFullScreen();

    // The file beside `save` that remembers the window: "save.db" -> "save-window.json".
    static std::filesystem::path PlacementFileFor(const std::filesystem::path& save);

    // False where the game found its save write-protected: the placement is then read but never
    // written, as nothing else of the game's is made beside such a save (root included).
    bool remember = true;

private:
    void Remember();
    bool FullScreen() const;

    std::filesystem::path placementFile_;
    DebugLog& log_;
    SDL_Window* window_ = nullptr;
    WindowRect windowed_;  // the place and size out of full screen
};

}  // namespace fw
