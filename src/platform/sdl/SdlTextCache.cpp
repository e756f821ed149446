/*
 * Turns labels into textures and keeps them from frame to frame. Get compares the label's revision
 * and the cache's generation with those its entry was made from, and only on a mismatch calls
 * Rasterise, which sets the old texture aside, looks among the spares for one with the same look,
 * and draws afresh when there is none. Invalidate moves the generation, so entries go stale at
 * once but are remade only when next asked for. Forget frees those left unused.
 */
#include "platform/sdl/SdlTextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/sdl/SdlScreenBlend.h"

#include <algorithm>
#include <cmath>

namespace fw::sdl {

namespace {
constexpr SDL_Color kRim{0x2a, 0x1a, 0x0e, 255};  // dark bark brown, softer than black on the greens
constexpr float kRimLogicalPx = 2;

// Clamped first, so a channel outside 0 to 1 cannot wrap; 0.5 gives 127.5, rounded to 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, DebugLog& log, RenderStats& stats)
    : renderer_(renderer), log_(log), stats_(stats), fonts_(log) {
    entries_.reserve(64);
}

TextCache::~TextCache() {
    for (auto& [label, e] : entries_)
        if (e.text.texture) SDL_DestroyTexture(e.text.texture);
    for (const Spare& s : spares_) SDL_DestroyTexture(s.text.texture);
}

// Entries keep their old textures until Get or Forget reaches them; only the spares, which carry
// no generation of their own, must go now.
void TextCache::Invalidate() {
    ++generation_;
    for (const Spare& s : spares_) SDL_DestroyTexture(s.text.texture);
    spares_.clear();
}

void TextCache::PutAside(Entry& entry) {
    if (!entry.text.texture) return;
    // Get updates the entry's generation only after Rasterise, so here it is still the one the
    // texture was made in.
    if (entry.generation != generation_ || entry.look.empty()) {
        SDL_DestroyTexture(entry.text.texture);
    } else {
        // At 32 spares the oldest, at the front, makes room.
        if (spares_.size() == kMostSpares) {
            SDL_DestroyTexture(spares_.front().text.texture);
            spares_.erase(spares_.begin());
        }
        spares_.push_back({std::move(entry.look), entry.text});
    }
    entry.text = {};
    entry.look.clear();
}

void TextCache::Rasterise(const Label& label, float scale, Entry& entry) {
    // Done before the search below, so a label whose revision moved without changing its look
    // finds its own texture again.
    PutAside(entry);
    if (!fonts_.ready() || label.text().empty() || label.size() <= 0) return;

    // A text too long for its box is drawn smaller (or broken into lines) rather than over its
    // neighbours.
    const Fonts::Fitted fitted = fonts_.Fit(label, scale);
    const std::string& text = fitted.text;
    const int px = fitted.px;
    // At least one pixel when outlined: a scale of 1.5 gives 3, while 0.2 would round to 0.
    const int rim = label.outline ? std::max(1, static_cast<int>(std::lround(kRimLogicalPx * scale))) : 0;
    const Color c = label.color();
    // The fitted text, its size, outline, colour and alignment decide every pixel; the language
    // (which face draws it) and the density move the generation, which empties the spares.
    std::string look = text;
    // Keeps text and numbers apart: without it "5" at size 12 and "51" at size 2 would both begin
    // "512".
    look += '\0';
    look += std::to_string(px) + ' ' + std::to_string(rim) + ' ' + std::to_string(Byte(c.r)) + ' ' +
            std::to_string(Byte(c.g)) + ' ' + std::to_string(Byte(c.b)) + ' ' + std::to_string(static_cast<int>(label.align));
    const auto spare = std::find_if(spares_.begin(), spares_.end(), [&](const Spare& s) { return s.look == look; });
    if (spare != spares_.end()) {
        entry.text = spare->text;
        // Ownership passes to the entry; a spare left behind would be destroyed twice.
        spares_.erase(spare);
        entry.look = std::move(look);
        return;
    }
    Fonts::Face face = Fonts::kLatin;
    TTF_Font* fill = fonts_.For(text, px, 0, &face);
    if (!fill) return;
    const bool multiline = text.find('\n') != std::string::npos;
    const int wrapAlign = label.align == Align::Left ? TTF_WRAPPED_ALIGN_LEFT
                          : label.align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                        : TTF_WRAPPED_ALIGN_CENTER;
    auto render = [&](TTF_Font* font, SDL_Color colour) {
        if (!multiline) return TTF_RenderUTF8_Blended(font, text.c_str(), colour);
        TTF_SetFontWrappedAlign(font, wrapAlign);
        return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), colour, 0);
    };

    SDL_Surface* surface = render(fill, SDL_Color{Byte(c.r), Byte(c.g), Byte(c.b), 255});
    if (surface && rim > 0) {
        TTF_Font* rimFont = fonts_.For(text, px, rim);
        SDL_Surface* under = rimFont ? render(rimFont, kRim) : nullptr;
        if (under) {
            SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
            // The outlined text reaches rim pixels further on each side, so the fill is shifted by
            // that much to sit centred. If the rim cannot be drawn, the plain fill is kept.
            SDL_Rect at{rim, rim, surface->w, surface->h};
            SDL_BlitSurface(surface, nullptr, under, &at);
            SDL_FreeSurface(surface);
            surface = under;
            entry.text.rim = rim;
        }
    }
    fonts_.CloseOtherScripts();
    ++stats_.textRasterised;
    if (!surface) {
        log_.Log(std::string("text: cannot rasterise a label (") + TTF_GetError() + ")");
        return;
    }
    entry.text.texture = BlendableTexture(renderer_, surface);
    entry.look = std::move(look);
    // Taken from the final surface, so the outline is counted, and before it is freed.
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

// The scale is not compared, so a new density needs Invalidate first. The reference holds until
// Forget drops the entry.
const TextCache::Text& TextCache::Get(const Label& label, float scale, std::uint64_t frame, bool shown) {
    Entry& entry = entries_[&label];  // allocates only the first time a label is seen
    entry.lastUsed = frame;
    // Generations start at 1 and a new entry has 0, so a first request always rasterises.
    if (entry.revision != label.revision() || entry.generation != generation_) {
        // A label made before and changed since is one that changes while it is shown: it is
        // made again soon, at the same size, from fonts that keep their glyphs.
        fonts_.SetKeepWarm(shown && entry.revision != 0 && entry.generation == generation_);
        Rasterise(label, scale, entry);
        fonts_.SetKeepWarm(false);
        // Recorded even when nothing was drawn, so a failing label is not tried again every frame.
        entry.revision = label.revision();
        entry.generation = generation_;
    }
    return entry.text;
}

bool TextCache::Ready(const Label& label, std::uint64_t frame) {
    const auto it = entries_.find(&label);
    if (it == entries_.end()) return false;
    it->second.lastUsed = frame;
    return it->second.revision == label.revision() && it->second.generation == generation_;
}

void TextCache::SetLanguage(std::string_view code) {
    if (fonts_.language() == code) return;
    fonts_.SetLanguage(code);
    Invalidate();
}

void TextCache::Forget(std::uint64_t frame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Last used at frame 100, a label stays through 700 and goes at 701.
        if (frame - it->second.lastUsed > kForgetAfterFrames) {
            if (it->second.text.texture) SDL_DestroyTexture(it->second.text.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace fw::sdl
