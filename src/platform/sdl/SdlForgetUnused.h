#pragma once

#include <cstdint>
#include <vector>

#include <SDL.h>

namespace fw::sdl {

// Drops the kept copies not drawn for more than `after` frames, giving back their textures: the
// turned, faded and composed copies each keep only what the last while of play drew.
template <class Entry, class TextureOf>
void ForgetUnused(std::vector<Entry>& entries, std::uint64_t frame, std::uint64_t after, TextureOf textureOf) {
    std::erase_if(entries, [&](Entry& e) {
        if (frame - e.lastUsed <= after) return false;
        SDL_DestroyTexture(textureOf(e));
        return true;
    });
}

}  // namespace fw::sdl
