#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/DebugLog.h"
#include "platform/Node.h"

typedef struct _TTF_Font TTF_Font;

namespace fw::sdl {

// True when the text holds Chinese, Japanese kana or Korean, which the Latin face cannot show.
bool NeedsCjkFont(std::string_view utf8);

// The faces the game writes with, one open font per face set to the size and outline each text
// asks for, and the measure of a text in them. Latin and Cyrillic have their face; Chinese
// characters, kana and Hangul are drawn in the Japanese, Korean or Chinese face of one collection,
// since each draws the shared characters the way its readers learnt them. A CJK face is opened
// the first time a text needs it, not before.
// The renderer and the layout check both fit labels here, so what the check passes is what is drawn.
class Fonts {
public:
    enum Face { kLatin = 0, kJapanese, kKorean, kChinese, kFaces };

    explicit Fonts(DebugLog& log);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    bool ready() const { return ttf_; }
    // The interface language (a code): the face of text that kana or Hangul do not tell apart.
    void SetLanguage(std::string_view code) { language_.assign(code); }
    const std::string& language() const { return language_; }
    // The face a text is drawn in: Latin, or by its kana or Hangul, else by the interface language.
    Face FaceOf(std::string_view text) const;
    // The face a text needs, falling back to another when that one cannot be opened; null
    // when none can.
    TTF_Font* For(std::string_view text, int px, int outline, Face* chosen = nullptr);
    // Pixels of the widest line and of all lines together, without outline.
    struct Extent {
        int width = 0, height = 0;
    };
    Extent Measure(const std::string& text, int px);
    // The pixel size `label` is drawn at, `scale` device pixels to a logical pixel: its own size,
    // or smaller until the text fits its box, never below its floor; and the text as drawn (broken
    // into lines when the label wraps).
    struct Fitted {
        int px = 0;
        std::string text;
    };
    Fitted Fit(const Label& label, float scale);
    int FitPixels(const Label& label, float scale) { return Fit(label, scale).px; }
    // Closes the CJK faces the interface language does not write in. They are opened for a few
    // texts only (the language list names each language in its own script) and hold about 2 MB
    // each; a text that needs one again opens it again.
    void CloseOtherScripts();
    // Texts that change while they are shown (a tree's life, a countdown, the blow numbers) are
    // made again and again at the same few sizes. While `on`, Latin texts are measured and drawn in
    // fonts kept at one size and outline each (the most recently used kMostWarmFonts), whose
    // glyphs stay loaded from one text to the next: moving the face's one font between sizes and
    // outlines empties its glyph cache, so each text would load, hint and stroke every glyph anew.
    // A size and outline with no warm font yet is drawn as before, in the face's own font, and
    // wished for: OpenWished opens it later, so no frame that shows a text pays for the opening.
    void SetKeepWarm(bool on) { keepWarm_ = on; }
    static constexpr std::size_t kMostWarmFonts = 16;  // a text with a rim takes two
    // Opens the warm font wished for first (or moves the one used longest ago to it, once
    // kMostWarmFonts are open) and loads the glyphs changing texts are made of into it (digits and
    // their signs, and the letters of the text that wished for it); false when none was wished
    // for. A few milliseconds at most: for a frame's spare time.
    bool OpenWished();
    bool wishing() const { return !wishes_.empty(); }
    // Fonts held open now: one per face in use, whatever the sizes and outlines asked for, and
    // the warm ones.
    std::size_t openFonts() const { return fonts_.size(); }
    std::size_t warmFonts() const;

private:
    // `text`: what the font is asked for, the glyphs a warm font wished for will be loaded with.
    TTF_Font* Open(Face face, int px, int outline, std::string_view text);
    // A new open font of `face` at `px` and `outline`, or null (said in the log).
    TTF_Font* OpenFile(Face face, int px, int outline);
    // The face the interface language's own texts are drawn in (Latin for the alphabetic ones).
    Face HomeFace() const;
    // The warm font of the Latin face at exactly (px, outline); null, and wished for, when none is.
    TTF_Font* Warm(int px, int outline, std::string_view text);
    // Draws `text` and the glyphs of numbers once in `font`, throwing the picture away: a font
    // keeps each glyph it has drawn, so its first text costs what later ones do.
    void LoadGlyphs(TTF_Font* font, std::string_view text);
    struct OpenFont {
        Face face;
        int px;
        int outline;
        TTF_Font* font;
        bool warm = false;
        std::uint64_t used = 0;  // the warm fonts' order of use
    };
    // Sets an open font to `px` and `outline`; false (said in the log) when the size cannot be had.
    bool Move(OpenFont& f, int px, int outline);
    DebugLog& log_;
    bool ttf_ = false;
    bool faceMissing_[kFaces] = {};
    std::string language_ = "en";
    bool noFontLogged_ = false;
    bool keepWarm_ = false;
    std::uint64_t uses_ = 0;
    struct Wish {
        int px;
        int outline;
        std::string text;  // the text that wished for it
    };
    std::vector<Wish> wishes_;  // first wished first
    std::vector<OpenFont> fonts_;
    std::string line_;
};

// A shown canvas label whose text, fitted as the renderer fits it, is still wider (or taller) than
// its box: the text, the box and what was measured, in logical pixels.
// Or a label whose drawn text runs under a picture or button beside it (`covers` names that node).
struct LabelOverflow {
    std::string path;
    std::string text;
    float boxWidth = 0, boxHeight = 0;
    float textWidth = 0, textHeight = 0;
    std::string covers;
};
// Every shown canvas label with a box that its text overflows, or whose text lies under a shown
// picture or button of the same parent drawn after it (a caption: an icon on the same button). A
// layout test wants this empty.
std::vector<LabelOverflow> LabelsOutsideTheirBox(const Scene& scene, DebugLog& log);

}  // namespace fw::sdl
