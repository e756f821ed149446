#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "lifecycle/Game.h"
#include "platform/DeviceClock.h"

namespace fw {

// The whole state as one JSON object: hero record, currencies, characteristics, the targets ahead
// and every shown canvas window with its labels.
nlohmann::json DescribeState(const Game& game);
// Adds what the run shows the player (cooldown, held tap, resting hero, floating texts) to `state`.
void DescribePresentation(const Game& game, nlohmann::json& state);
// Every button a player can press now, front window first: [{"path", "label"}, ...].
nlohmann::json DescribeButtons(const WindowStack& windows);
// The inventory window: which half and page show, and what its small windows show.
nlohmann::json DescribeInventoryWindow(const Game& game);
// Which ad units have a video ready, and whether one is on screen.
nlohmann::json DescribeAds(const Game& game);

// Drives a game from text commands, one a line, each answered with one line: "ok", the state as
// JSON, or "error: ..." with nothing changed. The words are stable; scripts and tests rely on them.
class Automation {
public:
    using Screenshot = std::function<bool(const std::string& file, std::string& error)>;

    Automation(Game& game, FakeClock& clock, Screenshot screenshot)
        : game_(game), clock_(clock), screenshot_(std::move(screenshot)) {}

    // The longest command line taken (64 KiB): a longer one is refused, quoting its first
    // kQuotedBytes bytes, and nothing runs.
    static constexpr std::size_t kMaxCommandBytes = 64 * 1024;
    static constexpr std::size_t kQuotedBytes = 80;

    // Runs one command line and returns the answer.
    std::string Execute(std::string_view line);
    bool quitRequested() const { return quit_; }

private:
    std::string Run(std::string_view line);

    Game& game_;
    FakeClock& clock_;
    Screenshot screenshot_;
    bool quit_ = false;
};

}  // namespace fw
