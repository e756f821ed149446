#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace fw {
namespace {

namespace fs = std::filesystem;

const fs::path kArt = FELLWOOD_DATA_DIR "/art";

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A picture rasterised the way the game does it, as RGBA bytes; empty when the loader refuses it.
struct Raster {
    int w = 0, h = 0;
    std::vector<Uint8> rgba;
};

Raster Rasterise(const std::string& svg, int w, int h) {
    Raster r;
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!s) return r;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!c) return r;
    r.w = c->w;
    r.h = c->h;
    for (int y = 0; y < c->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(c->pixels) + y * c->pitch;
        r.rgba.insert(r.rgba.end(), row, row + 4 * c->w);
    }
    SDL_FreeSurface(c);
    return r;
}

std::size_t CoveredPixels(const Raster& r) {
    std::size_t n = 0;
    for (std::size_t i = 3; i < r.rgba.size(); i += 4) n += r.rgba[i] > 16;
    return n;
}

// The loader silently drops what it cannot draw, so a picture using it would look wrong in the
// game without a word: every file keeps to the features it renders, and draws something.
TEST(Art, EveryPictureUsesOnlyWhatTheLoaderDrawsAndIsNotEmpty) {
    const std::regex unsupported(R"(<\s*(filter|mask|clipPath|text|use|image|style|pattern|foreignObject)\b)");
    const std::regex root(R"(<svg\b[^>]*>)"), width(R"rx(\swidth="(\d+)")rx"),
        height(R"rx(\sheight="(\d+)")rx"), viewBox(R"rx(\sviewBox="0 0 (\d+) (\d+)")rx");
    int files = 0;
    for (const auto& entry : fs::directory_iterator(kArt)) {
        if (entry.path().extension() != ".svg") continue;
        ++files;
        SCOPED_TRACE(entry.path().filename().string());
        const std::string svg = ReadAll(entry.path());
        std::smatch m;
        EXPECT_FALSE(std::regex_search(svg, m, unsupported)) << "uses <" << m[1] << ">";
        ASSERT_TRUE(std::regex_search(svg, m, root)) << "no <svg> element";
        const std::string tag = m[0];
        std::smatch w, h, box;
        ASSERT_TRUE(std::regex_search(tag, w, width) && std::regex_search(tag, h, height) &&
                    std::regex_search(tag, box, viewBox))
            << "the rasterised size needs width, height and a viewBox from the origin";
        EXPECT_EQ(w[1], box[1]) << "width differs from the viewBox";
        EXPECT_EQ(h[1], box[2]) << "height differs from the viewBox";

        const Raster r = Rasterise(svg, 64, 64);
        ASSERT_FALSE(r.rgba.empty()) << IMG_GetError();
        EXPECT_GT(CoveredPixels(r), static_cast<std::size_t>(r.w * r.h) / 20) << "draws almost nothing";
    }
    EXPECT_GT(files, 0);
}

// Items and resources are looked up by name from their type, tier and id: each must be there,
// and a greyed resource must really be grey and darker than the one it stands for.
TEST(Art, EveryItemAndResourceHasItsIconsAndTheGreyedOnesAreGrey) {
    for (const char* type : {"helmet", "chest", "weapon", "gloves", "boots", "ring", "shield"})
        for (int tier = 0; tier < 6; ++tier) {
            const std::string name = std::string("item_") + type + "_" + std::to_string(tier) + ".svg";
            EXPECT_TRUE(fs::exists(kArt / name)) << name;
        }
    for (int id = 0; id < 8; ++id) {
        const std::string base = "resource_" + std::to_string(id);
        SCOPED_TRACE(base);
        ASSERT_TRUE(fs::exists(kArt / (base + ".svg")));
        ASSERT_TRUE(fs::exists(kArt / (base + "_off.svg")));
        const Raster on = Rasterise(ReadAll(kArt / (base + ".svg")), 48, 48);
        const Raster off = Rasterise(ReadAll(kArt / (base + "_off.svg")), 48, 48);
        ASSERT_FALSE(on.rgba.empty());
        ASSERT_FALSE(off.rgba.empty());
        double onLight = 0, offLight = 0;
        int coloured = 0;
        for (std::size_t i = 0; i + 3 < off.rgba.size(); i += 4) {
            const int r = off.rgba[i], g = off.rgba[i + 1], b = off.rgba[i + 2], a = off.rgba[i + 3];
            if (a < 200) continue;
            coloured += std::max({r, g, b}) - std::min({r, g, b}) > 6;
            offLight += r + g + b;
        }
        for (std::size_t i = 0; i + 3 < on.rgba.size(); i += 4)
            if (on.rgba[i + 3] >= 200) onLight += on.rgba[i] + on.rgba[i + 1] + on.rgba[i + 2];
        EXPECT_EQ(coloured, 0) << "the greyed picture keeps colour";
        EXPECT_LT(offLight, onLight * 0.8) << "the greyed picture is not dimmer";
    }
}

}  // namespace
}  // namespace fw
