#include "platform/sdl/SdlTextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace fw::sdl {

namespace {
constexpr const char* kFacePaths[2] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
};
constexpr SDL_Color kRim{0x2a, 0x1a, 0x0e, 255};  // dark bark brown, softer than black on the greens
constexpr float kRimLogicalPx = 2;

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

bool IsCjk(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF)      // Hangul jamo
           || (c >= 0x2E80 && c <= 0x9FFF)   // CJK radicals, punctuation, kana, compatibility jamo, ideographs
           || (c >= 0xA960 && c <= 0xA97F)   // Hangul jamo extended
           || (c >= 0xAC00 && c <= 0xD7FF)   // Hangul syllables
           || (c >= 0xF900 && c <= 0xFAFF)   // compatibility ideographs
           || (c >= 0xFE30 && c <= 0xFE4F)   // vertical forms
           || (c >= 0xFF00 && c <= 0xFFEF)   // full and half width forms
           || (c >= 0x20000 && c <= 0x3FFFF);  // rare ideographs
}
}  // namespace

bool NeedsCjkFont(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
            ++i;  // a stray or cut-off byte: skip it
            continue;
        }
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto cont = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cont & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (cont & 0x3F);
        }
        if (!ok) {
            ++i;
            continue;
        }
        if (IsCjk(c)) return true;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return false;
}

TextCache::TextCache(SDL_Renderer* renderer, DebugLog& log, RenderStats& stats)
    : renderer_(renderer), log_(log), stats_(stats) {
    ttf_ = TTF_Init() == 0;
    if (!ttf_) {
        log_.Log(std::string("text: cannot start the font library (") + TTF_GetError() + "); drawing no text");
        noFontLogged_ = true;
    }
    entries_.reserve(64);
}

TextCache::~TextCache() {
    for (auto& [label, e] : entries_)
        if (e.text.texture) SDL_DestroyTexture(e.text.texture);
    for (OpenFont& f : fonts_) TTF_CloseFont(f.font);
    if (ttf_) TTF_Quit();
}

TTF_Font* TextCache::Font(Face face, int px, int outline) {
    if (faceMissing_[face]) return nullptr;
    for (const OpenFont& f : fonts_)
        if (f.face == face && f.px == px && f.outline == outline) return f.font;
    TTF_Font* font = TTF_OpenFont(kFacePaths[face], px);
    if (!font) {
        faceMissing_[face] = true;
        log_.Log(std::string("text: cannot open ") + kFacePaths[face] + " (" + TTF_GetError() + ")");
        return nullptr;
    }
    if (outline > 0) TTF_SetFontOutline(font, outline);
    fonts_.push_back({face, px, outline, font});
    return font;
}

void TextCache::Rasterise(const Label& label, float scale, Entry& entry) {
    if (entry.text.texture) SDL_DestroyTexture(entry.text.texture);
    entry.text = {};
    const std::string& text = label.text();
    if (!ttf_ || text.empty() || label.size() <= 0) return;

    const int px = std::max(1, static_cast<int>(std::lround(label.size() * scale)));
    const int rim = label.outline ? std::max(1, static_cast<int>(std::lround(kRimLogicalPx * scale))) : 0;
    Face face = NeedsCjkFont(text) ? kCjk : kLatin;
    TTF_Font* fill = Font(face, px, 0);
    if (!fill) {
        // Either face shows Latin; the CJK face is the only one with ideographs, so a missing CJK
        // face still gets some text out rather than none.
        face = face == kLatin ? kCjk : kLatin;
        fill = Font(face, px, 0);
    }
    if (!fill) {
        if (!noFontLogged_) log_.Log("text: no font could be opened; drawing no text");
        noFontLogged_ = true;
        return;
    }
    const bool multiline = text.find('\n') != std::string::npos;
    const int wrapAlign = label.align == Align::Left ? TTF_WRAPPED_ALIGN_LEFT
                          : label.align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                        : TTF_WRAPPED_ALIGN_CENTER;
    auto render = [&](TTF_Font* font, SDL_Color colour) {
        if (!multiline) return TTF_RenderUTF8_Blended(font, text.c_str(), colour);
        TTF_SetFontWrappedAlign(font, wrapAlign);
        return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), colour, 0);
    };

    const Color c = label.color();
    SDL_Surface* surface = render(fill, SDL_Color{Byte(c.r), Byte(c.g), Byte(c.b), 255});
    if (surface && rim > 0) {
        TTF_Font* rimFont = Font(face, px, rim);
        SDL_Surface* under = rimFont ? render(rimFont, kRim) : nullptr;
        if (under) {
            SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
            SDL_Rect at{rim, rim, surface->w, surface->h};
            SDL_BlitSurface(surface, nullptr, under, &at);
            SDL_FreeSurface(surface);
            surface = under;
            entry.text.rim = rim;
        }
    }
    ++stats_.textRasterised;
    if (!surface) {
        log_.Log(std::string("text: cannot rasterise a label (") + TTF_GetError() + ")");
        return;
    }
    entry.text.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    entry.text.width = surface->w;
    entry.text.height = surface->h;
    SDL_FreeSurface(surface);
    if (entry.text.texture) {
        SDL_SetTextureBlendMode(entry.text.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.text.texture, SDL_ScaleModeLinear);
    } else {
        entry.text = {};
    }
}

const TextCache::Text& TextCache::Get(const Label& label, float scale, std::uint64_t frame) {
    Entry& entry = entries_[&label];  // allocates only the first time a label is seen
    entry.lastUsed = frame;
    if (entry.revision != label.revision() || entry.generation != generation_) {
        Rasterise(label, scale, entry);
        entry.revision = label.revision();
        entry.generation = generation_;
    }
    return entry.text;
}

void TextCache::Forget(std::uint64_t frame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame - it->second.lastUsed > kForgetAfterFrames) {
            if (it->second.text.texture) SDL_DestroyTexture(it->second.text.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace fw::sdl
