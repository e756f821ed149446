#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/sdl/SdlComposeCache.h"
#include "platform/sdl/SdlDirtyArea.h"
#include "platform/sdl/SdlFadeCache.h"
#include "platform/sdl/SdlScreenBlend.h"
#include "platform/sdl/SdlSpriteCache.h"
#include "platform/sdl/SdlSpriteStore.h"
#include "platform/sdl/SdlTextCache.h"
#include "platform/sdl/SdlTurnCache.h"

namespace fw {

namespace {
constexpr SDL_Color kClear{0x14, 0x26, 0x1a, 255};  // the forest floor at dusk
constexpr std::uint64_t kForgetEveryFrames = 60;
constexpr std::uint64_t kPrepareEveryFrames = 300;
constexpr long long kMostPreparedPixels = 1 << 20;  // a window's board (620x860) and less
constexpr double kReadySecondsPerFrame = 0.002;     // spare time a frame gives what is not shown yet
constexpr std::uint64_t kReadyLookEveryFrames = 15;  // once all is ready, how often to look again

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

int DevicePixels(float logical, float scale) {
    return std::max(1, static_cast<int>(std::ceil(std::fabs(logical) * scale - 1e-3f)));
}
}  // namespace

// One copy the frame makes, recorded before anything is drawn so that two frames can be told
// apart: which node and widget it comes from, and everything that decides its pixels.
struct DrawCommand {
    const Node* node = nullptr;
    bool label = false;
    SDL_Texture* texture = nullptr;
    std::uint64_t version = 0;  // the raster's generation or the label's revision
    SDL_Rect src{};
    bool wholeSource = false;  // labels copy their whole texture
    SDL_FRect dst{};
    SDL_FPoint centre{};
    float degrees = 0;
    bool flip = false;
    bool turned = false;  // drawn with a rotation or a mirror
    bool fill = false;    // a picture of one colour, drawn as a filled rectangle of r, g, b, a
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    // The picture's solid and blended parts, drawn apart where it is copied one to one.
    std::shared_ptr<const std::vector<sdl::CoverPatch>> patches;
    SDL_Rect box{};  // logical pixels it may touch, rounded outward

    // Drawn as the picture is, without tint or fade.
    bool Unmodulated() const { return a == 255 && r == 255 && g == 255 && b == 255; }
    // Copied one to one onto whole pixels: neither stretched nor placed between pixels.
    bool OneToOne() const {
        return static_cast<float>(src.w) == dst.w && static_cast<float>(src.h) == dst.h && dst.x == std::floor(dst.x) &&
               dst.y == std::floor(dst.y);
    }
    // Whether SDL's software renderer stretches the copy: cut by a clip, a stretched copy is
    // sampled a pixel apart from the same copy drawn whole.
    bool Stretched(float scale) const {
        return !fill && !turned && degrees == 0 &&
               (src.w != static_cast<int>(dst.w * scale) || src.h != static_cast<int>(dst.h * scale));
    }
    bool SameNode(const DrawCommand& o) const { return node == o.node && label == o.label; }
    bool SamePixels(const DrawCommand& o) const {
        return texture == o.texture && version == o.version && wholeSource == o.wholeSource &&
               (wholeSource || (src.x == o.src.x && src.y == o.src.y && src.w == o.src.w && src.h == o.src.h)) &&
               dst.x == o.dst.x && dst.y == o.dst.y && dst.w == o.dst.w && dst.h == o.dst.h &&
               centre.x == o.centre.x && centre.y == o.centre.y && degrees == o.degrees && flip == o.flip &&
               turned == o.turned && fill == o.fill && r == o.r && g == o.g && b == o.b && a == o.a && blend == o.blend;
    }
};

struct SceneRenderer::Impl {
    Impl(SDL_Renderer* r, std::filesystem::path artDir, const SpriteCatalog& catalog, DebugLog& log)
        : renderer(r), sprites(r, std::move(artDir), catalog, log, stats), text(r, log, stats), turns(r, stats), fades(r), composes(r), blend(r) {
        items.reserve(256);
        commands.reserve(512);
        previous.reserve(512);
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(r, &info) == 0) {
            software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
            targets = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
        }
        sprites.SetSoftware(software);
        turns.SetScreenBlend(&blend);
        fades.SetScreenBlend(&blend);
        // The kept frame takes the screen's own format, so copying it out is a plain copy: a
        // window's surface, or for a renderer on a surface the RGBA of our screenshots and art.
        if (SDL_Window* window = SDL_RenderGetWindow(r)) {
            if (const Uint32 own = SDL_GetWindowPixelFormat(window); own != SDL_PIXELFORMAT_UNKNOWN) format = own;
        }
    }
    ~Impl() {
        if (frameTexture) SDL_DestroyTexture(frameTexture);
        for (const Veil& v : veils) SDL_DestroyTexture(v.texture);
    }

    // A world node waiting to be drawn; the sequence keeps tree order among equal layers.
    struct Item {
        int layer;
        std::uint32_t sequence;
        const Node* node;
        Vec3 position;
    };

    void CollectWorld(const Node& parent, Vec3 at, std::uint32_t& sequence);
    void RecordCanvas(const Node& parent, Vec2 at);
    void RecordImage(const Node& node, const Image& image, Vec2 point, Vec2 size);
    void RecordLabel(const Node& node, const Label& label, Vec2 point, Align align);
    void ComposeOverParent(const Node& node, const sdl::SpriteCache::Raster& raster, DrawCommand& c);
    bool OffScreen(const SDL_FRect& r, Vec2 pivot, float rotation) const;
    void ClipToScreen(SDL_Rect& src, SDL_FRect& dst) const;
    void Push(DrawCommand c);
    void Execute(const DrawCommand& c);
    bool DrawVeil(const DrawCommand& c);
    bool DrawByCover(const DrawCommand& c);
    bool DrawFaded(const DrawCommand& c);
    bool BlendOntoScreen(const DrawCommand& c);
    bool SolidPicturesCover(const SDL_Rect& area) const;
    bool PartsCheaper() const;
    void HoldStretchedWhole();
    bool FindChanges();
    bool EnsureFrameTexture();
    void DrawInto(const SDL_Rect* part);
    void PrepareHidden(const Node& parent, float unit, bool own);
    void WishTurns(const Node& node, const Image& image, const sdl::SpriteCache::Raster& raster, const SDL_FRect& dst,
                   Vec2 pivot);
    bool MakeTurnsAhead(Uint64 until);
    bool PrepareLabels(const Node& parent, Uint64 until);
    void MakeReady(const Scene& scene, Uint64 until);

    SDL_Renderer* renderer;
    RenderStats stats;
    sdl::SpriteCache sprites;
    sdl::TextCache text;
    sdl::TurnCache turns;
    // A picture shown standing that will turn (a tree walking in, its chips), and the whole
    // degrees it will turn through: its turned copies are made in spare time.
    struct TurnWish {
        SDL_Texture* texture;
        std::uint64_t version;
        SDL_Rect src;
        SDL_FRect dst;
        SDL_FPoint centre;
        bool flip;
        int from, to;
        bool SamePicture(const TurnWish& o) const {
            return texture == o.texture && version == o.version && src.w == o.src.w && src.h == o.src.h &&
                   dst.w == o.dst.w && dst.h == o.dst.h && centre.x == o.centre.x && centre.y == o.centre.y &&
                   flip == o.flip && from == o.from && to == o.to;
        }
    };
    std::vector<TurnWish> turnWishes;  // this frame's
    // Pictures whose copies were made ahead once: not again, so copies unused for long are let go
    // as ever while the picture stands.
    std::vector<TurnWish> turnedAhead;
    sdl::FadeCache fades;
    sdl::ComposeCache composes;
    sdl::ScreenBlend blend;
    bool software = false;
    bool targets = false;
    Uint32 format = SDL_PIXELFORMAT_RGBA32;
    float scale = 1;
    std::uint64_t frame = 0;
    Vec2 viewport{720, 1280};
    std::vector<Item> items;

    // Drawing only what changed: the frame is kept in a texture of its own, the parts that
    // changed are drawn again into it, and it is copied to the screen whole.
    bool incremental = false;
    bool progressive = false;
    bool readying = true;  // texts or pictures not shown are still to be made ready
    std::uint64_t readyLook = 0;  // the frame whose look last found nothing left to make
    bool spareWanted = false;     // the last frame drawn leaves its spare time to what is not shown yet
    bool hiddenDue = false;       // hidden pictures are to be handed to the worker in spare time
    float worldUnit = 1;          // the last frame's camera: pixels to a world unit
    bool redrawAll = true;        // the kept frame (or the screen) no longer shows `previous`
    bool frameCurrent = false;    // frameTexture holds what `previous` draws
    SDL_Texture* frameTexture = nullptr;
    int frameW = 0, frameH = 0;
    std::vector<DrawCommand> commands, previous;
    sdl::DirtyArea dirty;
    const SDL_Rect* clip = nullptr;  // the part DrawInto draws, if only a part
    std::vector<SDL_Rect> changedParts;  // drawn straight onto the screen by the last Draw
    mutable std::vector<SDL_Rect> scratchRects;
    mutable std::vector<std::pair<int, int>> scratchSpans;

    // A strip of one colour, without an alpha channel, for the see-through fills (see DrawVeil).
    struct Veil {
        Uint8 r, g, b;
        SDL_Texture* texture;
    };
    static constexpr int kVeilRows = 64;
    static constexpr std::size_t kMostVeils = 4;
    std::vector<Veil> veils;
};

void SceneRenderer::Impl::CollectWorld(const Node& parent, Vec3 at, std::uint32_t& sequence) {
    for (const Node* child : parent.children()) {
        if (!child->activeSelf()) continue;
        Vec3 p = at + child->localPosition;
        if (child->imageIf() || child->labelIf()) items.push_back({child->layer, sequence++, child, p});
        CollectWorld(*child, p, sequence);
    }
}

void SceneRenderer::Impl::RecordCanvas(const Node& parent, Vec2 at) {
    for (const Node* child : parent.children()) {
        if (!child->activeSelf()) continue;
        Vec2 p{at.x + child->localPosition.x, at.y + child->localPosition.y};
        if (const Image* image = child->imageIf())
            RecordImage(*child, *image, p, {image->size.x * child->scale, image->size.y * child->scale});
        if (const Label* label = child->labelIf()) RecordLabel(*child, *label, p, label->align);
        RecordCanvas(*child, p);
    }
}

// A conservative test: a rotated picture may reach as far as its diagonal from the pivot.
bool SceneRenderer::Impl::OffScreen(const SDL_FRect& r, Vec2 pivot, float rotation) const {
    float left = r.x, top = r.y, right = r.x + r.w, bottom = r.y + r.h;
    if (rotation != 0) {
        float cx = r.x + pivot.x, cy = r.y + pivot.y, reach = r.w + r.h;
        left = cx - reach, right = cx + reach, top = cy - reach, bottom = cy + reach;
    }
    return right < 0 || bottom < 0 || left > viewport.x || top > viewport.y;
}

void SceneRenderer::Impl::Push(DrawCommand c) {
    float left = c.dst.x, top = c.dst.y, right = c.dst.x + c.dst.w, bottom = c.dst.y + c.dst.h;
    if (c.degrees != 0) {
        // However it turns, the picture stays within its farthest corner's distance of the pivot.
        const float cx = c.dst.x + c.centre.x, cy = c.dst.y + c.centre.y;
        const float across = std::max(c.centre.x, c.dst.w - c.centre.x), down = std::max(c.centre.y, c.dst.h - c.centre.y);
        const float reach = std::sqrt(across * across + down * down);
        left = cx - reach, right = cx + reach, top = cy - reach, bottom = cy + reach;
    }
    // A pixel of slack each side: linear filtering and the turned copies' rims reach that far.
    const int x0 = static_cast<int>(std::floor(left)) - 2, y0 = static_cast<int>(std::floor(top)) - 2;
    const int x1 = static_cast<int>(std::ceil(right)) + 2, y1 = static_cast<int>(std::ceil(bottom)) + 2;
    c.box = {x0, y0, x1 - x0, y1 - y0};
    commands.push_back(c);
}

void SceneRenderer::Impl::RecordImage(const Node& node, const Image& image, Vec2 point, Vec2 size) {
    if (image.sprite == kNoSprite) return;
    const int deviceW = DevicePixels(size.x, scale), deviceH = DevicePixels(size.y, scale);
    const float alpha = image.tint.a * node.alpha;
    const float fill = std::min(image.fill, 1.f);

    // Flipping mirrors the picture about its pivot, so a turned hero keeps his feet in place.
    const float px = image.flipX ? 1 - image.pivot.x : image.pivot.x;
    size.y *= node.stretchY;
    const Vec2 pivot{px * size.x, (1 - image.pivot.y) * size.y};
    SDL_FRect dst{point.x - pivot.x, point.y - pivot.y, size.x * fill, size.y};
    if (image.fillVertical) dst = {point.x - pivot.x, point.y - pivot.y + size.y * (1 - fill), size.x, size.y * fill};
    // Off screen (the scenery's next piece, the trees ahead): made on the worker meanwhile, and a
    // large one left in the sprite folder, so it neither holds up this frame nor fills the memory
    // before it comes into view. Without the worker (screenshots, the browser's one thread) it is
    // made now, so it costs nothing when it comes in.
    if (OffScreen(dst, pivot, node.rotation)) {
        if (progressive)
            sprites.Prepare(image.sprite, deviceW, deviceH);
        else
            sprites.Get(image.sprite, deviceW, deviceH);
        return;
    }
    // Rasterised even when faded out, so a picture that pops in costs nothing then.
    sdl::SpriteCache::Raster raster = sprites.Get(image.sprite, deviceW, deviceH);
    WishTurns(node, image, raster, dst, pivot);
    if (!raster.texture || alpha <= 0 || fill <= 0 || size.x <= 0 || size.y <= 0 || node.stretchY <= 0) return;

    SDL_Rect src{0, 0, raster.width, raster.height};
    // The software renderer draws the part a fill leaves as the share of the picture its whole
    // rows or columns are: a part stretched by a fraction of a pixel would take SDL's slowest
    // blend, and could not be copied part by part (the attack button's shade, the bars).
    const bool wholeRows = software && scale == 1 && !raster.uniform;
    if (fill < 1 && image.fillVertical) {
        src.h = std::max(1, static_cast<int>(std::lround(static_cast<float>(raster.height) * fill)));
        src.y = raster.height - src.h;
        if (wholeRows) {
            const float h = size.y * static_cast<float>(src.h) / static_cast<float>(raster.height);
            dst.y += dst.h - h;
            dst.h = h;
        }
    } else if (fill < 1) {
        src.w = std::max(1, static_cast<int>(std::lround(static_cast<float>(raster.width) * fill)));
        if (image.flipX) src.x = raster.width - src.w;  // the mirrored picture's left is the art's right
        if (wholeRows) dst.w = size.x * static_cast<float>(src.w) / static_cast<float>(raster.width);
    } else if (wholeRows && node.stretchY == 1 && node.rotation == 0 && !image.flipX) {
        // The raster rounds a size of a fraction up (the hero's shadow, 30.4 px tall, is 31): it
        // is drawn at its own size, one to one, rather than squeezed by the fraction.
        if (dst.w < static_cast<float>(raster.width) && dst.w > static_cast<float>(raster.width - 1)) dst.w = static_cast<float>(raster.width);
        if (dst.h < static_cast<float>(raster.height) && dst.h > static_cast<float>(raster.height - 1)) dst.h = static_cast<float>(raster.height);
    }
    DrawCommand c;
    c.node = &node;
    c.texture = raster.texture;
    c.version = raster.generation;
    c.r = Byte(image.tint.r), c.g = Byte(image.tint.g), c.b = Byte(image.tint.b), c.a = Byte(alpha);
    c.turned = node.rotation != 0 || image.flipX;
    if (raster.uniform && node.rotation == 0) {
        // The tint and the node's fading apply to the one colour as they would to every pixel.
        auto times = [](Uint8 a, Uint8 b) { return static_cast<Uint8>((a * b + 127) / 255); };
        c.fill = true;
        c.turned = false;
        c.r = times(raster.colour[0], c.r), c.g = times(raster.colour[1], c.g), c.b = times(raster.colour[2], c.b);
        c.a = times(raster.colour[3], c.a);
    }
    // Turned pictures keep blending: their corners are empty once rotated.
    c.blend = (raster.opaque || c.fill) && c.a == 255 && !c.turned ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (c.turned) {
        c.centre = {pivot.x, pivot.y};
        // The software renderer's kept turns are in whole degrees: recorded as drawn, an axe
        // swaying by a fraction of one is no change and is not drawn again.
        c.degrees = software ? std::round(node.rotation) : node.rotation;
        c.flip = image.flipX;
    } else if (software) {
        ClipToScreen(src, dst);
    }
    c.src = src;
    c.dst = dst;
    if (!c.turned && !c.fill && c.Unmodulated()) c.patches = raster.patches;
    ComposeOverParent(node, raster, c);
    Push(c);
}

// A see-through picture drawn straight over its parent's picture, both one to one and as they
// are (the attack button's cooldown shade over its face), is drawn from the two composed, solid
// where the parent is (see ComposeCache). Only where it lies wholly on the part of the parent
// drawn just before it: every pixel composed is then one the parent has just drawn.
void SceneRenderer::Impl::ComposeOverParent(const Node& node, const sdl::SpriteCache::Raster& raster, DrawCommand& c) {
    if (!software || scale != 1 || commands.empty() || c.blend != SDL_BLENDMODE_BLEND || c.turned || c.fill) return;
    const DrawCommand& p = commands.back();
    if (p.node != node.parent() || p.label || p.fill || p.turned) return;
    auto plain = [](const DrawCommand& d) { return d.Unmodulated() && d.OneToOne(); };
    // The parent clear of the screen's edges, too: one coming in (a wheel on the road) is cut to
    // the edge and shows a new part of itself every frame, which would be composed anew each time.
    if (!plain(p) || !plain(c) || c.dst.x < p.dst.x || c.dst.y < p.dst.y || c.dst.x + c.dst.w > p.dst.x + p.dst.w ||
        c.dst.y + c.dst.h > p.dst.y + p.dst.h || p.dst.x <= 0 || p.dst.y <= 0 || p.dst.x + p.dst.w >= viewport.x ||
        p.dst.y + p.dst.h >= viewport.y)
        return;
    const SDL_Point at{static_cast<int>(c.dst.x) - c.src.x - (static_cast<int>(p.dst.x) - p.src.x),
                       static_cast<int>(c.dst.y) - c.src.y - (static_cast<int>(p.dst.y) - p.src.y)};
    const sdl::ComposeCache::Composed composed =
        composes.Get({p.texture, p.version, p.src, c.texture, c.version, raster.width, raster.height, at}, frame);
    if (!composed.texture) return;
    c.texture = composed.texture;
    c.version = composed.version;
    c.patches = composed.patches;
}

// SDL's software renderer stretches a picture that hangs off the screen into a scratch surface the
// size of the whole picture, every frame; a background alone is then three screens of pixels. So
// we hand it only the part that shows.
void SceneRenderer::Impl::ClipToScreen(SDL_Rect& src, SDL_FRect& dst) const {
    // On whole pixels, so a picture drawn at its own size stays a plain copy once cut: a cut that
    // left source and destination a pixel apart would be stretched.
    dst.x = std::round(dst.x);
    dst.y = std::round(dst.y);
    const float x0 = std::max(dst.x, 0.f), y0 = std::max(dst.y, 0.f);
    const float x1 = std::min(dst.x + dst.w, viewport.x), y1 = std::min(dst.y + dst.h, viewport.y);
    if (x0 == dst.x && y0 == dst.y && x1 == dst.x + dst.w && y1 == dst.y + dst.h) return;
    const float kx = static_cast<float>(src.w) / dst.w, ky = static_cast<float>(src.h) / dst.h;
    const int sx0 = src.x + static_cast<int>(std::lround((x0 - dst.x) * kx));
    const int sx1 = src.x + static_cast<int>(std::lround((x1 - dst.x) * kx));
    const int sy0 = src.y + static_cast<int>(std::lround((y0 - dst.y) * ky));
    const int sy1 = src.y + static_cast<int>(std::lround((y1 - dst.y) * ky));
    src = {sx0, sy0, std::max(1, sx1 - sx0), std::max(1, sy1 - sy0)};
    dst = {x0, y0, x1 - x0, y1 - y0};
}

void SceneRenderer::Impl::RecordLabel(const Node& node, const Label& label, Vec2 point, Align align) {
    const sdl::TextCache::Text& t = text.Get(label, scale, frame);
    const float alpha = label.color().a * node.alpha;
    if (!t.texture || alpha <= 0 || node.scale <= 0) return;

    const float k = node.scale / scale;  // device pixels of the texture to logical pixels on screen
    const float w = static_cast<float>(t.width) * k, h = static_cast<float>(t.height) * k;
    const float rim = static_cast<float>(t.rim) * k;
    // The outline is not part of the text's extent: the letters themselves start or end at the point.
    float x = align == Align::Left ? point.x - rim : align == Align::Right ? point.x - w + rim : point.x - w / 2;
    float y = point.y - h / 2;
    if (node.scale == 1) {
        // Whole device pixels keep unscaled glyphs sharp under linear filtering.
        x = std::round(x * scale) / scale;
        y = std::round(y * scale) / scale;
    }
    SDL_FRect dst{x, y, w, h};
    const Vec2 pivot{point.x - x, point.y - y};
    if (OffScreen(dst, pivot, node.rotation)) return;

    DrawCommand c;
    c.node = &node;
    c.label = true;
    c.texture = t.texture;
    c.version = label.revision();
    c.wholeSource = true;
    c.src = {0, 0, t.width, t.height};
    c.dst = dst;
    c.a = Byte(alpha);
    if (node.rotation != 0) {
        c.centre = {pivot.x, pivot.y};
        c.degrees = node.rotation;
    }
    Push(c);
}

// SDL's software renderer blends a filled rectangle through its slowest loop, pixel by pixel
// (a window's shade over the whole screen took 4-6 ms), but copies a picture that has no alpha
// channel of its own under one alpha for all of it some six times faster. So a see-through fill of
// one colour over a large part of the screen (the shade, a fade to black) is drawn as copies of a
// strip of that colour, band by band. False where it does not apply: the caller fills.
bool SceneRenderer::Impl::DrawVeil(const DrawCommand& c) {
    constexpr long long kLeastPixels = 64 * 64;
    if (!software || scale != 1 || c.blend != SDL_BLENDMODE_BLEND || c.a == 0 || c.a == 255) return false;
    const int x0 = std::max(0, static_cast<int>(std::lround(c.dst.x)));
    const int y0 = std::max(0, static_cast<int>(std::lround(c.dst.y)));
    const int width = DevicePixels(viewport.x, 1);
    const int x1 = std::min(width, static_cast<int>(std::lround(c.dst.x + c.dst.w)));
    const int y1 = std::min(DevicePixels(viewport.y, 1), static_cast<int>(std::lround(c.dst.y + c.dst.h)));
    if (x1 <= x0 || y1 <= y0) return true;
    if (static_cast<long long>(x1 - x0) * (y1 - y0) < kLeastPixels) return false;
    // The target's own layout without its alpha, so the copy is SDL's quick constant-alpha blend.
    Uint32 opaque = 0;
    if (format == SDL_PIXELFORMAT_ABGR8888 || format == SDL_PIXELFORMAT_XBGR8888) opaque = SDL_PIXELFORMAT_XBGR8888;
    if (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_XRGB8888) opaque = SDL_PIXELFORMAT_XRGB8888;
    if (!opaque) return false;
    auto found = std::find_if(veils.begin(), veils.end(), [&](const Veil& v) { return v.r == c.r && v.g == c.g && v.b == c.b; });
    if (found != veils.end()) {
        int w = 0;
        SDL_QueryTexture(found->texture, nullptr, nullptr, &w, nullptr);
        if (w < width) {
            SDL_DestroyTexture(found->texture);
            veils.erase(found);
            found = veils.end();
        }
    }
    if (found == veils.end()) {
        SDL_PixelFormat* layout = SDL_AllocFormat(opaque);
        if (!layout) return false;
        std::vector<Uint32> pixels(static_cast<std::size_t>(width) * kVeilRows, SDL_MapRGB(layout, c.r, c.g, c.b));
        SDL_FreeFormat(layout);
        SDL_Texture* t = SDL_CreateTexture(renderer, opaque, SDL_TEXTUREACCESS_STATIC, width, kVeilRows);
        if (!t) return false;
        SDL_UpdateTexture(t, nullptr, pixels.data(), width * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        if (veils.size() == kMostVeils) {
            SDL_DestroyTexture(veils.front().texture);
            veils.erase(veils.begin());
        }
        veils.push_back({c.r, c.g, c.b, t});
        found = veils.end() - 1;
    }
    SDL_SetTextureAlphaMod(found->texture, c.a);
    SDL_SetTextureColorMod(found->texture, 255, 255, 255);
    for (int y = y0; y < y1; y += kVeilRows) {
        const int rows = std::min(kVeilRows, y1 - y);
        const SDL_Rect src{0, 0, x1 - x0, rows}, dst{x0, y, x1 - x0, rows};
        SDL_RenderCopy(renderer, found->texture, &src, &dst);
    }
    return true;
}

// A picture copied one to one goes part by part: its solid parts as plain copies, its
// see-through parts blended, its clear parts not at all. The parts do not overlap, so their
// order does not matter, and the solid ones go first so the texture's mode changes only once.
bool SceneRenderer::Impl::DrawByCover(const DrawCommand& c) {
    if (!c.patches || scale != 1 || !c.OneToOne()) return false;
    const int dx = static_cast<int>(c.dst.x) - c.src.x, dy = static_cast<int>(c.dst.y) - c.src.y;
    for (const bool solid : {true, false}) {
        SDL_SetTextureBlendMode(c.texture, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        for (const sdl::CoverPatch& p : *c.patches) {
            SDL_Rect part;
            if (p.opaque != solid || !SDL_IntersectRect(&p.rect, &c.src, &part)) continue;
            const SDL_Rect to{part.x + dx, part.y + dy, part.w, part.h};
            if (clip && !SDL_HasIntersection(&to, clip)) continue;  // each copy costs, even one SDL cuts to nothing
            if (solid)
                SDL_RenderCopy(renderer, c.texture, &part, &to);
            else
                blend.Copy(c.texture, &part, to);
        }
    }
    return true;
}

// A tinted or faded copy, on the software renderer, goes through the fade cache (see FadeCache),
// placed on the whole pixels SDL itself would put it on.
bool SceneRenderer::Impl::DrawFaded(const DrawCommand& c) {
    if (!software || scale != 1 || c.fill || c.turned || c.degrees != 0 || c.blend != SDL_BLENDMODE_BLEND ||
        c.Unmodulated())
        return false;
    SDL_Rect src = c.src;
    if (c.wholeSource) {
        src = {0, 0, 0, 0};
        SDL_QueryTexture(c.texture, nullptr, nullptr, &src.w, &src.h);
    }
    const SDL_Rect dst{static_cast<int>(c.dst.x), static_cast<int>(c.dst.y), static_cast<int>(c.dst.w),
                       static_cast<int>(c.dst.h)};
    return fades.Draw(c.texture, c.version, src, dst, SDL_Color{c.r, c.g, c.b, c.a}, frame);
}

// A see-through copy one to one and as it is, onto the software renderer's screen: blended there
// by our own loop, to SDL's very bytes (see ScreenBlend). False where SDL must copy it.
bool SceneRenderer::Impl::BlendOntoScreen(const DrawCommand& c) {
    if (!blend.software() || c.blend != SDL_BLENDMODE_BLEND || !c.Unmodulated() || !c.OneToOne()) return false;
    const SDL_Rect dst{static_cast<int>(c.dst.x), static_cast<int>(c.dst.y), c.src.w, c.src.h};
    return blend.Blend(c.texture, &c.src, dst);
}

void SceneRenderer::Impl::Execute(const DrawCommand& c) {
    if (c.fill) {
        if (DrawVeil(c)) return;
        SDL_SetRenderDrawBlendMode(renderer, c.blend);
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer, &c.dst);
        return;
    }
    if (DrawFaded(c)) return;
    SDL_SetTextureAlphaMod(c.texture, c.a);
    if (c.label) {
        if (c.degrees != 0)
            SDL_RenderCopyExF(renderer, c.texture, nullptr, &c.dst, -static_cast<double>(c.degrees), &c.centre,
                              SDL_FLIP_NONE);
        else if (!BlendOntoScreen(c))
            SDL_RenderCopyF(renderer, c.texture, nullptr, &c.dst);
        return;
    }
    SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
    if (DrawByCover(c)) return;
    SDL_SetTextureBlendMode(c.texture, c.blend);
    if (c.turned) {
        if (software && turns.Draw(c.texture, c.src, c.dst, c.centre, c.degrees, c.flip, frame, scale)) return;
        // Our angles turn counter-clockwise on screen; SDL's turn clockwise.
        SDL_RenderCopyExF(renderer, c.texture, &c.src, &c.dst, -static_cast<double>(c.degrees), &c.centre,
                          c.flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    } else if (!BlendOntoScreen(c)) {
        SDL_RenderCopyF(renderer, c.texture, &c.src, &c.dst);
    }
}

// Compares this frame's copies with the last frame's, node by node, and marks where they differ.
// A node that appears or goes away marks its own place; copies that change their order (a window
// brought to the front) mark the whole screen. False when nothing changed.
bool SceneRenderer::Impl::FindChanges() {
    dirty.Clear();
    const SDL_Rect screen{0, 0, static_cast<int>(std::ceil(viewport.x)), static_cast<int>(std::ceil(viewport.y))};
    constexpr std::size_t kLookAhead = 8;
    std::size_t i = 0, j = 0;
    while (i < commands.size() || j < previous.size()) {
        if (i < commands.size() && j < previous.size() && commands[i].SameNode(previous[j])) {
            if (!commands[i].SamePixels(previous[j])) {
                dirty.Add(commands[i].box, screen);
                dirty.Add(previous[j].box, screen);
            }
            ++i, ++j;
            continue;
        }
        // A copy that came (the old one turns up a little later) or went (the new one was there before).
        std::size_t came = 0, went = 0;
        for (std::size_t k = 1; k <= kLookAhead && !came && !went; ++k) {
            if (j < previous.size() && i + k < commands.size() && commands[i + k].SameNode(previous[j])) came = k;
            else if (i < commands.size() && j + k < previous.size() && commands[i].SameNode(previous[j + k])) went = k;
        }
        if (!came && !went) {
            if (i < commands.size() && j < previous.size()) {
                dirty.Add(screen, screen);
                return true;
            }
            came = commands.size() - i, went = previous.size() - j;  // the tail of one list
        }
        for (std::size_t k = 0; k < came; ++k) dirty.Add(commands[i + k].box, screen);
        for (std::size_t k = 0; k < went; ++k) dirty.Add(previous[j + k].box, screen);
        i += came, j += went;
    }
    return dirty.count() > 0;
}

bool SceneRenderer::Impl::EnsureFrameTexture() {
    const int w = DevicePixels(viewport.x, scale), h = DevicePixels(viewport.y, scale);
    if (frameTexture && frameW == w && frameH == h) return true;
    if (frameTexture) SDL_DestroyTexture(frameTexture);
    frameTexture = targets ? SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, w, h) : nullptr;
    frameW = w, frameH = h;
    frameCurrent = false;
    if (!frameTexture) return false;
    SDL_SetTextureBlendMode(frameTexture, SDL_BLENDMODE_NONE);
    return true;
}

// Whether the frame's solid copies (the sky, the hills and the road) leave no pixel of `area`
// to show through: then clearing it first would only be painted over. The software renderer
// clears at the cost of a copy of that size; a GPU clears for nothing, so it always does.
bool SceneRenderer::Impl::SolidPicturesCover(const SDL_Rect& area) const {
    if (!software || scale != 1 || area.w <= 0 || area.h <= 0) return false;
    // Whole pixels as SDL draws them: it drops the fractions of a copy's place and size.
    std::vector<SDL_Rect>& solid = scratchRects;
    solid.clear();
    for (const DrawCommand& c : commands) {
        if (c.blend != SDL_BLENDMODE_NONE || c.turned || c.dst.x < 0 || c.dst.y < 0) continue;
        const SDL_Rect r{static_cast<int>(c.dst.x), static_cast<int>(c.dst.y), static_cast<int>(c.dst.w),
                         static_cast<int>(c.dst.h)};
        if (r.w > 0 && r.h > 0 && SDL_HasIntersection(&r, &area)) solid.push_back(r);
    }
    // Band by band down the area: each band lies across the same solid copies, which must
    // meet from edge to edge.
    std::vector<std::pair<int, int>>& spans = scratchSpans;
    for (int y = area.y; y < area.y + area.h;) {
        int next = area.y + area.h;
        spans.clear();
        for (const SDL_Rect& r : solid) {
            if (r.y > y) {
                next = std::min(next, r.y);
            } else if (r.y + r.h > y) {
                next = std::min(next, r.y + r.h);
                spans.emplace_back(r.x, r.x + r.w);
            }
        }
        std::sort(spans.begin(), spans.end());
        int reached = area.x;
        for (const auto& [from, to] : spans) {
            if (from > reached) break;
            reached = std::max(reached, to);
        }
        if (reached < area.x + area.w) return false;
        y = next;
    }
    return true;
}

// A part drawn again that reaches into a stretched copy grows to hold all of it (and again, where
// it then reaches another), so the copy is drawn as a full drawing draws it.
void SceneRenderer::Impl::HoldStretchedWhole() {
    const SDL_Rect screen{0, 0, static_cast<int>(std::ceil(viewport.x)), static_cast<int>(std::ceil(viewport.y))};
    for (bool grown = true; grown;) {
        grown = false;
        for (const DrawCommand& c : commands) {
            SDL_Rect on;
            if (!c.Stretched(scale) || !SDL_IntersectRect(&c.box, &screen, &on)) continue;
            for (std::size_t i = 0; i < dirty.count(); ++i) {
                SDL_Rect inside;
                if (!SDL_IntersectRect(&on, &dirty[i], &inside) || SDL_RectEquals(&inside, &on)) continue;
                dirty.Add(on, screen);  // joins every part it overlaps, so none cuts it any more
                grown = true;
                break;
            }
        }
    }
}

// Whether drawing only the changed parts costs SDL's software renderer less than drawing the
// whole screen: the parts leave out every pixel outside them, but a copy that reaches into two
// parts is made twice, and each part has a cost of its own (its clip, the look for a gap under
// the solid pictures). A rough estimate in nanoseconds, from what SDL's copies cost here: the
// two ways are weighed by the same measure, so where they differ matters more than its scale.
bool SceneRenderer::Impl::PartsCheaper() const {
    constexpr double kCopyNs = 250, kPartNs = 2000;
    constexpr double kPlainNs = 0.11, kCutNs = 0.5, kBlendNs = 1.2;  // a pixel copied, cut by cover, blended
    const SDL_Rect screen{0, 0, static_cast<int>(std::ceil(viewport.x)), static_cast<int>(std::ceil(viewport.y))};
    const auto pixels = [](const SDL_Rect& r) { return static_cast<double>(r.w) * r.h; };
    if (static_cast<double>(dirty.Area()) * 2 <= pixels(screen)) return true;  // half the pixels or less: no contest
    double whole = 0, parts = kPartNs * static_cast<double>(dirty.count());
    for (const DrawCommand& c : commands) {
        SDL_Rect on;
        if (!SDL_IntersectRect(&c.box, &screen, &on)) continue;
        const double perPixel = c.blend == SDL_BLENDMODE_NONE ? kPlainNs : c.patches ? kCutNs : kBlendNs;
        whole += kCopyNs + pixels(on) * perPixel;
        for (std::size_t i = 0; i < dirty.count(); ++i)
            if (SDL_IntersectRect(&c.box, &dirty[i], &on)) parts += kCopyNs + pixels(on) * perPixel;
    }
    return parts < whole;
}

// Draws the recorded copies onto the current target: all of them, or inside `part` only those
// that reach into it.
void SceneRenderer::Impl::DrawInto(const SDL_Rect* part) {
    clip = part;
    SDL_SetRenderDrawColor(renderer, kClear.r, kClear.g, kClear.b, kClear.a);
    if (!clip) {
        if (!SolidPicturesCover({0, 0, DevicePixels(viewport.x, 1), DevicePixels(viewport.y, 1)})) SDL_RenderClear(renderer);
        for (const DrawCommand& c : commands) Execute(c);
        return;
    }
    SDL_RenderSetClipRect(renderer, clip);
    if (!SolidPicturesCover(*clip)) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer, clip);
    }
    for (const DrawCommand& c : commands) {
        if (!SDL_HasIntersection(&c.box, clip)) continue;
        Execute(c);
        // A turned copy made for the first time, and a faded one, switch targets, which drops the clip.
        SDL_RenderSetClipRect(renderer, clip);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    clip = nullptr;
}

// Every picture under `parent`, shown or not, at the size it would be drawn at (`unit` pixels to
// a unit of its size), handed to the worker: a window's board and icons are ready before the
// window first opens. And the pictures each node shows in turn (Image::ahead).
// Only the canvas has its `own` pictures made: the world's hidden pictures are mostly the scenery
// of the locations not shown, which would hold tens of megabytes for a location that may never
// come (its first frame has the quick raster).
void SceneRenderer::Impl::PrepareHidden(const Node& parent, float unit, bool own) {
    for (const Node* child : parent.children()) {
        if (const Image* image = child->imageIf()) {
            const int w = DevicePixels(image->size.x * unit * child->scale, scale);
            const int h = DevicePixels(image->size.y * unit * child->scale, scale);
            if (static_cast<long long>(w) * h <= kMostPreparedPixels) {
                if (own && image->sprite != kNoSprite) sprites.Prepare(image->sprite, w, h);
                for (const SpriteId next : image->ahead) sprites.Prepare(next, w, h);
            }
        }
        PrepareHidden(*child, unit, own);
    }
}

// Every label under `parent`, shown or not, made ready while this frame has time (until the
// performance counter reaches `until`): a window's texts are rasterised before it first opens, and
// again after a change of language, not in the frame it shows in; so is the text a label is known
// to read next (the level after this one). False when time ran out first.
bool SceneRenderer::Impl::PrepareLabels(const Node& parent, Uint64 until) {
    for (const Node* child : parent.children()) {
        if (const Label* label = child->labelIf(); label && (!text.Ready(*label, frame) || !text.AheadReady(*label, scale))) {
            if (SDL_GetPerformanceCounter() >= until) return false;
            const std::uint64_t made = stats.textRasterised;
            text.Get(*label, scale, frame, false);
            if (!text.AheadReady(*label, scale)) text.MakeAhead(*label, scale);
            stats.textMadeAhead += stats.textRasterised - made;
        }
        if (!PrepareLabels(*child, until)) return false;
    }
    return true;
}

// A picture that will turn, asked for while it is shown (or faded out, as the chips wait between
// blows). Only where turned copies are kept: a GPU turns pictures as it draws them.
void SceneRenderer::Impl::WishTurns(const Node& node, const Image& image, const sdl::SpriteCache::Raster& raster,
                                    const SDL_FRect& dst, Vec2 pivot) {
    if (!software || !targets || (node.turnsFrom == 0 && node.turnsTo == 0) || !raster.texture || raster.uniform ||
        image.fill < 1 || node.stretchY <= 0 || dst.w <= 0 || dst.h <= 0)
        return;
    // As the turned picture will be drawn: whole, unclipped, about its pivot.
    const TurnWish wish{raster.texture, raster.generation, {0, 0, raster.width, raster.height}, dst,
                        {pivot.x, pivot.y}, image.flipX, std::min(node.turnsFrom, node.turnsTo),
                        std::max(node.turnsFrom, node.turnsTo)};
    auto same = [&](const TurnWish& w) { return w.SamePicture(wish); };
    if (std::any_of(turnedAhead.begin(), turnedAhead.end(), same) ||
        std::any_of(turnWishes.begin(), turnWishes.end(), same))
        return;
    turnWishes.push_back(wish);
}

// This frame's wished turns made while it has time (until the performance counter reaches
// `until`), a copy at a time: the first blow at a tree then only copies them. False when time ran
// out first.
bool SceneRenderer::Impl::MakeTurnsAhead(Uint64 until) {
    constexpr std::size_t kRemembered = 32;  // pictures, far more than a road shows at once
    for (const TurnWish& w : turnWishes) {
        for (int d = w.from; d <= w.to; ++d) {
            if (SDL_GetPerformanceCounter() >= until) return false;
            // No copy can be made (no texture targets): drawn turned directly, as without this.
            if (!turns.MakeAhead(w.texture, w.src, w.dst, w.centre, d, w.flip, frame, scale)) break;
        }
        if (turnedAhead.size() == kRemembered) turnedAhead.erase(turnedAhead.begin());
        turnedAhead.push_back(w);
    }
    turnWishes.clear();
    return true;
}

// What is not shown yet made ready until the performance counter reaches `until`; readying stays
// true while anything is left.
void SceneRenderer::Impl::MakeReady(const Scene& scene, Uint64 until) {
    // One font a changing text asked for a frame, so no frame that shows a text opens one.
    const bool fonts = !text.OpenWishedFont();
    const bool labels = PrepareLabels(scene.canvas(), until) && PrepareLabels(scene.world(), until);
    // The turns first: the pictures they were asked for hold this frame's textures, which a
    // prepared picture taken in replaces.
    const bool turned = MakeTurnsAhead(until);
    readying = !(sprites.TakePrepared(until) && turned && labels && fonts);
    if (!readying) readyLook = frame;
}

void SceneRenderer::UseSpareTime(const Scene& scene, double seconds) {
    Impl& m = *impl_;
    if (!m.progressive || !(seconds > 0)) return;
    const double budget = std::min(seconds, kReadySecondsPerFrame);
    const Uint64 until =
        SDL_GetPerformanceCounter() + static_cast<Uint64>(budget * static_cast<double>(SDL_GetPerformanceFrequency()));
    if (m.hiddenDue) {
        m.hiddenDue = false;
        m.PrepareHidden(scene.canvas(), 1, true);
        m.PrepareHidden(scene.world(), m.worldUnit, false);
    }
    if (m.spareWanted) {
        m.spareWanted = false;
        m.MakeReady(scene, until);
    }
}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, std::filesystem::path artDir, const SpriteCatalog& sprites,
                             DebugLog& log)
    : impl_(std::make_unique<Impl>(renderer, std::move(artDir), sprites, log)) {}

SceneRenderer::~SceneRenderer() = default;

const RenderStats& SceneRenderer::stats() const { return impl_->stats; }

bool SceneRenderer::readying() const { return impl_->readying || impl_->readyLook != impl_->frame; }

void SceneRenderer::SetProgressive(bool on) {
    impl_->sprites.SetProgressive(on);
    impl_->progressive = on;
}

void SceneRenderer::SetIncremental(bool on) {
    impl_->incremental = on;
    impl_->redrawAll = true;
}

void SceneRenderer::SetSpriteStore(const std::filesystem::path& folder) {
    if (folder.empty()) {
        impl_->sprites.SetStore(nullptr);
        return;
    }
    SDL_RendererInfo info{};
    const char* name = SDL_GetRendererInfo(impl_->renderer, &info) == 0 && info.name ? info.name : "any";
    impl_->sprites.SetStore(std::make_shared<sdl::SpriteStore>(folder, name));
}

void SceneRenderer::RedrawAll() { impl_->redrawAll = true; }

void SceneRenderer::SetScreen(SDL_Surface* screen) { impl_->blend.SetScreen(screen); }

const std::vector<SDL_Rect>& SceneRenderer::ChangedParts() const { return impl_->changedParts; }

void SceneRenderer::SetOutputScale(float devicePixelsPerLogicalPixel) {
    if (!(devicePixelsPerLogicalPixel > 0) || devicePixelsPerLogicalPixel == impl_->scale) return;
    impl_->scale = devicePixelsPerLogicalPixel;
    impl_->sprites.Invalidate();
    impl_->text.Invalidate();
    impl_->redrawAll = true;
}

bool SceneRenderer::Draw(const Scene& scene, const Camera& camera) {
    Impl& m = *impl_;
    ++m.frame;
    if (m.viewport.x != camera.viewport.x || m.viewport.y != camera.viewport.y) m.redrawAll = true;
    m.viewport = camera.viewport;
    m.worldUnit = camera.pixelsPerUnit;
    m.text.SetLanguage(scene.language);

    m.changedParts.clear();
    const Node& world = scene.world();
    const std::uint64_t textBefore = m.stats.textRasterised, spritesBefore = m.stats.spritesRasterised;
    m.items.clear();
    if (world.activeSelf()) {
        std::uint32_t sequence = 0;
        m.CollectWorld(world, world.localPosition, sequence);
    }
    std::sort(m.items.begin(), m.items.end(), [](const Impl::Item& a, const Impl::Item& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.sequence < b.sequence;
    });
    m.commands.clear();
    m.turnWishes.clear();
    for (const Impl::Item& item : m.items) {
        const Node& n = *item.node;
        const Vec2 point = camera.WorldToScreen(item.position);
        if (const Image* image = n.imageIf()) {
            const float k = camera.pixelsPerUnit * n.scale;
            m.RecordImage(n, *image, point, {image->size.x * k, image->size.y * k});
        }
        if (const Label* label = n.labelIf()) m.RecordLabel(n, *label, point, label->align);
    }
    const Node& canvas = scene.canvas();
    if (canvas.activeSelf()) m.RecordCanvas(canvas, {canvas.localPosition.x, canvas.localPosition.y});

    // After the first frame is out, and now and then as new nodes come (a location's road).
    if (m.progressive && m.frame % kPrepareEveryFrames == 2) m.hiddenDue = true;
    // Texts not on screen yet, and the textures of pictures the worker has prepared, in the spare
    // time of frames that made none of their own (a frame that opens a window has spent its time
    // on it already).
    m.spareWanted = m.progressive && m.frame > 2 && m.stats.textRasterised == textBefore &&
                    m.stats.spritesRasterised == spritesBefore &&
                    (m.readying || m.frame % kReadyLookEveryFrames == 0);
    if (m.frame % kForgetEveryFrames == 0) {
        m.text.Forget(m.frame);
        m.turns.Forget(m.frame);
        m.fades.Forget(m.frame);
        m.composes.Forget(m.frame);
        m.sprites.Release(m.frame);
    }

    bool drawn = true;
    if (!m.incremental) {
        m.DrawInto(nullptr);
    } else {
        const bool changed = m.redrawAll || m.FindChanges();
        // Only at a scale of 1, where few copies are stretched (a shadow, a bar's fill, a number
        // growing). At other scales nearly every picture is, by the part of a device pixel its
        // raster was rounded up by: holding them whole would redraw a road tile wherever the
        // standing hero sways over it, and tripled what a standing frame draws.
        if (changed && !m.redrawAll && m.software && m.scale == 1) m.HoldStretchedWhole();
        // SDL's software renderer draws into the window's own pixels, which keep the last frame
        // until drawn over: the parts that changed are drawn straight there, with no kept frame to
        // copy out whole (a fifth of a standing frame's cost).
        const bool screenKeeps = m.software && !SDL_GetRenderTarget(m.renderer);
        const long long screenArea = static_cast<long long>(m.viewport.x) * static_cast<long long>(m.viewport.y);
        // Most of the screen changed (the run scrolls): drawing it whole is cheapest. A kept frame
        // is copied out whole anyway, so past half the screen its parts save little; a screen
        // that keeps its pixels is drawn in parts while they cost less, which keeps a running
        // frame's still sky and the HUD over it out (two thirds of the screen changes there).
        const bool most =
            m.redrawAll || (screenKeeps ? changed && !m.PartsCheaper() : m.dirty.Area() * 2 > screenArea);
        if (!changed) {
            drawn = false;
        } else if (most || (!screenKeeps && !m.EnsureFrameTexture())) {
            m.DrawInto(nullptr);
            m.frameCurrent = false;
        } else if (screenKeeps) {
            for (std::size_t i = 0; i < m.dirty.count(); ++i) {
                m.DrawInto(&m.dirty[i]);
                m.changedParts.push_back(m.dirty[i]);
            }
            m.frameCurrent = false;
        } else {
            SDL_Texture* screen = SDL_GetRenderTarget(m.renderer);
            SDL_SetRenderTarget(m.renderer, m.frameTexture);
            if (m.scale != 1) SDL_RenderSetScale(m.renderer, m.scale, m.scale);
            if (!m.frameCurrent) {
                m.DrawInto(nullptr);
            } else {
                for (std::size_t i = 0; i < m.dirty.count(); ++i) m.DrawInto(&m.dirty[i]);
            }
            SDL_SetRenderTarget(m.renderer, screen);
            m.frameCurrent = true;
            const SDL_FRect whole{0, 0, m.viewport.x, m.viewport.y};
            SDL_RenderCopyF(m.renderer, m.frameTexture, nullptr, &whole);
        }
        m.redrawAll = false;
        std::swap(m.commands, m.previous);
    }
    return drawn;
}

namespace {

// A growing buffer behind an SDL_RWops, so the picture is encoded whole before a byte of the file
// is written.
struct PngBuffer {
    std::vector<unsigned char> bytes;
    std::size_t at = 0;
};

Sint64 BufferSize(SDL_RWops* rw) { return static_cast<Sint64>(static_cast<PngBuffer*>(rw->hidden.unknown.data1)->bytes.size()); }
Sint64 BufferSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* b = static_cast<PngBuffer*>(rw->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(b->at) : static_cast<Sint64>(b->bytes.size());
    if (base + offset < 0) return SDL_SetError("seek before the start");
    b->at = static_cast<std::size_t>(base + offset);
    return static_cast<Sint64>(b->at);
}
size_t BufferRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
size_t BufferWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* b = static_cast<PngBuffer*>(rw->hidden.unknown.data1);
    const std::size_t n = size * count;
    if (b->bytes.size() < b->at + n) b->bytes.resize(b->at + n);
    std::memcpy(b->bytes.data() + b->at, data, n);
    b->at += n;
    return count;
}
int BufferClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

bool WritePng(SDL_Surface* surface, const std::filesystem::path& png, std::string& error) {
    namespace fs = std::filesystem;
    const std::string name = png.string();
    // A NUL would quietly cut the name short at the system's door.
    if (name.find('\0') != std::string::npos) {
        error = "the file name holds a NUL byte";
        return false;
    }
    if (name.empty()) {
        error = "the file name is empty";
        return false;
    }
    PngBuffer buffer;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        error = std::string("cannot encode the picture: ") + SDL_GetError();
        return false;
    }
    rw->size = BufferSize;
    rw->seek = BufferSeek;
    rw->read = BufferRead;
    rw->write = BufferWrite;
    rw->close = BufferClose;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &buffer;
    if (IMG_SavePNG_RW(surface, rw, 1) != 0) {
        error = std::string("cannot encode the picture: ") + IMG_GetError();
        return false;
    }

    // Written beside its place under a name of its own and moved there whole, so a full disk or a
    // failing write never leaves part of a picture under the name asked for.
    std::error_code ec;
    fs::path target = fs::is_symlink(png, ec) ? fs::weakly_canonical(png, ec) : png;
    const fs::file_status status = fs::status(target, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        error = "cannot write " + name + ": it is not a regular file";
        return false;
    }
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::string hidden = ".";
    hidden += target.filename().string();
    hidden += ".part-XXXXXX";
    std::string temp = (folder / hidden).string();
    auto fail = [&](const char* step, int number) {
        error = "cannot write " + name + ": " + step + ": " + std::strerror(number);
        return false;
    };
    const int fd = mkstemp(temp.data());
    if (fd < 0) return fail("cannot create a file in its folder", errno);
    fchmod(fd, 0644);  // a picture anyone may look at, as a plain new file would be
    for (std::size_t done = 0; done < buffer.bytes.size();) {
        const ssize_t n = write(fd, buffer.bytes.data() + done, buffer.bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int number = n < 0 ? errno : ENOSPC;
            close(fd);
            unlink(temp.c_str());
            return fail("write failed", number);
        }
        done += static_cast<std::size_t>(n);
    }
    if (close(fd) != 0) {
        const int number = errno;
        unlink(temp.c_str());
        return fail("close failed", number);
    }
    if (rename(temp.c_str(), target.c_str()) != 0) {
        const int number = errno;
        unlink(temp.c_str());
        return fail("cannot move it into place", number);
    }
    return true;
}

Screenshots::Screenshots(const SpriteCatalog& sprites, std::filesystem::path artDir, DebugLog& log)
    : sprites_(sprites), artDir_(std::move(artDir)), log_(log) {}

Screenshots::~Screenshots() {
    drawer_.reset();  // textures go before their renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool Screenshots::Write(const Scene& scene, const Camera& camera, const std::filesystem::path& png,
                        std::string& error) {
    const int w = static_cast<int>(std::lround(camera.viewport.x));
    const int h = static_cast<int>(std::lround(camera.viewport.y));
    if (surface_ && (surface_->w != w || surface_->h != h)) {
        drawer_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        renderer_ = nullptr;
        surface_ = nullptr;
    }
    if (!surface_) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface_) {
            error = std::string("cannot make a ") + std::to_string(w) + "x" + std::to_string(h) +
                    " surface: " + SDL_GetError();
            return false;
        }
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) {
            error = std::string("cannot make a software renderer: ") + SDL_GetError();
            SDL_FreeSurface(surface_);
            surface_ = nullptr;
            return false;
        }
        drawer_ = std::make_unique<SceneRenderer>(renderer_, artDir_, sprites_, log_);
        drawer_->SetScreen(surface_);
    }
    drawer_->Draw(scene, camera);
    SDL_RenderFlush(renderer_);
    return WritePng(surface_, png, error);
}

bool WriteScreenshot(const Scene& scene, const Camera& camera, const SpriteCatalog& sprites,
                     const std::filesystem::path& artDir, const std::filesystem::path& png, DebugLog& log,
                     std::string& error) {
    return Screenshots(sprites, artDir, log).Write(scene, camera, png, error);
}

}  // namespace fw
