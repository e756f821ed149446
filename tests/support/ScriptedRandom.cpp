/*
 * Replays a queue of scripted random draws. The builder calls append to it and return the object,
 * so a script reads as one chain. Each request from the game goes through Next, which takes the
 * front draw, and the range check follows in the caller.
 */
#include "support/ScriptedRandom.h"

#include <stdexcept>

namespace fw::test {

namespace {
// The numbers follow the order of Kind's enumerators, so the two must change together.
const char* Name(int kind) { return kind == 0 ? "integer" : kind == 1 ? "float" : "unit-circle point"; }
}  // namespace

ScriptedRandom& ScriptedRandom::Int(int value) {
    draws_.push_back({Kind::Int, static_cast<float>(value), {}});
    return *this;
}
ScriptedRandom& ScriptedRandom::Float(float value) {
    draws_.push_back({Kind::Float, value, {}});
    return *this;
}
ScriptedRandom& ScriptedRandom::Circle(Vec2 value) {
    draws_.push_back({Kind::Circle, 0, value});
    return *this;
}

ScriptedRandom::Draw ScriptedRandom::Next(Kind kind, const std::string& request) {
    if (draws_.empty()) throw std::logic_error("unscripted random draw: " + request);
    Draw d = draws_.front();
    // A draw of the wrong kind stays in the queue; one that is out of range has already been taken
    // when its caller throws.
    if (d.kind != kind)
        throw std::logic_error("scripted a " + std::string(Name(static_cast<int>(d.kind))) + " draw but the game asked " +
                               request);
    draws_.pop_front();
    return d;
}

int ScriptedRandom::RangeInt(int minInclusive, int maxExclusive) {
    std::string request = "integer in [" + std::to_string(minInclusive) + ", " + std::to_string(maxExclusive) + ")";
    // The fallback serves only once the queue is empty, so scripted draws still come first.
    if (draws_.empty() && fallback) return fallback->RangeInt(minInclusive, maxExclusive);
    int v = static_cast<int>(Next(Kind::Int, request).value);
    // The upper end is excluded: for [0, 4) a scripted 3 passes and 4 throws. RangeFloat accepts
    // both ends.
    if (v < minInclusive || v >= maxExclusive)
        throw std::logic_error("scripted " + std::to_string(v) + " for an " + request);
    return v;
}

float ScriptedRandom::RangeFloat(float minInclusive, float maxInclusive) {
    std::string request = "float in [" + std::to_string(minInclusive) + ", " + std::to_string(maxInclusive) + "]";
    if (draws_.empty() && fallback) return fallback->RangeFloat(minInclusive, maxInclusive);
    float v = Next(Kind::Float, request).value;
    if (v < minInclusive || v > maxInclusive)
        throw std::logic_error("scripted " + std::to_string(v) + " for a " + request);
    return v;
}

Vec2 ScriptedRandom::InsideUnitCircle() {
    if (draws_.empty() && fallback) return fallback->InsideUnitCircle();
    return Next(Kind::Circle, "unit-circle point").point;
}

}  // namespace fw::test
