// fellwood in a browser tab: the same game on a canvas, its save in the browser's IndexedDB.
//
// The page (index.html) holds the save's lock, mounts the save folder and reads it back from
// IndexedDB before main runs, and passes its address's query as the command line
// (?seed=1&language=ja is --seed 1 --language ja). Everything runs on the page's one thread:
// saves are written between frames (SQLite writes to memory; IndexedDB takes the copy
// asynchronously), and the frame is the browser's animation frame.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "FramePacing.h"
#include "GameSession.h"
#include "Options.h"
#include "WindowEvents.h"
#include "lifecycle/Automation.h"
#include "lifecycle/Game.h"
#include "lifecycle/Initialization.h"
#include "lifecycle/SaveHooks.h"
#include "platform/SaveFile.h"
#include "platform/SqliteStore.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSound.h"
#include "platform/sdl/SdlSystemLanguage.h"
#include "platform/sdl/SdlUrlOpener.h"
#include "platform/web/BrowserClipboard.h"
#include "platform/web/IndexedDbSync.h"
#include "platform/web/SyncedStore.h"

namespace fs = std::filesystem;
using namespace fw;

namespace {

constexpr int kLogicalWidth = 720;
constexpr int kLogicalHeight = 1280;
constexpr float kLongestFrame = 0.1f;  // a stall longer than this (a hidden tab) is not caught up
const char* const kSaveFolder = "/save";
const char* const kDataFolder = "/data";

// Tells the page something it shows outside the canvas (a refused start, the end of the game).
EM_JS(void, ShowPageMessage, (const char* text), {
    if (Module.onGameMessage) Module.onGameMessage(UTF8ToString(text));
});
EM_JS(void, MarkFrame, (int frames, double frameMs), {
    if (Module.onGameFrame) Module.onGameFrame(frames, frameMs);
});
// The page is hidden (another tab, the phone's home screen) or closed: the frame loop stops
// until it shows again, so the game saves and pauses at once, as an app sent to the background.
EM_JS(void, WatchPageVisibility, (), {
    var hidden = false;
    var report = function(nowHidden) {
        if (nowHidden === hidden) return;
        hidden = nowHidden;
        Module.ccall("WebPageVisibility", null, [ "number" ], [ hidden ? 1 : 0 ]);
    };
    document.addEventListener("visibilitychange", function() { report(document.visibilityState === "hidden"); });
    window.addEventListener("pagehide", function() { report(true); });
    window.addEventListener("pageshow", function() { report(document.visibilityState === "hidden"); });
});

// The CJK faces are most of the download, and most players never need them: they are fetched
// (from fonts/ beside the page) the first time a frame would show CJK text, and written where the
// text code opens them. A face that does not come leaves that text to the Latin face.
EM_JS(void, FetchFonts, (const char* list), {
    var paths = UTF8ToString(list).split(";").filter(function(p) { return p.length > 0; });
    var left = paths.length;
    var arrived = function() { Module.ccall("WebFontsArrived", null, [], []); };
    if (left === 0) { arrived(); return; }
    paths.forEach(function(path) {
        var url = "fonts/" + path.split("/").pop();
        fetch(url)
            .then(function(r) {
                if (!r.ok) throw new Error("HTTP " + r.status);
                return r.arrayBuffer();
            })
            .then(function(bytes) {
                FS.mkdirTree(path.substring(0, path.lastIndexOf("/")));
                FS.writeFile(path, new Uint8Array(bytes));
            })
            .catch(function(e) { console.warn("fellwood: the font " + url + " did not load: " + e); })
            .finally(function() { if (--left === 0) arrived(); });
    });
});

// The browser's window in CSS pixels and its density: the canvas fills the window and the game
// letterboxes itself inside it.
void WindowSize(int& w, int& h) {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    w = std::max(1, static_cast<int>(cssW));
    h = std::max(1, static_cast<int>(cssH));
}

struct WebGame {
    Options options;
    fs::path data = kDataFolder;
    StderrLog log;
    SceneData scene;
    std::unique_ptr<SeededRandom> random;
    SystemClock systemClock;
    std::unique_ptr<FakeClock> fakeClock;
    fs::path saveFile;
    OpenedSave save;
    web::IndexedDbSync sync{kSaveFolder};
    std::unique_ptr<web::SyncedStore> store;
    SilentSoundPlayer silent;
    std::unique_ptr<SdlSoundPlayer> sdlSound;
    std::unique_ptr<FileTextResources> files;
    std::unique_ptr<ResourceTextFiles> resources;
    sdl::SdlSystemLanguage systemLanguage;
    std::unique_ptr<sdl::SdlUrlOpener> browser;
    web::BrowserClipboard clipboard;
    std::unique_ptr<GameSession> session;
    Game* game = nullptr;  // the session's, made anew when a pasted save replaces it

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SceneRenderer> drawer;
    std::unique_ptr<Screenshots> screenshots;
    std::unique_ptr<Automation> automation;
    std::unique_ptr<FramePacing> pacing;

    enum class Fonts { Absent, Loading, Ready } cjkFonts = Fonts::Absent;
    double last = 0;
    double nextFrame = 0;
    bool ended = false;
    int frames = 0;
    std::string answer;
};

std::unique_ptr<WebGame> app;

double Seconds() { return emscripten_get_now() / 1000.0; }

void Rescale(WebGame& g) {
    int w = 0, h = 0;
    WindowSize(w, h);
    SDL_SetWindowSize(g.window, w, h);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(g.renderer, &outW, &outH);
    g.drawer->SetOutputScale(std::min(static_cast<float>(outW) / kLogicalWidth, static_cast<float>(outH) / kLogicalHeight));
}

void End(WebGame& g, const char* message) {
    if (g.ended) return;
    g.ended = true;
    g.game->initialization->Save();
    emscripten_cancel_main_loop();
    ShowPageMessage(message);
}

// A frame would show CJK text: the interface is in a CJK language, or the language list (each
// language named in itself) is open.
bool ShowsCjk(const Game& game) {
    const std::string& code = game.managerTranslation.currentLanguage().code;
    return code == "ja" || code == "zh" || code == "ko" || game.windowSettings->windowLanguages->shown();
}

// Everything that holds the game, made for the session's game (again when a pasted save replaces it).
void TakeGame(WebGame& g) {
    g.game = &g.session->game();
    Game& game = *g.game;
    g.automation.reset();
    // Every picture is rasterised whole at once: there is no worker thread to make it meanwhile.
    g.drawer = std::make_unique<SceneRenderer>(g.renderer, g.data / "art", game.sprites, g.log);
    Rescale(g);
    if (g.options.headless || g.options.automation) {
        g.screenshots = std::make_unique<Screenshots>(game.sprites, g.data / "art", g.log);
        g.automation = std::make_unique<Automation>(game, *g.fakeClock, [&g](const std::string& file, std::string& error) {
            return g.screenshots->Write(g.game->scene, g.game->camera, file, error);
        });
    }
}

void Frame() {
    WebGame& g = *app;
    if (g.ended) return;
    const double frameStart = Seconds();
    bool stirred = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        HandleLifecycleEvent(*g.game, e);
        if (HandleInputEvent(*g.game, e)) stirred = true;
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Rescale(g);
            stirred = true;
        }
    }
    // Resting, a frame comes ten times a second; the animation frames between are let go by.
    if (frameStart < g.nextFrame && !(g.pacing->resting() && stirred)) return;
    const double now = Seconds();
    // Without real time (?headless) only the automation moves the game; the canvas still shows it.
    if (!g.options.headless) g.game->Frame(std::min(static_cast<float>(now - g.last), kLongestFrame));
    g.last = now;
    if (g.session->ReplaceIfAsked()) TakeGame(g);
    if (g.cjkFonts != WebGame::Fonts::Ready && ShowsCjk(*g.game)) {
        if (g.cjkFonts == WebGame::Fonts::Absent) FetchFonts(FELLWOOD_WEB_LAZY_FONTS);
        g.cjkFonts = WebGame::Fonts::Loading;
        // The last frame stays up until the faces are here, rather than text in empty boxes.
        g.nextFrame = g.pacing->AfterFrame(*g.game, frameStart, Seconds(), stirred);
        return;
    }
    g.drawer->Draw(g.game->scene, g.game->camera);
    SDL_RenderPresent(g.renderer);
    g.nextFrame = g.pacing->AfterFrame(*g.game, frameStart, Seconds(), stirred);
    MarkFrame(++g.frames, (Seconds() - frameStart) * 1000.0);
    // What the renderer makes ahead waits until the frame is handed to the page.
    g.drawer->UseSpareTime(g.game->scene, g.nextFrame - Seconds());
}

// The query of the page's address as the game's command line; a refused one is said on the page.
std::optional<Options> PageOptions(int argc, char** argv) {
    std::string error;
    bool help = false;
    auto options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error, help);
    if (options && (options->simulateDays || !options->data.empty())) {
        error = "--simulate and --data are for the desktop build";
        options.reset();
    }
    if (!options) ShowPageMessage(("fellwood: " + error).c_str());
    return options;
}

int Start(WebGame& g) {
    g.scene = LoadSceneData(g.data / "scene.json");
    g.random = std::make_unique<SeededRandom>(g.options.seed ? *g.options.seed : std::random_device{}());
    const bool fakeTime = g.options.headless || g.options.automation || g.options.clock;
    g.fakeClock = std::make_unique<FakeClock>(g.options.clock ? *g.options.clock : g.systemClock.NowUtcSeconds());
    DeviceClock& clock = fakeTime ? static_cast<DeviceClock&>(*g.fakeClock) : g.systemClock;

    g.saveFile = g.options.save ? fs::path(*g.options.save) : fs::path(kSaveFolder) / "save.db";
    g.save = OpenSaveFile(g.saveFile, g.systemClock.NowUtcSeconds(), g.log, !g.options.save);
    g.store = std::make_unique<web::SyncedStore>(*g.save.store, g.sync);
    if (!g.options.headless && !g.options.mute) g.sdlSound = std::make_unique<SdlSoundPlayer>(g.data / "sounds", g.log);
    SoundPlayer& sound = g.sdlSound ? static_cast<SoundPlayer&>(*g.sdlSound) : g.silent;
    g.files = std::make_unique<FileTextResources>(g.data);
    g.resources = std::make_unique<ResourceTextFiles>(*g.files);

    g.browser = std::make_unique<sdl::SdlUrlOpener>(g.log);
    g.clipboard.question = [&g] { return g.game->texts.Text(InterfaceTexts::Line::PasteSave); };
    // Kept by the session past this function: it holds only what lives as long as the page.
    auto makeGame = [&g, clockUsed = &clock, soundUsed = &sound](bool first) {
        auto made = std::make_unique<Game>(
            g.scene, Platform{*g.random, *clockUsed, *g.store, *soundUsed, g.log, *g.resources, g.systemLanguage});
        Game& game = *made;
        game.developerKeys = g.options.developer;
        game.adsService->failLoads = g.options.noAds;
        game.soundSwitch.muted = g.options.mute;
        if (!g.options.headless && !g.options.automation) game.windowSettings->urlOpener = g.browser.get();
        // The automation copies and pastes within the page; a player, through the browser.
        if (!g.options.headless && !g.options.automation) game.saveCarrier->clipboard = &g.clipboard;
        game.Start();
        // A pasted game brings its own language.
        if (first && g.options.language) game.managerTranslation.SetLanguage(*g.options.language);
        if (first && !g.save.keptAs.empty()) ShowDamagedSaveNotice(game, g.save.keptAs, g.save.restoredFromBackup);
        if (!g.save.store->readOnlyReason().empty()) ShowReadOnlySaveNotice(game);
        if (game.initialization->restored()) WriteBackup(g.saveFile, g.log);
        return made;
    };
    // IndexedDB refusing the copy is the browser's full disk: said once, and play goes on.
    g.sync.onFailed = [&g](const std::string& error) {
        if (g.game && g.game->initialization->onSaveFailed) g.game->initialization->onSaveFailed(error);
    };
    g.session = std::make_unique<GameSession>(makeGame, *g.store, g.save.store->readOnlyReason(), g.saveFile, g.log);
    g.game = &g.session->game();

    int w = 0, h = 0;
    WindowSize(w, h);
    g.window = SDL_CreateWindow("Fellwood", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!g.window) throw std::runtime_error(std::string("cannot open the canvas: ") + SDL_GetError());
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    g.renderer = SDL_CreateRenderer(g.window, -1, SDL_RENDERER_ACCELERATED);
    if (!g.renderer) g.renderer = SDL_CreateRenderer(g.window, -1, SDL_RENDERER_SOFTWARE);
    if (!g.renderer) throw std::runtime_error(std::string("cannot draw on the canvas: ") + SDL_GetError());
    SDL_RenderSetLogicalSize(g.renderer, kLogicalWidth, kLogicalHeight);
    TakeGame(g);
    g.pacing = std::make_unique<FramePacing>(*g.game, 60.0);
    g.last = g.nextFrame = Seconds();
    WatchPageVisibility();
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}

}  // namespace

// The automation's entry on the page (Module.fellwoodCommand): one command line in, its one
// answer line out, the same words as --headless.
extern "C" EMSCRIPTEN_KEEPALIVE const char* WebCommand(const char* line) {
    if (!app || !app->game) return "error: the game has not started";
    WebGame& g = *app;
    if (!g.automation) return "error: the page was opened without ?automation or ?headless";
    if (g.ended) return "error: the game has ended";
    g.answer = g.automation->Execute(line ? line : "");
    if (g.automation->quitRequested())
        End(g, "The game has ended.");
    else if (g.session->ReplaceIfAsked())
        TakeGame(g);
    return g.answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE void WebPageVisibility(int hidden) {
    if (!app || !app->game || app->ended) return;
    app->game->initialization->OnApplicationPause(hidden != 0);
    // Time spent hidden is the pause's to apply, not a long frame's.
    app->last = Seconds();
}

extern "C" EMSCRIPTEN_KEEPALIVE void WebFontsArrived() {
    if (app) app->cjkFonts = WebGame::Fonts::Ready;
}

// The saves IndexedDB has taken and refused, for the page and its tests.
extern "C" EMSCRIPTEN_KEEPALIVE const char* WebStoreStatus() {
    static std::string status;
    if (!app) return "{}";
    const web::IndexedDbSync& s = app->sync;
    SDL_RendererInfo info{};
    const char* renderer = app->renderer && SDL_GetRendererInfo(app->renderer, &info) == 0 ? info.name : "";
    nlohmann::json j{{"synced", s.landed()},  {"syncFailed", s.failed()}, {"syncing", s.busy()},
                     {"error", s.lastError()}, {"renderer", renderer}};
    status = j.dump();
    return status.c_str();
}

int main(int argc, char** argv) {
    auto options = PageOptions(argc, argv);
    if (!options) return 2;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        ShowPageMessage((std::string("fellwood: cannot start SDL: ") + SDL_GetError()).c_str());
        return 1;
    }
    app = std::make_unique<WebGame>();
    app->options = *options;
    try {
        return Start(*app);
    } catch (const std::exception& e) {
        ShowPageMessage((std::string("fellwood: ") + e.what()).c_str());
        return 1;
    }
}
