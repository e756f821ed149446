#pragma once

#include <functional>
#include <utility>

#include "run/Encounter.h"

namespace fw {

// Where one visit at an encounter stands. The windows only show it: a visit that is not open takes
// no purchase, no item put in and none taken out, whatever a late tap or video asks.
enum class VisitState {
    Arrived,  // the hero stands at it; its window waits for the player's own window to close
    Open,     // its window is shown and takes taps
    Hidden,   // its window was put away without leaving (the bag beside it closed); attack reopens it
    Passed,   // the hero has left it (or never came): nothing of it can be had any more
};

// One visit and its pass callback. Each visit calls the callback exactly once: a second call would
// pass the target the hero is already running to, so it is dropped once used.
class VisitPass {
public:
    void Begin(std::function<void()> pass) {
        pass_ = std::move(pass);
        state_ = VisitState::Arrived;
    }
    VisitState state() const { return state_; }
    // The hero stands at it (whether or not its window shows).
    bool active() const { return state_ != VisitState::Passed; }
    // Its window shows and its offers can be taken.
    bool open() const { return state_ == VisitState::Open; }
    void Opened() {
        if (active()) state_ = VisitState::Open;
    }
    void Hidden() {
        if (state_ == VisitState::Open) state_ = VisitState::Hidden;
    }
    // Ends the visit without passing: its target left the road with the rest of it.
    void Drop() {
        pass_ = nullptr;
        state_ = VisitState::Passed;
    }
    // Passes the target; false, doing nothing, when the visit has already ended.
    bool Pass() {
        if (!active()) return false;
        state_ = VisitState::Passed;
        auto pass = std::exchange(pass_, nullptr);
        if (pass) pass();
        return true;
    }

private:
    std::function<void()> pass_;
    VisitState state_ = VisitState::Passed;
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
