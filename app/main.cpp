// fellwood: the game in a window, or headless for automation.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Options.h"
#include "Simulate.h"
#include "lifecycle/Automation.h"
#include "lifecycle/Game.h"
#include "platform/SqliteStore.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSound.h"
#include "platform/sdl/SdlSystemLanguage.h"

namespace fs = std::filesystem;
using namespace fw;

namespace {

const auto kProcessStart = std::chrono::steady_clock::now();
constexpr int kLogicalWidth = 720;
constexpr int kLogicalHeight = 1280;
constexpr float kLongestFrame = 0.1f;  // a stall longer than this is not caught up

fs::path DefaultSave() {
    char* base = SDL_GetPrefPath("Fellwood", "Fellwood");
    if (!base) return "fellwood-save.db";
    fs::path p = fs::path(base) / "save.db";
    SDL_free(base);
    return p;
}

const char* KeyName(SDL_Keycode key) {
    static const char* const digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    if (key >= SDLK_0 && key <= SDLK_9) return digits[key - SDLK_0];
    if (key == SDLK_SPACE) return "space";
    if (key == SDLK_ESCAPE) return "escape";
    if (key == SDLK_RETURN) return "return";
    return nullptr;
}

// Lines from standard input, read on their own thread and handed to the main loop, so the window
// keeps drawing while a script thinks.
class CommandQueue {
public:
    CommandQueue() {
        std::thread([this] {
            std::string line;
            while (std::getline(std::cin, line)) Push(line);
            Push("quit");
        }).detach();
    }
    bool Pop(std::string& line) {
        std::lock_guard lock(mutex_);
        if (lines_.empty()) return false;
        line = std::move(lines_.front());
        lines_.erase(lines_.begin());
        return true;
    }

private:
    void Push(std::string line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
    }
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

// The automation's screenshot command: the current frame of `game`, drawn by `screenshots`.
Automation::Screenshot ScreenshotOf(Game& game, Screenshots& screenshots) {
    return [&game, &screenshots](const std::string& file, std::string& error) {
        return screenshots.Write(game.scene, game.camera, file, error);
    };
}

int RunHeadless(Game& game, FakeClock& clock, const fs::path& data, DebugLog& log) {
    Screenshots screenshots(game.sprites, data / "art", log);
    Automation automation(game, clock, ScreenshotOf(game, screenshots));
    std::string line;
    while (!automation.quitRequested() && std::getline(std::cin, line)) {
        std::cout << automation.Execute(line) << std::endl;
    }
    return 0;
}

int RunWindow(Game& game, const Options& options, FakeClock* automationClock, const fs::path& data, DebugLog& log) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* window = SDL_CreateWindow("Fellwood", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          kLogicalWidth * 3 / 4, kLogicalHeight * 3 / 4,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "fellwood: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "fellwood: cannot draw into the window: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        return 1;
    }
    SDL_RenderSetLogicalSize(renderer, kLogicalWidth, kLogicalHeight);
    {
        SceneRenderer scene(renderer, data / "art", game.sprites, log);
        scene.SetProgressive(true);
        auto rescale = [&] {
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(renderer, &w, &h);
            scene.SetOutputScale(std::min(static_cast<float>(w) / kLogicalWidth, static_cast<float>(h) / kLogicalHeight));
        };
        rescale();

        std::unique_ptr<CommandQueue> commands;
        std::unique_ptr<Automation> automation;
        Screenshots screenshots(game.sprites, data / "art", log);
        if (automationClock) {
            commands = std::make_unique<CommandQueue>();
            automation = std::make_unique<Automation>(game, *automationClock, ScreenshotOf(game, screenshots));
        }

        Uint64 last = SDL_GetPerformanceCounter();
        bool running = true;
        bool first = true;
        std::string line;
        while (running) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                if (e.type == SDL_QUIT) running = false;
                if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT)
                    game.Tap({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                if (e.type == SDL_KEYDOWN && !e.key.repeat)
                    if (const char* name = KeyName(e.key.keysym.sym)) game.KeyDown(name);
                if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) rescale();
            }
            while (automation && commands->Pop(line)) {
                std::cout << automation->Execute(line) << std::endl;
                if (automation->quitRequested()) running = false;
            }
            Uint64 now = SDL_GetPerformanceCounter();
            float dt = static_cast<float>(static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency()));
            last = now;
            game.Frame(std::min(dt, kLongestFrame));
            scene.Draw(game.scene, game.camera);
            SDL_RenderPresent(renderer);
            if (first) {
                first = false;
                if (options.firstFrameOnly) {
                    auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart);
                    std::printf("first frame after %.1f ms\n", ms.count());
                    running = false;
                }
            }
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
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
    const fs::path data = options->data.empty() ? fs::path(FELLWOOD_DATA_DIR) : fs::path(options->data);

    if (options->simulateDays) {
        // No window, no sound, no SDL: the rules alone, as fast as they run.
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
    // Audio starts with the sound player, which plays silently when there is no device.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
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
        SqliteStore store(options->save ? fs::path(*options->save) : DefaultSave());
        SilentSoundPlayer silent;
        std::unique_ptr<SdlSoundPlayer> sdlSound;
        if (!options->headless && !options->mute) sdlSound = std::make_unique<SdlSoundPlayer>(data / "sounds", log);
        SoundPlayer& sound = sdlSound ? static_cast<SoundPlayer&>(*sdlSound) : silent;

        FileTextResources files(data);
        ResourceTextFiles resources(files);
        sdl::SdlSystemLanguage systemLanguage;

        Game game(scene, Platform{random, clock, store, sound, log, resources, systemLanguage});
        game.developerKeys = options->developer;
        game.adsService->failLoads = options->noAds;
        game.Start();
        if (options->language) game.managerTranslation.SetLanguage(*options->language);
        status = options->headless ? RunHeadless(game, fakeClock, data, log)
                                   : RunWindow(game, *options, options->automation ? &fakeClock : nullptr, data, log);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fellwood: %s\n", e.what());
        status = 1;
    }
    SDL_Quit();
    return status;
}
