#include "platform/sdl/SdlSpriteStore.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/sdl/SdlRasterWorker.h"

namespace fw::sdl {

namespace fs = std::filesystem;

namespace {
constexpr std::array<char, 8> kMagic{'F', 'W', 'R', 'A', 'S', 'T', 'E', 'R'};
constexpr std::uint32_t kVersion = 2;  // moves whenever the rasteriser or this layout changes

// What opens every entry: the whole key again, and a checksum of the pixels that follow.
struct Header {
    std::array<char, 8> magic;
    std::uint32_t version;
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t unused;
    std::uint64_t content;
    std::uint64_t checksum;
};
static_assert(sizeof(Header) == 40);

// FNV-1a over 64-bit words (the tail byte by byte): quick enough to check megabytes of pixels
// at every start, and any damaged byte moves it.
std::uint64_t Fnv(const void* data, std::size_t size, std::uint64_t h = 1469598103934665603ull) {
    constexpr std::uint64_t kPrime = 1099511628211ull;
    const auto* p = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        h = (h ^ word) * kPrime;
    }
    for (; i < size; ++i) h = (h ^ p[i]) * kPrime;
    return h;
}

std::string Hex(std::uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}
}  // namespace

SpriteStore::SpriteStore(fs::path folder, std::string renderer) : folder_(std::move(folder)) {
    // Only letters and digits of the renderer's name go into file names.
    for (char c : renderer)
        if (std::isalnum(static_cast<unsigned char>(c))) renderer_ += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (renderer_.empty()) renderer_ = "any";
}

fs::path SpriteStore::DefaultFolder() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') return fs::path(xdg) / "fellwood" / "sprites";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return fs::path(home) / ".cache" / "fellwood" / "sprites";
    return {};
}

fs::path SpriteStore::PathOf(const std::string& svg, int w, int h) const {
    return folder_ / (Hex(Fnv(svg.data(), svg.size())) + "-" + std::to_string(w) + "x" + std::to_string(h) + "-" +
                      renderer_ + ".raster");
}

bool SpriteStore::Has(const std::string& svg, int w, int h) const {
    std::error_code error;
    return fs::is_regular_file(PathOf(svg, w, h), error);
}

SDL_Surface* SpriteStore::Raster(const std::string& svg, int w, int h) {
    const std::uint64_t content = Fnv(svg.data(), svg.size());
    const fs::path file = PathOf(svg, w, h);
    if (SDL_Surface* kept = Read(file, content, w, h)) {
        ++read_;
        return kept;
    }
    SDL_Surface* made = RasteriseSvg(svg, w, h);
    if (!made) return nullptr;
    ++made_;
    if (made->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(made, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(made);
        if (!converted) return nullptr;
        made = converted;
    }
    Write(file, content, made);
    return made;
}

SDL_Surface* SpriteStore::Read(const fs::path& file, std::uint64_t content, int w, int h) const {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    Header header{};
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return nullptr;
    if (header.magic != kMagic || header.version != kVersion || header.width != static_cast<std::uint32_t>(w) ||
        header.height != static_cast<std::uint32_t>(h) || header.content != content)
        return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    std::uint64_t sum = Fnv(nullptr, 0);
    bool whole = true;
    for (int y = 0; y < h && whole; ++y) {
        char* line = static_cast<char*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        whole = static_cast<bool>(in.read(line, static_cast<std::streamsize>(row)));
        sum = Fnv(line, row, sum);
    }
    // Not a byte more: an entry longer than its header says was not written by us whole.
    if (!whole || sum != header.checksum || in.peek() != std::char_traits<char>::eof()) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

// Written to a new file beside it and moved into place, so a reader sees a whole entry or none.
// Row by row through a buffered stream: a copy of a whole background would double its memory.
void SpriteStore::Write(const fs::path& file, std::uint64_t content, SDL_Surface* surface) const {
    std::error_code error;
    fs::create_directories(folder_, error);
    if (error) return;
    const std::size_t row = static_cast<std::size_t>(surface->w) * 4;
    auto line = [surface](int y) {
        return static_cast<const char*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    };
    std::uint64_t sum = Fnv(nullptr, 0);
    for (int y = 0; y < surface->h; ++y) sum = Fnv(line(y), row, sum);
    const Header header{kMagic, kVersion, static_cast<std::uint32_t>(surface->w),
                        static_cast<std::uint32_t>(surface->h), 0, content, sum};

    std::string temp = (folder_ / ("." + file.filename().string() + ".part-XXXXXX")).string();
    const int fd = mkstemp(temp.data());
    if (fd < 0) return;
    FILE* out = fdopen(fd, "wb");
    if (!out) {
        close(fd);
        unlink(temp.c_str());
        return;
    }
    bool ok = std::fwrite(&header, sizeof header, 1, out) == 1;
    for (int y = 0; ok && y < surface->h; ++y) ok = std::fwrite(line(y), 1, row, out) == row;
    ok = std::fclose(out) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), file.c_str()) != 0) unlink(temp.c_str());
}

}  // namespace fw::sdl
