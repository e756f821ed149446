#pragma once

#include <deque>
#include <string>

#include "platform/Random.h"

namespace fw::test {

// Hands out the given draws in order. A draw that was not scripted, is of another kind, or falls
// outside the range the game asked for fails the test loudly: the order of draws is part of the
// rules.
class ScriptedRandom final : public Random {
public:
    ScriptedRandom& Int(int value);
    ScriptedRandom& Float(float value);
    ScriptedRandom& Circle(Vec2 value);

    int RangeInt(int minInclusive, int maxExclusive) override;
    float RangeFloat(float minInclusive, float maxInclusive) override;
    Vec2 InsideUnitCircle() override;

    std::size_t remaining() const { return draws_.size(); }
    void Clear() { draws_.clear(); }
    // Draws not scripted get these instead of failing, for long runs that only script the start.
    Random* fallback = nullptr;

private:
    enum class Kind { Int, Float, Circle };
    struct Draw {
        Kind kind;
        float value;
        Vec2 point;
    };
    Draw Next(Kind kind, const std::string& request);
    std::deque<Draw> draws_;
};

}  // namespace fw::test
