#pragma once

#include <span>

#include "ui/Window.h"

namespace fw {

// Where an overlay (a notification, the level-up ribbon) stands so that it hides nothing the
// player reads: it keeps its column and moves up or down from its home to the nearest place that
// covers none of `keep`; where every place covers something, the one that covers least. Places
// run from `top` to `bottom` of the canvas. Returns the overlay's box there.
Rect PlaceClearOf(std::span<const Rect> keep, Rect home, float top, float bottom);

// How much of `box` the boxes of `keep` cover, summed (a place covered twice counts twice).
float CoveredArea(std::span<const Rect> keep, const Rect& box);

// Whether two boxes share any area (touching edges do not).
bool Overlaps(const Rect& a, const Rect& b);

}  // namespace fw
