// What a frame of the game costs on SDL's software renderer at 720x1280, case by case, each
// against a floor measured in the same process: a clear, one opaque full-screen copy and a
// present, which is what any frame that changes every pixel must at least cost. Runs without a
// display: SDL_VIDEODRIVER=dummy is set unless told otherwise.
//
// Cases: the run with no window (the road's windows closed as they open, as a player passes
// them), a road window standing open (the first chest, wheel or Midas the road brings), the
// inventory open, the settings open, the frame each window first shows in, and the first frame
// of the game. What the renderer makes ahead after a frame is shown (UseSpareTime) is left out of
// the frame's time and timed apart (spare_median_us, spare_p99_us).
#include <SDL.h>
#include <unistd.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "lifecycle/Game.h"
#include "platform/sdl/SdlRenderer.h"
#include "ui/encounters/EncounterWindows.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFramesPerAttack = 24;  // a tap every 0.4 s at 60 frames a second
constexpr int kWarmUpFrames = 180;     // three seconds: every text and picture of the run seen once
constexpr int kFloorFrames = 600;
constexpr double kBudgetMs = 1000.0 / 60.0;

// The buttons a player presses to pass each road window, and to dismiss the welcome back.
constexpr std::array kPassButtons{
    "Canvas/ChestWindow/Board/Close",   "Canvas/FortuneWindow/Board/Close", "Canvas/MidasWindow/Board/Close",
    "Canvas/ShopWindow/Board/Skip",     "Canvas/BlacksmithWindow/Board/Skip",
    "Canvas/EnchanterWindow/Board/Skip", "Canvas/WelcomeBack/Dismiss",
};
constexpr std::array kRoadWindows{"Canvas/ChestWindow", "Canvas/FortuneWindow", "Canvas/MidasWindow"};

bool Shown(const fw::Game& game, const char* path) {
    const fw::Node* n = game.scene.Find(path);
    return n && n->activeInHierarchy();
}

// The run on quiet doubles, tapping attack on a steady beat.
struct Run {
    fw::SceneData data = fw::LoadSceneData(FELLWOOD_DATA_DIR "/scene.json");
    fw::SeededRandom random{20240601};
    fw::FakeClock clock{1'700'000'000};
    fw::MemoryStore store;
    fw::SilentSoundPlayer sound;
    fw::StderrLog log;
    fw::FileTextResources files{FELLWOOD_DATA_DIR};
    fw::ResourceTextFiles resources{files};
    fw::FixedSystemLanguage language;
    fw::Game game{data, fw::Platform{random, clock, store, sound, log, resources, language}};
    int frame = 0;

    Run() { game.Start(); }
    void Step(bool tap = true) {
        if (tap && frame % kFramesPerAttack == 0) game.Click("Canvas/HUD/AttackButton");
        ++frame;
        game.Frame(fw::Game::kFrame);
    }
    // A player who passes every road window the moment it opens.
    void PassWindows() {
        for (const char* button : kPassButtons)
            if (Shown(game, button)) game.Click(button);
    }
    bool RoadWindowShown() const {
        return std::any_of(kRoadWindows.begin(), kRoadWindows.end(), [this](const char* w) { return Shown(game, w); });
    }
};

// The phone screen as a surface, drawn by SDL's software renderer, and the floor's opaque picture.
struct Screen {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    SDL_Texture* opaque = nullptr;
    Screen() {
        if (!renderer) return;
        opaque = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 720, 1280);
        if (!opaque) return;
        std::vector<Uint32> pixels(720 * 1280);
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xff000000u | static_cast<Uint32>(i * 2654435761u >> 8);
        SDL_UpdateTexture(opaque, nullptr, pixels.data(), 720 * 4);
        SDL_SetTextureBlendMode(opaque, SDL_BLENDMODE_NONE);
    }
    ~Screen() {
        if (opaque) SDL_DestroyTexture(opaque);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

double Percentile(std::vector<double> samples, double q) {
    if (samples.empty()) return 0;
    auto at = samples.begin() + static_cast<std::ptrdiff_t>(q * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), at, samples.end());
    return *at;
}

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// The floor: a frame that changes every pixel as cheaply as SDL can.
std::vector<double> FloorSamples(const Screen& screen, int count) {
    std::vector<double> samples;
    samples.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto t0 = Clock::now();
        SDL_RenderClear(screen.renderer);
        SDL_RenderCopy(screen.renderer, screen.opaque, nullptr, nullptr);
        SDL_RenderPresent(screen.renderer);
        samples.push_back(Micros(Clock::now() - t0));
    }
    return samples;
}

// One drawn frame, timed from the start of drawing to the end of the present (or to the
// renderer's answer that nothing changed, when it presents nothing).
double TimedFrame(fw::SceneRenderer& drawer, const Screen& screen, const fw::Game& game, bool& presented) {
    auto t0 = Clock::now();
    presented = drawer.Draw(game.scene, game.camera);
    if (presented) SDL_RenderPresent(screen.renderer);
    return Micros(Clock::now() - t0);
}

// What the renderer makes ahead after a frame is shown, in the time left of a frame at the
// display's pace that took `frameUs`; timed on its own.
double SpareTime(fw::SceneRenderer& drawer, const fw::Game& game, double frameUs) {
    auto t0 = Clock::now();
    drawer.UseSpareTime(game.scene, (kBudgetMs * 1000 - frameUs) / 1e6);
    return Micros(Clock::now() - t0);
}

void Report(benchmark::State& state, const std::vector<double>& samples, const std::vector<double>& floor,
            int presented) {
    const double median = Percentile(samples, 0.5), p99 = Percentile(samples, 0.99);
    const double floorMedian = Percentile(floor, 0.5), floorP99 = Percentile(floor, 0.99);
    state.counters["median_us"] = median;
    state.counters["p99_us"] = p99;
    state.counters["floor_median_us"] = floorMedian;
    state.counters["floor_p99_us"] = floorP99;
    state.counters["median_x_floor"] = floorMedian > 0 ? median / floorMedian : 0;
    state.counters["p99_x_floor"] = floorP99 > 0 ? p99 / floorP99 : 0;
    state.counters["presented"] = presented;
}

// The spare time used after the timed frames: it holds no frame back, but it is time the
// machine spends all the same.
void ReportSpare(benchmark::State& state, const std::vector<double>& spare) {
    state.counters["spare_median_us"] = Percentile(spare, 0.5);
    state.counters["spare_p99_us"] = Percentile(spare, 0.99);
    state.counters["spare_max_us"] = spare.empty() ? 0 : *std::max_element(spare.begin(), spare.end());
}

// The timed loop shared by the cases that hold one scene: `before` runs ahead of each frame and
// may say the case no longer holds (false), which fails the case.
template <class Before>
void Frames(benchmark::State& state, Run& run, fw::SceneRenderer& drawer, const Screen& screen, Before before) {
    const std::vector<double> floor = FloorSamples(screen, kFloorFrames);
    std::vector<double> samples, spare;
    samples.reserve(state.max_iterations);
    spare.reserve(state.max_iterations);
    int presented = 0;
    for (auto _ : state) {
        if (!before()) return state.SkipWithError("the scene the case measures went away");
        bool shown = false;
        const double t = TimedFrame(drawer, screen, run.game, shown);
        presented += shown ? 1 : 0;
        state.SetIterationTime(t / 1e6);
        samples.push_back(t);
        spare.push_back(SpareTime(drawer, run.game, t));
    }
    Report(state, samples, floor, presented);
    ReportSpare(state, spare);
}

struct Case {
    Screen screen;
    Run run;
    fw::SceneRenderer drawer{screen.renderer, FELLWOOD_DATA_DIR "/art", run.game.sprites, run.log};
    Case() {  // as the window draws
        drawer.SetProgressive(true);
        drawer.SetIncremental(true);
        drawer.SetScreen(screen.surface);
    }
    // Frames at the display's pace, as a player sees them, so the worker has the time it has
    // in the game to prepare pictures.
    void WarmUp(int frames, bool passWindows) {
        constexpr auto kPeriod = std::chrono::microseconds(16667);
        auto due = Clock::now();
        for (int i = 0; i < frames; ++i) {
            due += kPeriod;
            std::this_thread::sleep_until(due);
            run.Step();
            if (passWindows) run.PassWindows();
            Frame(due + kPeriod);
        }
    }
    // A frame drawn and shown, then the time left before the next is due (`next`) given to the
    // renderer.
    void Frame(Clock::time_point next) {
        if (drawer.Draw(run.game.scene, run.game.camera)) SDL_RenderPresent(screen.renderer);
        drawer.UseSpareTime(run.game.scene, std::chrono::duration<double>(next - Clock::now()).count());
    }
};

void BM_Floor(benchmark::State& state) {
    Screen screen;
    if (!screen.opaque) return state.SkipWithError(SDL_GetError());
    std::vector<double> samples;
    samples.reserve(state.max_iterations);
    for (auto _ : state) {
        const double t = FloorSamples(screen, 1)[0];
        state.SetIterationTime(t / 1e6);
        samples.push_back(t);
    }
    state.counters["median_us"] = Percentile(samples, 0.5);
    state.counters["p99_us"] = Percentile(samples, 0.99);
}

void BM_RunNoWindow(benchmark::State& state) {
    Case c;
    if (!c.screen.opaque) return state.SkipWithError(SDL_GetError());
    c.WarmUp(kWarmUpFrames, true);
    int windowFrames = 0;
    Frames(state, c.run, c.drawer, c.screen, [&] {
        c.run.Step();
        c.run.PassWindows();
        windowFrames += c.run.RoadWindowShown() ? 1 : 0;
        return true;
    });
    state.counters["frames_with_window"] = windowFrames;
}

void BM_RoadWindowOpen(benchmark::State& state) {
    Case c;
    if (!c.screen.opaque) return state.SkipWithError(SDL_GetError());
    // The road's first chest, wheel or Midas, left open; the welcome back is dismissed.
    for (int i = 0; i < 60 * 120 && !c.run.RoadWindowShown(); ++i) {
        c.run.Step();
        if (Shown(c.run.game, "Canvas/WelcomeBack/Dismiss")) c.run.game.Click("Canvas/WelcomeBack/Dismiss");
        c.Frame(Clock::now() + std::chrono::microseconds(16667));
    }
    if (!c.run.RoadWindowShown()) return state.SkipWithError("the road brought no window in two minutes");
    for (std::size_t w = 0; w < kRoadWindows.size(); ++w)
        if (Shown(c.run.game, kRoadWindows[w])) state.SetLabel(kRoadWindows[w] + 7);
    c.WarmUp(kWarmUpFrames, false);
    Frames(state, c.run, c.drawer, c.screen, [&] {
        c.run.Step(false);
        return c.run.RoadWindowShown();
    });
}

// A window opened by its HUD button over the run, then left standing.
void ButtonWindowOpen(benchmark::State& state, const char* button, const char* window) {
    Case c;
    if (!c.screen.opaque) return state.SkipWithError(SDL_GetError());
    c.WarmUp(kWarmUpFrames, true);
    c.run.game.Click(button);
    c.WarmUp(kWarmUpFrames, true);
    if (!Shown(c.run.game, window)) return state.SkipWithError("the window did not open");
    Frames(state, c.run, c.drawer, c.screen, [&] {
        c.run.Step(false);
        c.run.PassWindows();
        return Shown(c.run.game, window);
    });
}
void BM_InventoryOpen(benchmark::State& state) {
    ButtonWindowOpen(state, "Canvas/HUD/BagButton", "Canvas/Inventory");
}
void BM_SettingsOpen(benchmark::State& state) {
    ButtonWindowOpen(state, "Canvas/HUD/SettingsButton", "Canvas/Settings");
}

// Each window in turn over the run: the frame it first shows in, timed, then a second of it
// open, closed by Escape, and a second of the run before the next. Every iteration is a fresh
// game, so every window shows for the first time in it. With `store`, pictures are kept in that
// folder as the game keeps them in the user's cache (and large prepared ones read back from it
// when first shown).
void FirstShow(benchmark::State& state, const std::filesystem::path& store) {
    struct Opening {
        const char* counter;
        const char* window;
        void (*open)(fw::Game&);
    };
    static const Opening kOpenings[] = {
        {"chest_ms", "Canvas/ChestWindow", [](fw::Game& g) { g.encounters->chest.OnPlayerAchieved([] {}); }},
        {"wheel_ms", "Canvas/FortuneWindow", [](fw::Game& g) { g.encounters->fortune.OnPlayerAchieved([] {}); }},
        {"midas_ms", "Canvas/MidasWindow", [](fw::Game& g) { g.encounters->midas.OnPlayerAchieved([] {}); }},
        {"shop_ms", "Canvas/ShopWindow", [](fw::Game& g) { g.encounters->shop.OnPlayerAchieved([] {}); }},
        {"blacksmith_ms", "Canvas/BlacksmithWindow",
         [](fw::Game& g) { g.encounters->blacksmith.OnPlayerAchieved([] {}); }},
        {"enchanter_ms", "Canvas/EnchanterWindow", [](fw::Game& g) { g.encounters->enchanter.OnPlayerAchieved([] {}); }},
        {"energy_ms", "Canvas/EnergyWindow", [](fw::Game& g) { g.Click("Canvas/HUD/CurrencyBar/Energy/Open"); }},
        {"inventory_ms", "Canvas/Inventory", [](fw::Game& g) { g.Click("Canvas/HUD/BagButton"); }},
        {"settings_ms", "Canvas/Settings", [](fw::Game& g) { g.Click("Canvas/HUD/SettingsButton"); }},
        {"location_ms", "Canvas/LocationChange", [](fw::Game& g) { g.Click("Canvas/HUD/LocationButton"); }},
    };
    std::vector<std::vector<double>> firsts(std::size(kOpenings));
    std::vector<double> all;
    int over = 0, shows = 0;
    for (auto _ : state) {
        Case c;
        if (!c.screen.opaque) return state.SkipWithError(SDL_GetError());
        if (!store.empty()) c.drawer.SetSpriteStore(store);
        c.WarmUp(kWarmUpFrames, true);
        double worst = 0;
        for (std::size_t k = 0; k < std::size(kOpenings); ++k) {
            const Opening& o = kOpenings[k];
            o.open(c.run.game);
            c.run.Step(false);
            if (!Shown(c.run.game, o.window)) return state.SkipWithError(o.window);
            bool presented = false;
            const double t = TimedFrame(c.drawer, c.screen, c.run.game, presented) / 1000;
            SpareTime(c.drawer, c.run.game, t * 1000);
            firsts[k].push_back(t);
            if (t > kBudgetMs && std::getenv("BENCH_SAY_LONG_FRAMES"))
                std::fprintf(stderr, "%s: its first frame took %.1f ms\n", o.window, t);
            all.push_back(t);
            worst = std::max(worst, t);
            ++shows;
            over += t > kBudgetMs ? 1 : 0;
            for (int i = 0; i < 60; ++i) {
                c.run.Step(false);
                double f = TimedFrame(c.drawer, c.screen, c.run.game, presented) / 1000;
                SpareTime(c.drawer, c.run.game, f * 1000);
                over += f > kBudgetMs ? 1 : 0;
                worst = std::max(worst, f);
                if (f > kBudgetMs && std::getenv("BENCH_SAY_LONG_FRAMES"))
                    std::fprintf(stderr, "%s: frame %d after it showed took %.1f ms\n", o.window, i + 1, f);
            }
            c.run.game.KeyDown("escape");
            if (k + 1 == std::size(kOpenings)) break;
            for (int i = 0; i < 60 && c.run.game.scene.Find(o.window)->activeInHierarchy(); ++i) {
                c.run.game.KeyDown("escape");
                c.WarmUp(1, true);
            }
            c.WarmUp(60, true);
        }
        state.SetIterationTime(worst / 1000);
    }
    for (std::size_t k = 0; k < std::size(kOpenings); ++k)
        state.counters[kOpenings[k].counter] = Percentile(firsts[k], 0.5);
    state.counters["first_show_max_ms"] = all.empty() ? 0 : *std::max_element(all.begin(), all.end());
    state.counters["frames_over_16ms"] = over;
    state.counters["windows_shown"] = shows;
}

void BM_FirstShow(benchmark::State& state) { FirstShow(state, {}); }

// The same as the game plays it, with its folder of kept pictures: the first game fills it, the
// second reads from it.
void BM_FirstShowWithKeptPictures(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("fellwood-bench-shows-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    FirstShow(state, folder);
    std::filesystem::remove_all(folder);
}

// The first frame of a new game, as the window draws it (large pictures follow on the worker).
void BM_FirstFrameOfGame(benchmark::State& state) {
    std::vector<double> samples;
    for (auto _ : state) {
        Case c;
        if (!c.screen.opaque) return state.SkipWithError(SDL_GetError());
        c.run.Step(false);
        bool presented = false;
        const double t = TimedFrame(c.drawer, c.screen, c.run.game, presented);
        state.SetIterationTime(t / 1e6);
        samples.push_back(t / 1000);
    }
    state.counters["median_ms"] = Percentile(samples, 0.5);
    state.counters["max_ms"] = *std::max_element(samples.begin(), samples.end());
}

// The same on a second start: the pictures the first start rasterised are read from the kept
// ones in a folder of our own, as the game reads them from the user's cache folder.
void BM_FirstFrameOfSecondStart(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("fellwood-bench-sprites-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    {
        Case first;
        first.drawer.SetSpriteStore(folder);
        first.WarmUp(60, true);  // the first start: its pictures rasterised and kept
    }
    std::vector<double> samples;
    for (auto _ : state) {
        Case c;
        if (!c.screen.opaque) return state.SkipWithError(SDL_GetError());
        c.drawer.SetSpriteStore(folder);
        c.run.Step(false);
        bool presented = false;
        const double t = TimedFrame(c.drawer, c.screen, c.run.game, presented);
        state.SetIterationTime(t / 1e6);
        samples.push_back(t / 1000);
    }
    std::filesystem::remove_all(folder);
    state.counters["median_ms"] = Percentile(samples, 0.5);
    state.counters["max_ms"] = *std::max_element(samples.begin(), samples.end());
}

// Twenty seconds of game time each; the frame clock is ours, not the benchmark's.
BENCHMARK(BM_Floor)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunNoWindow)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoadWindowOpen)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InventoryOpen)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SettingsOpen)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstShow)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstShowWithKeptPictures)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFrameOfGame)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFrameOfSecondStart)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
