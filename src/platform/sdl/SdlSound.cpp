/*
 * Plays short WAV clips through an SDL audio device. PlayOneShot loads a clip the first time it is
 * asked for, converts it to the mixer's format and starts it; SDL's audio thread then calls Fill,
 * which has the mixer write the output. The mixer is shared by both threads, so calls from outside
 * the callback hold the device lock. If audio cannot be opened, the object still works but plays
 * nothing.
 */
#include "platform/sdl/SdlSound.h"

#include <SDL.h>

#include <cstring>
#include <vector>

namespace fw {

SdlSoundPlayer::SdlSoundPlayer(std::filesystem::path soundsDir, DebugLog& log) : dir_(std::move(soundsDir)), log_(log) {
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log_.Log(std::string("sound: no audio (") + SDL_GetError() + "); playing silently");
            return;
        }
        // Remembered so that the destructor shuts down audio only if this object started it.
        startedAudio_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlSoundPlayer::Fill;
    want.userdata = this;
    // No changes allowed: SDL converts to whatever the card takes, so the mixer always writes this.
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        log_.Log(std::string("sound: cannot open the audio device (") + SDL_GetError() + "); playing silently");
        return;
    }
    // SDL opens a device paused; Fill is not called until this.
    SDL_PauseAudioDevice(device_, 0);
    open_ = true;
}

// The device must close before the members go, because Fill reaches mixer_ through this object.
SdlSoundPlayer::~SdlSoundPlayer() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);  // the audio thread has stopped once this returns
    if (startedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSoundPlayer::Fill(void* self, Uint8* stream, int bytes) {
    auto* player = static_cast<SdlSoundPlayer*>(self);
    // A stereo frame is two 16-bit samples, 4 bytes, so a 4096-byte buffer asks for 1024 frames.
    player->mixer_.Mix(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / (2 * sizeof(std::int16_t)));
}

ClipMixer::Clip SdlSoundPlayer::Load(const std::filesystem::path& path) {
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.string().c_str(), &spec, &data, &length)) {
        log_.Log("sound: cannot load " + path.string() + " (" + SDL_GetError() + ")");
        return nullptr;
    }
    // Every clip is kept as the mixer plays it: mono, 16-bit, at the device's rate.
    SDL_AudioCVT cvt{};
    const int needed = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 1, kRate);
    if (needed < 0) {
        log_.Log("sound: cannot convert " + path.string() + " (" + SDL_GetError() + ")");
        SDL_FreeWAV(data);
        return nullptr;
    }
    // SDL converts in place, so the buffer needs room for the largest intermediate size, len_mult
    // times the input. When no conversion is needed the loaded bytes fit as they are.
    std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(needed ? cvt.len_mult : 1));
    if (length > 0) std::memcpy(work.data(), data, length);
    SDL_FreeWAV(data);
    std::size_t bytes = length;
    if (needed) {
        cvt.buf = work.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) != 0) {
            log_.Log("sound: cannot convert " + path.string() + " (" + SDL_GetError() + ")");
            return nullptr;
        }
        // The converted length can differ from the input's: 4000 bytes of 16-bit stereo already at
        // kRate become 2000 bytes of mono, 1000 samples.
        bytes = static_cast<std::size_t>(cvt.len_cvt);
    }
    auto samples = std::make_shared<std::vector<std::int16_t>>(bytes / sizeof(std::int16_t));
    if (!samples->empty()) std::memcpy(samples->data(), work.data(), samples->size() * sizeof(std::int16_t));
    return samples;
}

void SdlSoundPlayer::PlayOneShot(std::string_view clip) {
    if (!open_) return;
    auto it = clips_.find(clip);
    // A failed load is stored as null too, so a missing file is tried and logged once. Loading
    // happens before the lock is taken, so reading the file does not hold up the audio thread.
    if (it == clips_.end()) it = clips_.emplace(std::string(clip), Load(dir_ / (std::string(clip) + ".wav"))).first;
    if (!it->second) return;
    SDL_LockAudioDevice(device_);
    mixer_.Start(it->second);
    SDL_UnlockAudioDevice(device_);
}

int SdlSoundPlayer::playing() const {
    SDL_LockAudioDevice(device_);
    const int n = mixer_.playing();
    SDL_UnlockAudioDevice(device_);
    return n;
}

}  // namespace fw
