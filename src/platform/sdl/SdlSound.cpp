#include "platform/sdl/SdlSound.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace fw {

SdlSoundPlayer::SdlSoundPlayer(std::filesystem::path soundsDir, DebugLog& log) : dir_(std::move(soundsDir)), log_(log) {
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log_.Log(std::string("sound: no audio (") + SDL_GetError() + "); playing silently");
            return;
        }
        startedAudio_ = true;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log_.Log(std::string("sound: cannot open the audio device (") + Mix_GetError() + "); playing silently");
        return;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
}

SdlSoundPlayer::~SdlSoundPlayer() {
    if (open_) Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    if (open_) Mix_CloseAudio();
    if (startedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSoundPlayer::PlayOneShot(std::string_view clip) {
    if (!open_) return;
    auto it = chunks_.find(clip);
    if (it == chunks_.end()) {
        const auto path = dir_ / (std::string(clip) + ".wav");
        Mix_Chunk* chunk = Mix_LoadWAV(path.string().c_str());
        if (!chunk) log_.Log("sound: cannot load " + path.string() + " (" + Mix_GetError() + ")");
        it = chunks_.emplace(std::string(clip), chunk).first;
    }
    // With every channel busy the newest clip is dropped; a missing chop in a flurry goes unheard.
    if (it->second) Mix_PlayChannel(-1, it->second, 0);
}

}  // namespace fw
