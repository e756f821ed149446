#pragma once

#include <functional>
#include <utility>

#include "encounters/VisitPass.h"
#include "platform/JsonField.h"

namespace fw {

class Character;

struct MidasData {
    int freeWood = 0;
    int adsWood = 0;
    int gemsWood = 0;
};
// `$.midas`: three amounts of wood above 0.
MidasData ReadMidasData(const JsonField& field);

// Midas hands out wood three ways, each once a visit and only while his window is open; closing it
// passes him.
class Midas final : public Encounter {
public:
    Midas(Character& character, MidasData data);

    void OnPlayerAchieved(std::function<void()> onPlayerPassed) override {
        BeginVisit(std::move(onPlayerPassed));
    }
    void BeginVisit(std::function<void()> onPlayerPassed);
    // Each once a visit; false, giving nothing, when taken already or outside an open visit.
    bool TakeWoodFree();
    bool TakeWoodAds();
    // A video closed before its end uses the video offer up for this visit.
    void AdsClosed() {
        if (OnPlayerAchieved_.active()) adsTaken = true;
    }
    // Takes 1 gem (false, with the not-enough notification, when there is none).
    bool TakeWoodGems();
    void SkipNpc() { OnPlayerAchieved_.Pass(); }
    void DropVisit() { OnPlayerAchieved_.Drop(); }
    VisitPass& visit() { return OnPlayerAchieved_; }
    const VisitPass& visit() const { return OnPlayerAchieved_; }

    int freeWood, adsWood, gemsWood;
    bool freeTaken = false, adsTaken = false, gemsTaken = false;
    std::function<void()> window;  // opens the scene's Midas window

private:
    VisitPass OnPlayerAchieved_;
    Character& character_;
};

}  // namespace fw
