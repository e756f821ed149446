#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>

struct SDL_Surface;

namespace fw::sdl {

// Rasterised pictures kept on disk between starts, so a second start reads its art instead of
// rasterising it. An entry is named by the SVG's content hash, the raster's size and the renderer,
// and carries the same key and a checksum of its pixels: an entry that does not match all of them
// (cut short, damaged, written by another version) is rasterised again and written anew, never
// drawn. A folder that cannot be written only means every picture is rasterised.
class SpriteStore {
public:
    SpriteStore(std::filesystem::path folder, std::string renderer);

    // The raster of `svg` at w x h, from the folder or freshly made (and then kept). Any thread.
    // Null when the SVG cannot be rasterised.
    SDL_Surface* Raster(const std::string& svg, int w, int h);
    // Whether an entry for that raster is there (it may still prove damaged when read).
    bool Has(const std::string& svg, int w, int h) const;
    // Where the raster of `svg` at w x h is kept.
    std::filesystem::path PathOf(const std::string& svg, int w, int h) const;

    std::uint64_t read() const { return read_; }
    std::uint64_t made() const { return made_; }

    // The folder for the kept pictures: $XDG_CACHE_HOME/fellwood/sprites, else ~/.cache/...
    // Empty when neither is set.
    static std::filesystem::path DefaultFolder();

private:
    SDL_Surface* Read(const std::filesystem::path& file, std::uint64_t content, int w, int h) const;
    void Write(const std::filesystem::path& file, std::uint64_t content, SDL_Surface* surface) const;

    std::filesystem::path folder_;
    std::string renderer_;
    std::atomic<std::uint64_t> read_{0}, made_{0};
};

}  // namespace fw::sdl
