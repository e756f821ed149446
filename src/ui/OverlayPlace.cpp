/*
 * Slides a box up and down its column in fixed steps and keeps the position with the least covered
 * area, the nearer to home on a tie.
 */
#include "ui/OverlayPlace.h"

#include <algorithm>
#include <cmath>

namespace fw {

namespace {
// Finer steps find no better place a player could tell apart.
constexpr float kStep = 4;
}  // namespace

float CoveredArea(std::span<const Rect> keep, const Rect& box) {
    float area = 0;
    for (const Rect& k : keep) {
        // The overlap runs from the larger start to the smaller end; a negative result means a
        // gap.
        const float w = std::min(box.x + box.w, k.x + k.w) - std::max(box.x, k.x);
        const float h = std::min(box.y + box.h, k.y + k.h) - std::max(box.y, k.y);
        if (w > 0 && h > 0) area += w * h;
    }
    return area;
}

bool Overlaps(const Rect& a, const Rect& b) {
    return std::min(a.x + a.w, b.x + b.w) > std::max(a.x, b.x) && std::min(a.y + a.h, b.y + b.h) > std::max(a.y, b.y);
}

Rect PlaceClearOf(std::span<const Rect> keep, Rect home, float top, float bottom) {
    Rect best = home;
    float bestArea = CoveredArea(keep, home), bestDistance = 0;
    // The exact comparison works because the sum starts at zero and only positive areas are added.
    if (bestArea == 0) return home;
    const float last = bottom - home.h;
    for (float y = top; y <= last + 0.5f; y += kStep) {
        Rect at = home;
        // The loop's half-unit slack lets y pass the last place slightly; this pulls it back
        // inside.
        at.y = std::min(y, last);
        const float area = CoveredArea(keep, at), distance = std::abs(at.y - home.y);
        if (area < bestArea || (area == bestArea && distance < bestDistance)) {
            best = at;
            bestArea = area;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace fw
