#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "hero/Shortage.h"
#include "localization/InterfaceTexts.h"
#include "platform/Animator.h"
#include "platform/AnimatorData.h"
#include "platform/Node.h"
#include "platform/Sprites.h"
#include "services/GameAudio.h"
#include "ui/Window.h"

namespace fw {

// How one overlay moves: its clips (the trigger starts one, an event at its end hides the overlay),
// how long it takes to appear and to fade, and how far it travels while appearing (pixels down).
struct OverlayMotion {
    AnimatorData animator;
    float fadeIn = 0.2f;
    float fadeOut = 0.3f;
    float slide = 0;
};

struct NotificationData {
    OverlayMotion drop, error, levelUp;
};

// Checks that every trigger the overlays fire names a clip and every clip ends in its end event.
NotificationData ReadNotificationData(const JsonField& field);

// Stands each overlay where it hides no counter, timer, tab or title the windows keep clear, nor
// another overlay showing: at its home if that is clear, else the nearest clear place in its column.
// An overlay is placed as it shows and moves again only when what it stands over changes (a window
// opens under it) and another place hides less.
class OverlayPlacer {
public:
    explicit OverlayPlacer(const WindowStack& windows) : windows_(windows) {}
    // An overlay whose root is the centre of a box of `home`'s size, at home there.
    void Add(Node& root, Rect home);
    // A new height for an overlay that grows and shrinks with what it shows, about its home's centre.
    void SetHeight(const Node& root, float height);
    void Place(Node& root);
    // Once a frame for each overlay showing.
    void Keep(Node& root);
    // Where the overlay stands now on the canvas.
    Rect BoxOf(const Node& root) const;

private:
    struct Overlay {
        Node* root;
        Rect home;
    };
    const Overlay* Find(const Node& root) const;
    // What `root` must leave clear now: the kept boxes and the other overlays showing.
    void Obstacles(const Node& root);
    float CoveredNow(const Overlay& o);
    const WindowStack& windows_;
    std::vector<Overlay> overlays_;
    std::vector<Rect> keep_;
};

// Something was received: its icon and name, under the "received" caption.
class DropNotification {
public:
    DropNotification(Scene& scene, SpriteCatalog& sprites, GameAudio& audio, InterfaceTexts& texts,
                         const OverlayMotion& motion);
    // A call while one shows replaces its icon and name and starts it again: the last call wins.
    void ShowDropNotification(SpriteId icon, const std::string& name);
    void OnAnimationEnd();
    void Update(float realSeconds);

    OverlayPlacer* placer = nullptr;
    Node& root;
    Node* child;
    Label* name;
    Image* icon;
    Animator animator;

private:
    GameAudio& audio_;
    const OverlayMotion& motion_;
    Layout layout_;
};

// The two refusals a player meets: not enough of something, and a full bag. They are separate
// messages with a clip each, so both can show at once and each hides at the end of its own clip.
class ErrorNotification {
public:
    ErrorNotification(Scene& scene, SpriteCatalog& sprites, GameAudio& audio, InterfaceTexts& texts,
                          const OverlayMotion& motion);
    void ShowErrorInventoryIsFull();
    // Names what was short where a line says it ("Not enough wood"), else the plain message.
    void ShowErrorNotEnough(Shortage what = Shortage::Unnamed);
    void OnAnimationEndInventory();
    void OnAnimationEndNotEnough();
    void Update(float realSeconds);

    OverlayPlacer* placer = nullptr;
    Node& root;
    Node* fullInventory;
    Node* notEnough;
    // One controller per message, as two layers of one controller would be: a full-bag message
    // must not cut short the clip (and so the end) of a not-enough message showing beside it.
    Animator animatorInventory;
    Animator animatorNotEnough;

private:
    void Sync();
    GameAudio& audio_;
    const OverlayMotion& motion_;
    InterfaceTexts& texts_;
    Label* notEnoughText_ = nullptr;
    Layout layout_;
};

// The level-up banner, with the level just reached.
class LevelUpBanner {
public:
    LevelUpBanner(Scene& scene, SpriteCatalog& sprites, GameAudio& audio, const InterfaceTexts& texts,
                  const OverlayMotion& motion);
    void ShowAnimation();
    // The level the banner shows: one gain of several levels shows one banner with the last.
    void SetLevel(int level);
    void OnAnimationEnd();
    void Update(float realSeconds);

    OverlayPlacer* placer = nullptr;
    Node& root;
    Animator animator;

private:
    GameAudio& audio_;
    const OverlayMotion& motion_;
    const InterfaceTexts& texts_;
    Layout layout_;
    int level_ = -1;

    std::string LevelText(int level) const;
    void ShowLevel();
};

// The three overlays as the game holds them. They move in real time: a notification raised while
// the game's clock stands still (the location window is open) still plays out and goes.
struct Notifications {
    Notifications(Scene& scene, SpriteCatalog& sprites, GameAudio& audio, InterfaceTexts& texts,
                  WindowStack& windows, const NotificationData& data);
    void Update(float realSeconds);
    // What shows now, for the automation's state.
    nlohmann::json Describe() const;

    OverlayPlacer placer;
    DropNotification drop;
    ErrorNotification error;
    LevelUpBanner levelUp;
};

}  // namespace fw
