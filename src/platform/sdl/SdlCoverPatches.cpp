#include "platform/sdl/SdlCoverPatches.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace fw::sdl {

namespace {
enum class Cover : std::uint8_t { Clear, Solid, Mixed };

constexpr int kLeastSolidTiles = 4;  // a solid run narrower than this is blended with its band
constexpr int kLeastGapTiles = 2;    // a clear gap narrower than this between blended runs is blended too

struct Run {
    int x0, x1;  // tile columns, x1 past the end
    Cover kind;
};
}  // namespace

std::vector<CoverPatch> SplitByCover(const SDL_Surface* s, int width, int height) {
    std::vector<CoverPatch> patches;
    if (!s || s->format->BytesPerPixel != 4 || s->format->Amask == 0 || SDL_MUSTLOCK(s)) return patches;
    width = std::min(width, s->w);
    height = std::min(height, s->h);
    if (width <= 0 || height <= 0) return patches;
    const Uint32 amask = s->format->Amask;
    const int columns = (width + kCoverTile - 1) / kCoverTile;

    std::vector<Uint8> seen(static_cast<std::size_t>(columns));  // bit 1: some pixel not clear, bit 2: some not solid
    std::vector<Run> runs, before;
    std::vector<std::size_t> open;  // index in `patches` of the patch each run of `before` extends
    std::vector<std::size_t> openNow;
    for (int top = 0; top < height; top += kCoverTile) {
        const int bottom = std::min(height, top + kCoverTile);
        std::fill(seen.begin(), seen.end(), Uint8{0});
        for (int y = top; y < bottom; ++y) {
            const auto* p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < width; ++x) {
                const Uint32 a = p[x] & amask;
                seen[static_cast<std::size_t>(x / kCoverTile)] |= static_cast<Uint8>((a != 0 ? 1 : 0) | (a != amask ? 2 : 0));
            }
        }
        runs.clear();
        for (int c = 0; c < columns; ++c) {
            const Uint8 v = seen[static_cast<std::size_t>(c)];
            const Cover kind = v == 2 ? Cover::Clear : v == 1 ? Cover::Solid : Cover::Mixed;
            if (!runs.empty() && runs.back().kind == kind) runs.back().x1 = c + 1;
            else runs.push_back({c, c + 1, kind});
        }
        // Each copy has a cost of its own: a short solid run, or a short gap between two blended
        // runs, is blended with its neighbours rather than copied or skipped apart.
        for (std::size_t i = 0; i < runs.size(); ++i) {
            Run& r = runs[i];
            const bool inside = i > 0 && i + 1 < runs.size();
            if ((r.kind == Cover::Solid && r.x1 - r.x0 < kLeastSolidTiles && runs.size() > 1) ||
                (r.kind == Cover::Clear && inside && r.x1 - r.x0 < kLeastGapTiles))
                r.kind = Cover::Mixed;
        }
        std::size_t kept = 0;
        for (const Run& r : runs) {
            if (kept > 0 && runs[kept - 1].kind == r.kind) runs[kept - 1].x1 = r.x1;
            else runs[kept++] = r;
        }
        runs.resize(kept);
        // A run that repeats the band above's exactly grows that patch downward.
        openNow.clear();
        std::size_t b = 0;
        for (const Run& r : runs) {
            if (r.kind == Cover::Clear) {
                openNow.push_back(SIZE_MAX);
                continue;
            }
            while (b < before.size() && before[b].x1 <= r.x0) ++b;
            std::size_t index = SIZE_MAX;
            if (b < before.size() && before[b].x0 == r.x0 && before[b].x1 == r.x1 && before[b].kind == r.kind) index = open[b];
            if (index != SIZE_MAX) {
                patches[index].rect.h = bottom - patches[index].rect.y;
            } else {
                const int x0 = r.x0 * kCoverTile, x1 = std::min(width, r.x1 * kCoverTile);
                patches.push_back({{x0, top, x1 - x0, bottom - top}, r.kind == Cover::Solid});
                index = patches.size() - 1;
            }
            openNow.push_back(index);
        }
        std::swap(before, runs);
        std::swap(open, openNow);
    }
    return patches;
}

std::shared_ptr<const std::vector<CoverPatch>> CutByCover(const SDL_Surface* s, int w, int h) {
    constexpr std::size_t kMostPatches = 96;
    std::vector<CoverPatch> patches = SplitByCover(s, w, h);
    long long blended = 0;
    for (const CoverPatch& p : patches)
        if (!p.opaque) blended += static_cast<long long>(p.rect.w) * p.rect.h;
    if (patches.empty() || patches.size() > kMostPatches || blended * 10 > static_cast<long long>(w) * h * 8) return nullptr;
    return std::make_shared<const std::vector<CoverPatch>>(std::move(patches));
}

}  // namespace fw::sdl
