#pragma once

#include "platform/Vec.h"

// The colours the windows share, so that one window split over several files stays one colour.
namespace fw::palette {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr Color kGold{0.95f, 0.76f, 0.31f, 1};
constexpr Color kCream{1.f, 0.96f, 0.86f, 1};
constexpr Color kGreen{0.62f, 0.92f, 0.45f, 1};  // a gain: an enchant, a bonus, a slot bought

}  // namespace fw::palette
