#pragma once

#include <functional>

#include "encounters/VisitPass.h"

namespace fw {

// The shop: its window opens on arrival and again at a tap on attack; the skip button passes it.
class Shop final : public Encounter {
public:
    std::function<void(Shop&)> window;  // shows the scene's shop window for this shop
    void OnPlayerAchieved(std::function<void()> onTargetPassed) override {
        OnTargetPassed.Begin(std::move(onTargetPassed));
        if (window) window(*this);
    }
    // False when no visit is in progress.
    bool SkipNpc() { return OnTargetPassed.Pass(); }
    VisitPass OnTargetPassed;
};

}  // namespace fw
