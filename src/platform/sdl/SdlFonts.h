#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/DebugLog.h"
#include "platform/Node.h"

typedef struct _TTF_Font TTF_Font;

namespace fw::sdl {

// True when the text holds Chinese, Japanese kana or Korean, which the Latin face cannot show.
bool NeedsCjkFont(std::string_view utf8);

// The two faces the game writes with, opened once per size, and the measure of a text in them.
// The renderer and the layout check both fit labels here, so what the check passes is what is drawn.
class Fonts {
public:
    enum Face { kLatin = 0, kCjk = 1 };

    explicit Fonts(DebugLog& log);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    bool ready() const { return ttf_; }
    // The face a text needs, falling back to the other when that one cannot be opened; null
    // when neither can.
    TTF_Font* For(std::string_view text, int px, int outline, Face* chosen = nullptr);
    // Pixels of the widest line and of all lines together, without outline.
    struct Extent {
        int width = 0, height = 0;
    };
    Extent Measure(const std::string& text, int px);
    // The pixel size `label` is drawn at, `scale` device pixels to a logical pixel: its own size,
    // or smaller until the text fits its box, never below its floor.
    int FitPixels(const Label& label, float scale);

private:
    TTF_Font* Open(Face face, int px, int outline);
    struct OpenFont {
        Face face;
        int px;
        int outline;
        TTF_Font* font;
    };
    DebugLog& log_;
    bool ttf_ = false;
    bool faceMissing_[2] = {false, false};
    bool noFontLogged_ = false;
    std::vector<OpenFont> fonts_;
    std::string line_;
};

// A shown canvas label whose text, fitted as the renderer fits it, is still wider (or taller) than
// its box: the text, the box and what was measured, in logical pixels.
struct LabelOverflow {
    std::string path;
    std::string text;
    float boxWidth = 0, boxHeight = 0;
    float textWidth = 0, textHeight = 0;
};
// Every shown canvas label with a box that its text overflows. A layout test wants this empty.
std::vector<LabelOverflow> LabelsOutsideTheirBox(const Scene& scene, DebugLog& log);

}  // namespace fw::sdl
