#pragma once

#include <functional>

namespace fw {

// Anything on the road besides a tree: the hero hands it the target-passed callback on arrival,
// and it calls that exactly once when the player leaves it.
class Encounter {
public:
    virtual ~Encounter() = default;
    virtual void OnPlayerAchieved(std::function<void()> onTargetPassed) = 0;
};

}  // namespace fw
