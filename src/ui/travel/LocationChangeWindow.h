#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "localization/InterfaceTexts.h"
#include "platform/Animator.h"
#include "platform/DebugLog.h"
#include "platform/JsonField.h"
#include "platform/Scheduler.h"
#include "services/GameAudio.h"
#include "ui/Window.h"

namespace fw {

class ObjectSpawner;

// The black layer's clips: "BlackIn" darkens the screen and ends in the event "OnScreenHide",
// "BlackOut" lifts it again.
struct LocationChangeData {
    AnimatorData blackScreen;
};

// Checks the clips and that the fade back is over before the window closes itself.
LocationChangeData ReadLocationChangeData(const JsonField& field);

// Moves the hero on to the next location. While it is open the game stands still; on
// confirmation the screen fades to black (in real time, since game time is stopped), the run is
// rebuilt behind the black, the game runs again and the black lifts before the window closes.
class LocationChangeWindow {
public:
    // The window closes itself this long (game time) after the new location is in.
    static constexpr float kCloseDelay = 0.6f;

    enum class Phase { Closed, Dialog, FadingIn, Loading, FadingOut };

    struct Services {
        Scene& scene;
        SpriteCatalog& sprites;
        WindowStack& windows;
        Scheduler& scheduler;
        GameAudio& audio;
        InterfaceTexts& texts;
        DebugLog& log;
        ObjectSpawner& objectSpawner;
        Node& hud;  // where the opening button sits
    };
    LocationChangeWindow(Services services, const LocationChangeData& data);

    // False when an encounter window that passes its target on closing is open (see blockedWhile).
    bool OnOpenWindowClicked();
    void OnSwitchLocationClicked();
    void OnScreenHide();
    void LoadLocationCallback();
    void OnCloseClicked();
    void ResetWindow();
    // The black layer's fade, in real seconds.
    void Update(float realSeconds);

    Phase phase() const { return phase_; }
    float blackAlpha() const;
    nlohmann::json Describe() const;

    // The chest, wheel and Midas windows pass their target when they close. A switch under one of
    // them would rebuild the road, and the later close would pass a target of the new road (or
    // none, while the hero waits for energy). Each returns true while its window is open.
    std::vector<std::function<bool()>> blockedWhile;

    std::unique_ptr<Window> window;
    Node* smallWindow = nullptr;
    Node* blackScreen = nullptr;
    Node* openButton = nullptr;
    Animator blackScreenAnimator;

private:
    void Pose();
    Services s_;
    Phase phase_ = Phase::Closed;
};

}  // namespace fw
