#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/DebugLog.h"
#include "platform/Node.h"
#include "platform/Sprites.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;

namespace fw {

// How much work the renderer did since it was made: the expensive steps, counted so a frame that
// should only copy textures can be shown to do nothing else.
struct RenderStats {
    std::uint64_t textRasterised = 0;
    // Of those, the texts made ahead in spare time (hidden labels, see UseSpareTime).
    std::uint64_t textMadeAhead = 0;
    std::uint64_t spritesRasterised = 0;
    // Turned copies made (software renderer), and of those the ones made ahead in spare time.
    std::uint64_t turnsMade = 0;
    std::uint64_t turnsMadeAhead = 0;
};

// Draws a Scene through a Camera onto an SDL_Renderer whose logical size is camera.viewport.
// World pictures go first, ordered by layer, then the canvas in tree order. Text and pictures are
// rasterised once and kept as textures; a frame in steady state only copies them.
class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, std::filesystem::path artDir, const SpriteCatalog& sprites, DebugLog& log);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears, draws the world then the canvas. Does not present. Returns whether a frame was
    // drawn that should be presented.
    bool Draw(const Scene& scene, const Camera& camera);
    // Work that need not hold a frame back, done in the time the frame leaves before the next one
    // is due: texts and pictures not shown yet made ready (see SetProgressive), a font a changing
    // text asked for opened. Call after presenting what Draw drew, with the same scene and the
    // seconds left before the next frame (the renderer takes a few milliseconds at most); nothing
    // is done without time left, and what is left waits for a later frame.
    void UseSpareTime(const Scene& scene, double seconds);
    // Device pixels per logical pixel; call when the window's size or density changes. Text and
    // pictures rasterise again lazily at the new size.
    void SetOutputScale(float devicePixelsPerLogicalPixel);
    const RenderStats& stats() const;
    // Texts and pictures not shown yet may still need making in spare time (progressive): true
    // unless the spare time after the last frame drawn looked and found every one made. A label
    // changed since the last look is only found at the next one, so "not readying" is only as
    // fresh as that frame.
    bool readying() const;
    // Draws only what changed since the last frame: the frame is kept in a texture of its own,
    // the parts of it that changed are drawn again and the whole is copied to the screen (or, on
    // SDL's software renderer, whose screen keeps its pixels, the parts are drawn on the screen
    // itself), and when nothing changed Draw draws nothing and says so (the caller then presents
    // nothing).
    // Off by default: every Draw then draws the whole frame.
    void SetIncremental(bool on);
    // The screen lost what it showed (uncovered, resized): the next Draw draws everything.
    void RedrawAll();
    // Where the last Draw changed the screen, in the renderer's logical pixels, when it drew only
    // parts of it straight onto the screen (SDL's software renderer); empty when it drew the whole
    // screen or nothing. A window need show only these.
    const std::vector<SDL_Rect>& ChangedParts() const;
    // Keeps rasterised pictures in `folder` between starts (see SpriteStore); empty: none kept.
    void SetSpriteStore(const std::filesystem::path& folder);
    // Large pictures first show from a quick small raster while the full one is made on a worker
    // thread (for a window, so start-up and a location's first frame are not held up). Off by
    // default: every frame is then drawn at full quality at once.
    void SetProgressive(bool on);
    // The surface a renderer made with SDL_CreateSoftwareRenderer draws into: told it, the
    // renderer blends see-through pictures onto it with a quicker loop of its own, to the same
    // bytes. A renderer on a window finds the window's surface itself.
    void SetScreen(SDL_Surface* screen);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Draws frames of a scene with the software renderer into a camera.viewport-sized surface and
// writes them as PNGs. Needs no display. Keeps its textures from one picture to the next, so a
// script that takes many screenshots rasterises its art once.
class Screenshots {
public:
    Screenshots(const SpriteCatalog& sprites, std::filesystem::path artDir, DebugLog& log);
    ~Screenshots();
    Screenshots(const Screenshots&) = delete;
    Screenshots& operator=(const Screenshots&) = delete;
    // Returns false with a message on failure.
    bool Write(const Scene& scene, const Camera& camera, const std::filesystem::path& png, std::string& error);

private:
    const SpriteCatalog& sprites_;
    std::filesystem::path artDir_;
    DebugLog& log_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> drawer_;
};

// Writes `surface` as a PNG at `png`: encoded whole, written to a new file in the same folder with
// every write and the close checked, then moved into place. On failure returns false with a
// message, and nothing is left at `png` or beside it.
bool WritePng(SDL_Surface* surface, const std::filesystem::path& png, std::string& error);

// One screenshot, made from scratch.
bool WriteScreenshot(const Scene& scene, const Camera& camera, const SpriteCatalog& sprites,
                     const std::filesystem::path& artDir, const std::filesystem::path& png, DebugLog& log,
                     std::string& error);

}  // namespace fw
