// fellwood: the game in a window, or headless for automation.
#include <SDL.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "CommandLines.h"
#include "CommandPipe.h"
#include "DataFolder.h"
#include "DesktopWindow.h"
#include "FramePacing.h"
#include "GameSession.h"
#include "Options.h"
#include "Signals.h"
#include "Simulate.h"
#include "SystemAllocations.h"
#include "WindowEvents.h"
#include "lifecycle/Automation.h"
#include "lifecycle/Game.h"
#include "lifecycle/SaveHooks.h"
#include "platform/SaveFile.h"
#include "platform/SaveLock.h"
#include "platform/SqliteStore.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSound.h"
#include "platform/sdl/SdlSpriteStore.h"
#include "platform/sdl/SdlUrlOpener.h"
#include "platform/sdl/SdlSystemLanguage.h"

namespace fs = std::filesystem;
using namespace fw;

namespace {

const auto kProcessStart = std::chrono::steady_clock::now();
constexpr int kLogicalWidth = 720;
constexpr int kLogicalHeight = 1280;
constexpr float kLongestFrame = 0.1f;  // a stall longer than this is not caught up
// Commands a frame takes at most, and the time it gives them: a flood of lines never keeps the
// window from drawing and reading its events.
constexpr int kCommandsPerFrame = 1000;
constexpr double kCommandSecondsPerFrame = 0.004;

fs::path DefaultSave() {
    char* base = SDL_GetPrefPath("Fellwood", "Fellwood");
    if (!base) return "fellwood-save.db";
    fs::path p = fs::path(base) / "save.db";
    SDL_free(base);
    return p;
}

// The automation's screenshot command: the current frame of `game`, drawn by `screenshots`.
Automation::Screenshot ScreenshotOf(Game& game, Screenshots& screenshots) {
    return [&game, &screenshots](const std::string& file, std::string& error) {
        return screenshots.Write(game.scene, game.camera, file, error);
    };
}

int RunHeadless(GameSession& session, FakeClock& clock, const fs::path& data, DebugLog& log) {
    std::unique_ptr<Screenshots> screenshots;
    std::unique_ptr<Automation> automation;
    // Again for the new game when a pasted save replaces the game.
    auto takeGame = [&] {
        Game& game = session.game();
        screenshots = std::make_unique<Screenshots>(game.sprites, data / "art", log);
        automation = std::make_unique<Automation>(game, clock, ScreenshotOf(game, *screenshots));
    };
    takeGame();
    // Read in pieces rather than by getline, so a line without end never fills the memory.
    CommandLines lines;
    auto run = [&](std::string line) {
        std::cout << automation->Execute(line) << std::endl;
        if (automation->quitRequested()) return false;
        if (session.ReplaceIfAsked()) takeGame();
        // Nothing runs after quit; a reader gone away ends the game too.
        return !QuitSignal() && static_cast<bool>(std::cout);
    };
    char chunk[65536];
    while (!automation->quitRequested() && !QuitSignal() && std::cout) {
        const ssize_t n = read(0, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (lines.HasRest()) run(lines.TakeRest());
            break;
        }
        if (!lines.Feed(chunk, static_cast<std::size_t>(n), run)) break;
    }
    return 0;
}

// Shows the frame drawn. When the software renderer drew only a few parts straight onto the
// window (the only case the renderer lists parts for), only those are handed to the desktop: a
// standing hero's sway and the clouds are a tenth of the window, and the rest need not be copied
// out again ten times a second.
void Present(SDL_Renderer* renderer, SDL_Window* window, const std::vector<SDL_Rect>& parts) {
    if (parts.empty()) {
        SDL_RenderPresent(renderer);
        return;
    }
    int width = 0, height = 0;
    SDL_GetWindowSizeInPixels(window, &width, &height);
    std::array<SDL_Rect, 8> shown{};
    int count = 0;
    for (const SDL_Rect& part : parts) {
        if (count == static_cast<int>(shown.size())) break;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        SDL_RenderLogicalToWindow(renderer, static_cast<float>(part.x), static_cast<float>(part.y), &x0, &y0);
        SDL_RenderLogicalToWindow(renderer, static_cast<float>(part.x + part.w), static_cast<float>(part.y + part.h), &x1, &y1);
        // A pixel more each side: the conversion rounds, and the drawing clipped outward.
        x0 = std::max(0, x0 - 1), y0 = std::max(0, y0 - 1), x1 = std::min(width, x1 + 1), y1 = std::min(height, y1 + 1);
        if (x1 > x0 && y1 > y0) shown[static_cast<std::size_t>(count++)] = {x0, y0, x1 - x0, y1 - y0};
    }
    if (count == static_cast<int>(shown.size()) && count < static_cast<int>(parts.size())) count = 0;
    SDL_RenderFlush(renderer);
    if (count == 0 || SDL_UpdateWindowSurfaceRects(window, shown.data(), count) != 0) SDL_RenderPresent(renderer);
}

int RunWindow(GameSession& session, const Options& options, FakeClock* automationClock, const fs::path& data,
              const fs::path& saveFile, bool saveWritable, DebugLog& log) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    DesktopWindow desktop(DesktopWindow::PlacementFileFor(saveFile), data / "art", log);
    desktop.remember = saveWritable;
    SDL_Window* window = desktop.window();
    if (!window) {
        std::fprintf(stderr, "fellwood: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Renderer* renderer = [window] {
        [[maybe_unused]] SystemAllocations system;
        SDL_Renderer* made = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        return made ? made : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }();
    if (!renderer) {
        std::fprintf(stderr, "fellwood: cannot draw into the window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RenderSetLogicalSize(renderer, kLogicalWidth, kLogicalHeight);
    {
        std::unique_ptr<SceneRenderer> drawer;
        auto rescale = [&] {
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(renderer, &w, &h);
            drawer->SetOutputScale(std::min(static_cast<float>(w) / kLogicalWidth, static_cast<float>(h) / kLogicalHeight));
        };

        // A wake-up from the thread that reads commands, so a resting loop answers at once.
        const Uint32 wakeEvent = SDL_RegisterEvents(1);
        std::unique_ptr<CommandPipe> commands;
        std::unique_ptr<Automation> automation;
        std::unique_ptr<Screenshots> screenshots;
        if (automationClock)
            commands = std::make_unique<CommandPipe>([wakeEvent] {
                SDL_Event wake{};
                wake.type = wakeEvent;
                SDL_PushEvent(&wake);
            });
        // Everything that holds the game; made again for the new game when a pasted save replaces it.
        auto takeGame = [&] {
            Game& game = session.game();
            automation.reset();
            drawer = std::make_unique<SceneRenderer>(renderer, data / "art", game.sprites, log);
            drawer->SetProgressive(true);
            // A frame that changes nothing is not drawn or presented, and one that changes a little
            // draws only that: standing costs next to nothing.
            drawer->SetIncremental(true);
            // A second start reads its pictures rather than rasterising them.
            drawer->SetSpriteStore(sdl::SpriteStore::DefaultFolder());
            rescale();
            screenshots = std::make_unique<Screenshots>(game.sprites, data / "art", log);
            if (automationClock)
                automation = std::make_unique<Automation>(game, *automationClock, ScreenshotOf(game, *screenshots));
        };
        takeGame();

        // Frames are paced to the display's refresh whether or not vsync holds the present back.
        SDL_DisplayMode mode{};
        const int display = SDL_GetWindowDisplayIndex(window);
        const double refresh = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
                                   ? mode.refresh_rate
                                   : 60.0;
        SDL_RendererInfo info{};
        const bool vsync = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        auto seconds = [frequency] { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency; };

        double last = seconds();
        double nextFrame = last;
        FramePacing pacing(session.game(), refresh);
        bool running = true;
        bool first = true;
        std::string line;
        while (running) {
            // Sleep until the frame is due; a click, a key or a command wakes a resting loop early.
            bool stirred = false;
            SDL_Event e;
            const double wait = nextFrame - seconds();
            auto nextEvent = [&e](int ms) { return (ms > 0 ? SDL_WaitEventTimeout(&e, ms) : SDL_PollEvent(&e)) != 0; };
            bool have = nextEvent(wait > 0.001 ? static_cast<int>(std::ceil(wait * 1000)) : 0);
            for (; have; have = nextEvent(0)) {
                if (e.type == SDL_QUIT || e.type == SDL_APP_TERMINATING) running = false;
                HandleLifecycleEvent(session.game(), e);
                if (desktop.Handle(e)) continue;  // F11 or Alt+Enter: full screen, not a game key
                if (e.type == wakeEvent) stirred = true;
                if (HandleInputEvent(session.game(), e)) stirred = true;
                if (e.type == SDL_WINDOWEVENT) {
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) rescale();
                    stirred = true;  // shown again, resized or uncovered: draw it now
                    drawer->RedrawAll();
                }
            }
            if (QuitSignal()) running = false;
            if (!running) break;
            const double frameStart = seconds();
            if (frameStart < nextFrame && !(pacing.resting() && stirred)) continue;

            // Commands, a bounded number a frame; nothing runs after quit, and the end of input
            // ends the game without an answer of its own.
            for (int n = 0; automation && running && n < kCommandsPerFrame && !commands->Backlogged(); ++n) {
                if (n > 0 && seconds() - frameStart > kCommandSecondsPerFrame) break;
                const CommandPipe::Next next = commands->Pop(line);
                if (next == CommandPipe::Next::Waiting) break;
                if (next == CommandPipe::Next::Ended) {
                    running = false;
                    break;
                }
                commands->Answer(automation->Execute(line));
                if (automation->quitRequested()) running = false;
                else if (session.ReplaceIfAsked()) takeGame();
                stirred = true;
            }
            if (!running) break;

            const double now = seconds();
            session.game().Frame(std::min(static_cast<float>(now - last), kLongestFrame));
            last = now;
            if (session.ReplaceIfAsked()) takeGame();
            Game& game = session.game();
            const bool drawn = drawer->Draw(game.scene, game.camera);
            const double drawEnd = seconds();
            if (drawn || first) Present(renderer, window, drawer->ChangedParts());

            nextFrame = pacing.AfterFrame(game, frameStart, seconds(), stirred);
            // What the renderer can make ahead waits for the frame to be shown. A present held to
            // the display's refresh has already waited out the rest of the frame, and the next one
            // starts at once: its time to spare is then the period less the frame's own work.
            const double left = nextFrame - seconds();
            drawer->UseSpareTime(game.scene, vsync ? std::max(left, 1.0 / refresh - (drawEnd - frameStart)) : left);
            if (first) {
                first = false;
                if (options.firstFrameOnly) {
                    auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart);
                    // The wall clock too, so a caller can count from before the process was even
                    // loaded (the dynamic linker's work comes before any clock of ours starts).
                    const auto wall = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch());
                    std::printf("first frame after %.1f ms (wall clock %.6f s)\n", ms.count(), wall.count());
                    running = false;
                }
            }
        }
        // Every answer given is delivered, unless nobody reads them any more.
        if (commands) commands->Flush(std::chrono::milliseconds(QuitSignal() ? 200 : 2000));
    }
    SDL_DestroyRenderer(renderer);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    bool help = false;
    auto options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error, help);
    if (!options) {
        std::fprintf(help ? stdout : stderr, "%s%s", help ? "" : "fellwood: ", error.c_str());
        if (!help) std::fputc('\n', stderr);
        return help ? 0 : 2;
    }
    fs::path data = options->data;
    if (data.empty()) {
        std::string where;
        const auto found = FindDataFolder(ThisExecutable(), where);
        if (!found) {
            std::fprintf(stderr, "fellwood: %s\n", where.c_str());
            return 1;
        }
        data = *found;
    }

    if (options->simulateDays) {
        // No window, no sound, no SDL: the rules alone, as fast as they run. Past a file size
        // limit the table's write fails, and says so, instead of killing the run.
        signal(SIGXFSZ, SIG_IGN);
        try {
            return RunSimulation(*options, LoadSceneData(data / "scene.json"), data);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "fellwood: %s\n", e.what());
            return 1;
        }
    }
    if (options->headless) {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // Our own handlers, so a closed terminal (SIGHUP) ends the game as SIGTERM does, headless too.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    InstallQuitSignals();
    // Audio starts with the sound player, which plays silently when there is no device.
    if ([] {
            [[maybe_unused]] SystemAllocations system;
            return SDL_Init(SDL_INIT_VIDEO);
        }() != 0) {
        std::fprintf(stderr, "fellwood: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }

    // With no display SDL falls back to drawing nowhere; a player would see a game that never shows.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!options->headless && (driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        std::fprintf(stderr, "fellwood: there is no display to open a window on (set DISPLAY, or run with --headless)\n");
        SDL_Quit();
        return 1;
    }

    int status = 0;
    try {
        StderrLog log;
        SceneData scene = LoadSceneData(data / "scene.json");
        std::uint32_t seed = options->seed ? *options->seed : std::random_device{}();
        SeededRandom random(seed);
        SystemClock systemClock;
        bool fakeTime = options->headless || options->automation || options->clock;
        FakeClock fakeClock(options->clock ? *options->clock : systemClock.NowUtcSeconds());
        DeviceClock& clock = fakeTime ? static_cast<DeviceClock&>(fakeClock) : systemClock;
        const fs::path saveFile = options->save ? fs::path(*options->save) : DefaultSave();
        // One game per save, taken before the file is even looked at: a second game must not
        // judge, set aside or restore the file another is writing.
        SaveLock lock(saveFile);
        // Only the game writes in its own data folder, so whatever is there is a save of ours.
        OpenedSave save = [&] {
            try {
                return OpenSaveFile(saveFile, systemClock.NowUtcSeconds(), log, !options->save);
            } catch (...) {
                lock.Release();
                throw;
            }
        }();
        SqliteStore& store = *save.store;
        if (!store.readOnlyReason().empty())
            std::fprintf(stderr, "fellwood: save file %s: %s; progress will not be kept\n", saveFile.c_str(),
                         store.readOnlyReason().c_str());
        SilentSoundPlayer silent;
        std::unique_ptr<SdlSoundPlayer> sdlSound;
        if (!options->headless && !options->mute) sdlSound = std::make_unique<SdlSoundPlayer>(data / "sounds", log);
        SoundPlayer& sound = sdlSound ? static_cast<SoundPlayer&>(*sdlSound) : silent;

        FileTextResources files(data);
        ResourceTextFiles resources(files);
        sdl::SdlSystemLanguage systemLanguage;

        // Scripted runs only note the pages a click asks for; a player's window opens them.
        sdl::SdlUrlOpener browser(log);
        sdl::SdlClipboard clipboard(log);
        auto makeGame = [&](bool first) {
            auto made = std::make_unique<Game>(scene, Platform{random, clock, store, sound, log, resources, systemLanguage});
            Game& game = *made;
            game.developerKeys = options->developer;
            game.adsService->failLoads = options->noAds;
            // --mute silences this session only; the settings switch keeps the player's own choice.
            game.soundSwitch.muted = options->mute;
            if (!options->headless && !options->automation) game.windowSettings->urlOpener = &browser;
            // Headless runs copy and paste within the process; a window uses the desktop's clipboard.
            if (!options->headless) game.saveCarrier->clipboard = &clipboard;
            game.Start();
            // A pasted game brings its own language.
            if (first && options->language) game.managerTranslation.SetLanguage(*options->language);
            if (first && !save.keptAs.empty()) ShowDamagedSaveNotice(game, save.keptAs, save.restoredFromBackup);
            if (!store.readOnlyReason().empty()) ShowReadOnlySaveNotice(game);
            // The copy a damaged file falls back to: taken only from a save that has just loaded.
            // A save that cannot be written gets no backup either: nothing of ours is made beside it.
            if (game.initialization->restored() && store.readOnlyReason().empty()) WriteBackup(saveFile, log);
            // And again during play, from a save that passes SQLite's quick check.
            if (store.readOnlyReason().empty()) game.initialization->onBackupDue = [&] { WriteBackup(saveFile, log); };
            // In a window the disk's sync must not hold up a frame; headless runs stay in step with
            // their script (a save asked for has landed when the answer comes).
            if (!options->headless) game.initialization->WriteInBackground();
            return made;
        };
        GameSession session(makeGame, store, store.readOnlyReason(), saveFile, log);
        status = options->headless ? RunHeadless(session, fakeClock, data, log)
                                   : RunWindow(session, *options, options->automation ? &fakeClock : nullptr, data, saveFile,
                                               store.readOnlyReason().empty(), log);
        // Closing the window, the automation's quit, the end of its input and a termination
        // signal all end here.
        session.game().initialization->Save();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fellwood: %s\n", e.what());
        status = 1;
    }
    SDL_Quit();
    return status;
}
