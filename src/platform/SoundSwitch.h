#pragma once

#include <string_view>

#include "platform/SoundPlayer.h"

namespace fw {

// Stands between the game and the sound player so one switch silences every clip, the hero's
// steps included. `on` is the player's own choice (kept in the save); `muted` is the session's
// override from the command line and is never saved, so a muted run does not turn the sound off
// for the next one.
class SoundSwitch final : public SoundPlayer {
public:
    explicit SoundSwitch(SoundPlayer& player) : player_(player) {}
    void PlayOneShot(std::string_view clip) override {
        if (on && !muted) player_.PlayOneShot(clip);
    }
    bool audible() const { return on && !muted; }

    bool on = true;
    bool muted = false;

private:
    SoundPlayer& player_;
};

}  // namespace fw
