#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/DebugLog.h"
#include "platform/Widgets.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlRenderer.h"

struct SDL_Texture;

namespace fw::sdl {

// One texture per label, made again only when the label's revision or the output density moves.
class TextCache {
public:
    // A label unseen for this many frames gives its texture back.
    static constexpr std::uint64_t kForgetAfterFrames = 600;

    TextCache(SDL_Renderer* renderer, DebugLog& log, RenderStats& stats);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    struct Text {
        SDL_Texture* texture = nullptr;  // null when there is nothing to draw
        int width = 0, height = 0;       // device pixels, outline included
        int rim = 0;                     // device pixels of outline on each side
    };
    // The up-to-date texture of `label`, rasterised at `scale` device pixels per logical pixel.
    // `shown`: the frame draws it now (a label made again so is one that changes on screen, and
    // keeps warm fonts); not when it is made ahead, in a frame's spare time.
    const Text& Get(const Label& label, float scale, std::uint64_t frame, bool shown = true);
    // Opens one font that a changing text wished for (see Fonts::SetKeepWarm), in a frame with
    // time to spare; false when none is wished for.
    bool OpenWishedFont() { return fonts_.OpenWished(); }
    std::size_t warmFonts() const { return fonts_.warmFonts(); }
    // Whether `label` has its texture at `scale` as it reads now; counts as a use (a label kept
    // ready is not forgotten).
    bool Ready(const Label& label, std::uint64_t frame);
    // Whether the text `label` reads next (Label::ahead) is made, or none is known.
    bool AheadReady(const Label& label, float scale) const;
    // Makes the text `label` reads next and keeps it with the label, taken when the label changes to it.
    void MakeAhead(const Label& label, float scale);
    // Drops textures of labels not used for kForgetAfterFrames.
    void Forget(std::uint64_t frame);
    void Invalidate();
    // The language text is broken and drawn for; every label is drawn again when it changes.
    void SetLanguage(std::string_view code);
    std::size_t cached() const { return entries_.size(); }

private:
    struct Entry {
        Text text;
        std::string look;  // everything that decides the texture's pixels (see Rasterise)
        std::uint64_t revision = 0;
        std::uint32_t generation = 0;
        std::uint64_t lastUsed = 0;
        // The text the label reads next, made ahead (see MakeAhead): the label as it will read, at
        // `aheadScale` in `aheadGeneration`.
        Text ahead;
        std::string aheadLookOf;
        Label aheadAs;
        float aheadScale = 0;
        std::uint32_t aheadGeneration = 0;
    };
    // Gives the entry the texture made ahead when the label now reads as it was made for.
    bool TakeAhead(const Label& label, float scale, Entry& entry);
    void DropAhead(Entry& entry);
    // A texture no label shows any more, kept a while by its look: a floating number, a count
    // that goes back to what it read a moment ago, takes it again instead of rasterising.
    struct Spare {
        std::string look;
        Text text;
    };
    static constexpr std::size_t kMostSpares = 32;
    void Rasterise(const Label& label, float scale, Entry& entry);
    // Moves the entry's texture among the spares (or frees it when its look is of another generation).
    void PutAside(Entry& entry);

    SDL_Renderer* renderer_;
    DebugLog& log_;
    RenderStats& stats_;
    Fonts fonts_;
    std::uint32_t generation_ = 1;
    std::unordered_map<const Label*, Entry> entries_;
    std::vector<Spare> spares_;  // oldest first
};

}  // namespace fw::sdl
