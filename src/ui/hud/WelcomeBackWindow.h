#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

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
// away, the energy regained, the crafts that finished and what each made, and whether the
// energy-for-a-video offer is back. One button collects every finished craft and goes on; any
// other tap dismisses it, and the crafts wait in the alchemy page as before.
class WelcomeBackWindow final : public Window, public TimeAwayView {
public:
    WelcomeBackWindow(Scene& scene, SpriteCatalog& sprites, WindowStack& stack, InterfaceTexts& texts,
                   const WelcomeBackData& data);

    void ShowTimeAway(const TimeAway& away) override;
    void OnCollectAllClicked();

    // What a craft slot makes: its resource's icon and name. Set by the game.
    struct Made {
        SpriteId icon = kNoSprite;
        std::string name;
    };
    std::function<Made(int slot)> craftMakes;
    // Takes the result of every ready craft slot, as the alchemy page's take buttons do. Set by the game.
    std::function<void()> collectCrafts;
    // True on a device that gets no videos: the window then says nothing of the video's energy.
    std::function<bool()> noVideos;
    // The last figures shown, for the automation's state.
    nlohmann::json Describe() const;

    TimeAway shownAway;

private:
    WelcomeBackData data_;
};

}  // namespace fw
