// Frame cost of drawing the run on the software renderer, next to a frame that only clears and
// presents. Runs without a display: SDL_VIDEODRIVER=dummy is set unless told otherwise.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "lifecycle/Game.h"
#include "platform/sdl/SdlRenderer.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFramesPerAttack = 24;  // a tap every 0.4 s at 60 frames a second
constexpr int kWarmUpFrames = 180;     // three seconds: every text and picture of the run seen once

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
    void Step() {
        if (frame++ % kFramesPerAttack == 0) game.Click("Canvas/HUD/AttackButton");
        game.Frame(fw::Game::kFrame);
    }
};

// The phone screen as a surface, drawn by SDL's software renderer.
struct Screen {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    ~Screen() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

// Revisions only grow, so their sum moves whenever any label changes.
std::uint64_t LabelRevisions(const fw::Node& node) {
    std::uint64_t sum = node.labelIf() ? node.labelIf()->revision() : 0;
    for (const fw::Node* c : node.children()) sum += LabelRevisions(*c);
    return sum;
}

double Percentile(std::vector<double> samples, double q) {
    if (samples.empty()) return 0;
    auto at = samples.begin() + static_cast<std::ptrdiff_t>(q * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), at, samples.end());
    return *at;
}

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

std::vector<double> FloorSamples(SDL_Renderer* renderer, int count) {
    std::vector<double> samples;
    samples.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto t0 = Clock::now();
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        samples.push_back(Micros(Clock::now() - t0));
    }
    return samples;
}

void BM_ClearPresentFloor(benchmark::State& state) {
    Screen screen;
    if (!screen.renderer) return state.SkipWithError(SDL_GetError());
    std::vector<double> samples;
    samples.reserve(state.max_iterations);
    for (auto _ : state) {
        auto t0 = Clock::now();
        SDL_RenderClear(screen.renderer);
        SDL_RenderPresent(screen.renderer);
        auto t = Clock::now() - t0;
        state.SetIterationTime(std::chrono::duration<double>(t).count());
        samples.push_back(Micros(t));
    }
    state.counters["median_us"] = Percentile(samples, 0.5);
    state.counters["p99_us"] = Percentile(samples, 0.99);
}

void BM_DrawRunningScene(benchmark::State& state) {
    Screen screen;
    if (!screen.renderer) return state.SkipWithError(SDL_GetError());
    Run run;
    fw::SceneRenderer drawer(screen.renderer, FELLWOOD_DATA_DIR "/art", run.game.sprites, run.log);
    for (int i = 0; i < kWarmUpFrames; ++i) {
        run.Step();
        drawer.Draw(run.game.scene, run.game.camera);
        SDL_RenderPresent(screen.renderer);
    }
    const double floor = Percentile(FloorSamples(screen.renderer, 1000), 0.5);
    const fw::RenderStats warm = drawer.stats();

    std::vector<double> samples, steadySamples;
    samples.reserve(state.max_iterations);
    steadySamples.reserve(state.max_iterations);
    std::uint64_t steadyFrames = 0, steadyText = 0;
    std::uint64_t revisions = LabelRevisions(run.game.scene.canvas()) + LabelRevisions(run.game.scene.world());
    for (auto _ : state) {
        run.Step();
        const std::uint64_t now =
            LabelRevisions(run.game.scene.canvas()) + LabelRevisions(run.game.scene.world());
        const std::uint64_t textBefore = drawer.stats().textRasterised;

        auto t0 = Clock::now();
        drawer.Draw(run.game.scene, run.game.camera);
        SDL_RenderFlush(screen.renderer);
        auto t = Clock::now() - t0;

        SDL_RenderPresent(screen.renderer);
        state.SetIterationTime(std::chrono::duration<double>(t).count());
        samples.push_back(Micros(t));
        if (now == revisions) {
            ++steadyFrames;
            steadySamples.push_back(Micros(t));
            steadyText += drawer.stats().textRasterised - textBefore;
        }
        revisions = now;
    }
    const double p99 = Percentile(samples, 0.99);
    state.counters["median_us"] = Percentile(samples, 0.5);
    state.counters["p99_us"] = p99;
    state.counters["floor_us"] = floor;
    state.counters["p99_over_floor"] = floor > 0 ? p99 / floor : 0;
    // Frames in which no label changed: what the picture costs without text being made.
    state.counters["steady_p99_us"] = Percentile(steadySamples, 0.99);
    state.counters["steady_frames"] = static_cast<double>(steadyFrames);
    state.counters["text_per_steady_frame"] =
        steadyFrames ? static_cast<double>(steadyText) / static_cast<double>(steadyFrames) : 0;
    state.counters["text_rasterised"] = static_cast<double>(drawer.stats().textRasterised - warm.textRasterised);
    state.counters["sprites_rasterised"] =
        static_cast<double>(drawer.stats().spritesRasterised - warm.spritesRasterised);
}

// Twenty seconds of game time each; the frame clock is ours, not the benchmark's.
BENCHMARK(BM_ClearPresentFloor)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawRunningScene)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);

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
