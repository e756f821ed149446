#pragma once

#include <nlohmann/json.hpp>

#include "localization/InterfaceTexts.h"
#include "platform/JsonField.h"
#include "time/GameClock.h"
#include "ui/Window.h"

namespace fw {

struct WelcomeBackData {
    // Shorter absences are a glance at the phone, not a return: nothing is shown.
    int minimumAwaySeconds = 600;
};
WelcomeBackData ReadWelcomeBackData(const JsonField& field);

// What the game did while the player was away, shown when they come back after a while: the time
// away, the energy regained, the crafts that finished and whether the energy-for-a-video offer is
// back. Any tap on it dismisses it, and the run goes on behind it as it always does.
class WelcomeBackWindow final : public Window, public TimeAwayView {
public:
    WelcomeBackWindow(Scene& scene, SpriteCatalog& sprites, WindowStack& stack, InterfaceTexts& texts,
                   const WelcomeBackData& data);

    void ShowTimeAway(const TimeAway& away) override;
    // The last figures shown, for the automation's state.
    nlohmann::json Describe() const;

    TimeAway shownAway;

private:
    WelcomeBackData data_;
};

}  // namespace fw
