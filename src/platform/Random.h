#pragma once

#include <cstdint>
#include <random>

#include "platform/Vec.h"

namespace fw {

// The game's only source of chance. Integer ranges exclude their top, float ranges include both
// ends, as the rules are written.
class Random {
public:
    virtual ~Random() = default;
    virtual int RangeInt(int minInclusive, int maxExclusive) = 0;
    virtual float RangeFloat(float minInclusive, float maxInclusive) = 0;
    virtual Vec2 InsideUnitCircle() = 0;
};

// A seeded generator: the same seed replays the same run.
class SeededRandom final : public Random {
public:
    explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}
    int RangeInt(int minInclusive, int maxExclusive) override;
    float RangeFloat(float minInclusive, float maxInclusive) override;
    Vec2 InsideUnitCircle() override;

private:
    std::mt19937 engine_;
};

}  // namespace fw
