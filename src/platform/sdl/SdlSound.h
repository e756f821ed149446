#pragma once

#include <SDL_audio.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/ClipMixer.h"
#include "platform/DebugLog.h"
#include "platform/SoundPlayer.h"

namespace fw {

// Plays the game's one-shot clips through the sound card, each over whatever already plays.
// The clips are plain WAV files, so SDL's own audio reads and mixes them: no codec library is
// loaded at start for sounds that need none. Without a working device the game simply stays silent.
class SdlSoundPlayer final : public SoundPlayer {
public:
    static constexpr int kChannels = ClipMixer::kVoices;
    static constexpr int kRate = 44100;

    SdlSoundPlayer(std::filesystem::path soundsDir, DebugLog& log);
    ~SdlSoundPlayer() override;
    SdlSoundPlayer(const SdlSoundPlayer&) = delete;
    SdlSoundPlayer& operator=(const SdlSoundPlayer&) = delete;

    // Loads sounds/<clip>.wav on first use and keeps it; a clip that will not load is reported once.
    void PlayOneShot(std::string_view clip) override;
    bool open() const { return open_; }
    // Clips sounding now (they end on the audio thread as the device plays them).
    int playing() const;

private:
    static void Fill(void* self, Uint8* stream, int bytes);
    ClipMixer::Clip Load(const std::filesystem::path& path);

    std::filesystem::path dir_;
    DebugLog& log_;
    bool open_ = false;
    bool startedAudio_ = false;
    SDL_AudioDeviceID device_ = 0;
    ClipMixer mixer_;                                         // shared with the audio thread, under the device's lock
    std::map<std::string, ClipMixer::Clip, std::less<>> clips_;  // null for clips that failed
};

}  // namespace fw
