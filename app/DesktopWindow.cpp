#include "DesktopWindow.h"

#include "platform/FileFacts.h"

#include <SDL_image.h>

#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace fw {

namespace fs = std::filesystem;

namespace {

std::vector<WindowRect> UsableAreas() {
    std::vector<WindowRect> out;
    const int displays = SDL_GetNumVideoDisplays();
    for (int i = 0; i < displays; ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) out.push_back({r.x, r.y, r.w, r.h});
    }
    return out;
}

}  // namespace

fs::path DesktopWindow::PlacementFileFor(const fs::path& save) {
    return save.parent_path() / (save.stem().string() + "-window.json");
}

DesktopWindow::DesktopWindow(fs::path placementFile, const fs::path& art, DebugLog& log)
    : placementFile_(std::move(placementFile)), log_(log) {
    const std::vector<WindowRect> usable = UsableAreas();
    // No display to measure (a driver that reports none): three quarters of the canvas.
    WindowRect rect = usable.empty() ? WindowRect{0, 0, 540, 960} : FirstWindowRect(usable.front());
    bool fullScreen = false;
    std::error_code ec;
    if (fs::exists(placementFile_, ec)) {
        std::ifstream in(placementFile_, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        if (const auto saved = ReadWindowPlacement(text.str(), error)) {
            rect = FitToDisplays(saved->rect, usable);
            fullScreen = saved->fullScreen;
        } else {
            log_.Log("window settings " + placementFile_.string() + ": " + error + "; the window takes its first size");
        }
    }
    windowed_ = rect;
    window_ = SDL_CreateWindow("Fellwood", usable.empty() ? SDL_WINDOWPOS_UNDEFINED : rect.x,
                               usable.empty() ? SDL_WINDOWPOS_UNDEFINED : rect.y, rect.width, rect.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                   (fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!window_) return;
    SDL_SetWindowMinimumSize(window_, 180, 320);
    // The attack button's art is the game's face in the task bar, as in the menu's icon.
    if (SDL_Surface* icon = IMG_Load((art / "btn_attack.svg").c_str())) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    } else {
        log_.Log(std::string("window icon: ") + IMG_GetError());
    }
}

DesktopWindow::~DesktopWindow() {
    if (!window_) return;
    Remember();
    SDL_DestroyWindow(window_);
}

bool DesktopWindow::FullScreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void DesktopWindow::ToggleFullScreen() {
    SDL_SetWindowFullscreen(window_, FullScreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool DesktopWindow::Handle(const SDL_Event& e) {
    // The player's own moves and sizes out of full screen, as the desktop reports them (a size
    // read back from SDL may still be the full screen's just after leaving it).
    if (e.type == SDL_WINDOWEVENT && e.window.windowID == SDL_GetWindowID(window_) && !FullScreen() &&
        !(SDL_GetWindowFlags(window_) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))) {
        if (e.window.event == SDL_WINDOWEVENT_MOVED) windowed_ = {e.window.data1, e.window.data2, windowed_.width, windowed_.height};
        if (e.window.event == SDL_WINDOWEVENT_RESIZED) windowed_ = {windowed_.x, windowed_.y, e.window.data1, e.window.data2};
    }
    if (e.type != SDL_KEYDOWN || e.key.repeat) return false;
    const SDL_Keycode key = e.key.keysym.sym;
    const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
    if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
        ToggleFullScreen();
        return true;
    }
    return false;
}

void DesktopWindow::Remember() {
    // The folder's mode bits decide, not whether this user could write past them.
    if (!remember || !Writable(FolderOf(placementFile_))) return;
    const std::string text = WriteWindowPlacement({windowed_, FullScreen()});
    // Written beside and renamed into place, so a crash never leaves half a file.
    const fs::path part = placementFile_.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) {
            log_.Log("window settings " + placementFile_.string() + ": cannot be written");
            std::error_code ec;
            fs::remove(part, ec);
            return;
        }
    }
    std::error_code ec;
    fs::rename(part, placementFile_, ec);
    if (ec) log_.Log("window settings " + placementFile_.string() + ": " + ec.message());
}

}  // namespace fw
