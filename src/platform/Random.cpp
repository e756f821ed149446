/*
 * All draws advance one engine, so the order of calls shapes the results as much as the seed.
 */
#include "platform/Random.h"

namespace fw {

int SeededRandom::RangeInt(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // This distribution includes both ends, so 0 and 3 give 0, 1 or 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(engine_);
}

float SeededRandom::RangeFloat(float minInclusive, float maxInclusive) {
    // Both ends reachable: a 32-bit draw scaled onto the closed interval.
    double u = static_cast<double>(engine_()) / static_cast<double>(std::mt19937::max());
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * u);
}

Vec2 SeededRandom::InsideUnitCircle() {
    std::uniform_real_distribution<float> d(-1.f, 1.f);
    for (;;) {
        // Points in the square's corners are drawn again, which keeps the disc evenly covered.
        Vec2 p{d(engine_), d(engine_)};
        if (p.x * p.x + p.y * p.y <= 1.f) return p;
    }
}

}  // namespace fw
