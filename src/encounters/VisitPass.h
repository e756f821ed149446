#pragma once

#include <functional>
#include <utility>

#include "run/Encounter.h"

namespace fw {

// The pass callback of one visit. Each visit calls it exactly once: a second call would pass the
// target the hero is already running to, so it is dropped once used.
class VisitPass {
public:
    void Begin(std::function<void()> pass) { pass_ = std::move(pass); }
    bool active() const { return static_cast<bool>(pass_); }
    // Ends the visit without passing: its target left the road with the rest of it.
    void Drop() { pass_ = nullptr; }
    // Passes the target; false, doing nothing, when the visit has already ended.
    bool Pass() {
        auto pass = std::exchange(pass_, nullptr);
        if (!pass) return false;
        pass();
        return true;
    }

private:
    std::function<void()> pass_;
};

// An encounter whose window opens on arrival and whose closing lets the hero run on.
class PassOnClose : public Encounter {
public:
    // The scene's window: opens with the close callback.
    std::function<void(std::function<void()>)> window;
    void OnPlayerAchieved(std::function<void()> onPlayerPass) override {
        playerPassAction.Begin(std::move(onPlayerPass));
        if (window) window([this] { OnWindowClosed(); });
    }
    void OnWindowClosed() { playerPassAction.Pass(); }
    VisitPass playerPassAction;
};

}  // namespace fw
