#include "platform/sdl/SdlDirtyArea.h"

namespace fw::sdl {

namespace {
long long Pixels(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }
}  // namespace

void DirtyArea::Add(const SDL_Rect& r, const SDL_Rect& screen) {
    SDL_Rect cut;
    if (SDL_IntersectRect(&r, &screen, &cut)) Insert(cut);
}

void DirtyArea::Insert(SDL_Rect r) {
    for (;;) {
        // Every rectangle `r` overlaps joins it; the grown box may reach others, so look again.
        for (std::size_t i = 0; i < count_;) {
            if (SDL_HasIntersection(&rects_[i], &r)) {
                SDL_UnionRect(&rects_[i], &r, &r);
                RemoveAt(i);
                i = 0;
            } else {
                ++i;
            }
        }
        if (count_ < kMost) {
            rects_[count_++] = r;
            return;
        }
        // Full: of the listed ones and `r` (index kMost), the pair whose box wastes least merges.
        auto at = [&](std::size_t i) -> const SDL_Rect& { return i == kMost ? r : rects_[i]; };
        std::size_t bestA = 0, bestB = kMost;
        long long leastWaste = -1;
        for (std::size_t a = 0; a < kMost; ++a)
            for (std::size_t b = a + 1; b <= kMost; ++b) {
                SDL_Rect box;
                SDL_UnionRect(&at(a), &at(b), &box);
                const long long waste = Pixels(box) - Pixels(at(a)) - Pixels(at(b));
                if (leastWaste < 0 || waste < leastWaste) leastWaste = waste, bestA = a, bestB = b;
            }
        SDL_Rect box;
        SDL_UnionRect(&at(bestA), &at(bestB), &box);
        if (bestB != kMost) {
            RemoveAt(bestB);  // the higher index first, so the lower one stays where it is
            RemoveAt(bestA);
            rects_[count_++] = r;
        } else {
            RemoveAt(bestA);
        }
        r = box;
    }
}

long long DirtyArea::Area() const {
    long long sum = 0;
    for (std::size_t i = 0; i < count_; ++i) sum += Pixels(rects_[i]);
    return sum;
}

}  // namespace fw::sdl
