#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/DebugLog.h"
#include "platform/SoundPlayer.h"

struct Mix_Chunk;

namespace fw {

// Plays the game's one-shot clips through the sound card, each over whatever already plays.
// Without a working device the game simply stays silent.
class SdlSoundPlayer final : public SoundPlayer {
public:
    static constexpr int kChannels = 32;  // chops, steps and chimes overlap during a fast fight

    SdlSoundPlayer(std::filesystem::path soundsDir, DebugLog& log);
    ~SdlSoundPlayer() override;
    SdlSoundPlayer(const SdlSoundPlayer&) = delete;
    SdlSoundPlayer& operator=(const SdlSoundPlayer&) = delete;

    // Loads sounds/<clip>.wav on first use and keeps it; a clip that will not load is reported once.
    void PlayOneShot(std::string_view clip) override;
    bool open() const { return open_; }

private:
    std::filesystem::path dir_;
    DebugLog& log_;
    bool open_ = false;
    bool startedAudio_ = false;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks_;  // null for clips that failed
};

}  // namespace fw
