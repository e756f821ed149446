#pragma once

#include <string>

#include "hero/Character.h"
#include "platform/MotionMark.h"
#include "platform/Node.h"
#include "platform/Sprites.h"
#include "run/PresentationData.h"

namespace fw {

class CanvasGame;
class Player;

// The hero's own growth on the main screen, always in view: his level on a badge and his
// experience on a bar under the currency bar; the attack button's cooldown, which drains as the
// axe gets ready; the wood counter's bump when logs arrive; and, while he waits for energy, a
// hint under the energy counter that says why.
class HeroHud {
public:
    HeroHud(Scene& scene, SpriteCatalog& sprites, Character& character, CanvasGame& canvas,
            const Player& player, const PresentationData& data);

    // Level and experience, after every change of them.
    void Refresh(bool force = false);
    // Real time; the cooldown follows the hero's swing.
    void Update(float dt);
    // A log reached the wood counter.
    void BumpWood();
    void SetWaiting(bool waiting);

    Node& panel;
    Label& levelValue;
    Label& expValue;
    Image& expFill;
    Node& cooldown;
    Node& heldRim;  // lit while a tap made during the cooldown waits to swing
    Node& hintNoEnergy;
    Node& locationName;  // the location's name under the experience bar
    // Shows `name` there; a repeat of the name shown changes nothing.
    void ShowLocation(const std::string& name);

private:
    void ShowHint();

    Character& character_;
    const Player& player_;
    const PresentationData& data_;
    Node* woodValue_ = nullptr;
    float bumpAge_ = -1;
    Node* button_ = nullptr;
    float buttonY_ = 0;
    float pressAge_ = -1;
    Node* countdown_ = nullptr;
    std::string shownCountdown_;
    bool hintShaped_ = false;
    MotionMark motion_{panel};
    int shownLevel_ = -1, shownExp_ = -1, shownRequire_ = -1;
};

}  // namespace fw
