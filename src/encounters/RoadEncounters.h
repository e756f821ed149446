#pragma once

#include <functional>
#include <utility>

#include "platform/JsonField.h"
#include "run/Encounter.h"

namespace fw {

class Character;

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

// The chest on the road.
class Chest final : public PassOnClose {};
// The wheel of fortune on the road.
class Fortune final : public PassOnClose {};

struct MidasData {
    int freeWood = 0;
    int adsWood = 0;
    int gemsWood = 0;
};
// `$.midas`: three amounts of wood above 0.
MidasData ReadMidasData(const JsonField& field);

// Midas hands out wood three ways, each once a visit; closing his window passes him.
class Midas final : public Encounter {
public:
    Midas(Character& character, MidasData data);

    void OnPlayerAchieved(std::function<void()> onPlayerPassed) override {
        BeginVisit(std::move(onPlayerPassed));
    }
    void BeginVisit(std::function<void()> onPlayerPassed);
    void TakeWoodFree();
    void TakeWoodAds();
    // Takes 1 gem (false, with the not-enough notification, when there is none).
    bool TakeWoodGems();
    void SkipNpc() { OnPlayerAchieved_.Pass(); }
    void DropVisit() { OnPlayerAchieved_.Drop(); }

    int freeWood, adsWood, gemsWood;
    std::function<void()> window;  // opens the scene's Midas window

private:
    VisitPass OnPlayerAchieved_;
    Character& character_;
};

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
