#include "platform/sdl/SdlFonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/LineBreaker.h"

namespace fw::sdl {

namespace {
// Bold throughout, so titles and buttons weigh the same in every script. The CJK collection
// holds the Japanese, Korean and simplified Chinese faces at these indices.
struct FaceFile {
    const char* path;
    long index;
};
constexpr FaceFile kFaceFiles[Fonts::kFaces] = {
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 0},
    {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 0},
    {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 1},
    {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 2},
};

bool IsHangul(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xA960 && c <= 0xA97F) ||
           (c >= 0xAC00 && c <= 0xD7FF);
}

bool IsKana(char32_t c) { return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F); }

bool IsCjk(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF)     // Hangul jamo
           || (c >= 0x2E80 && c <= 0x9FFF)  // CJK radicals, punctuation, kana, compatibility jamo, ideographs
           || (c >= 0xA960 && c <= 0xA97F)  // Hangul jamo extended
           || (c >= 0xAC00 && c <= 0xD7FF)  // Hangul syllables
           || (c >= 0xF900 && c <= 0xFAFF)  // compatibility ideographs
           || (c >= 0xFE30 && c <= 0xFE4F)  // vertical forms
           || (c >= 0xFF00 && c <= 0xFFEF)  // full and half width forms
           || (c >= 0x20000 && c <= 0x3FFFF);  // rare ideographs
}
}  // namespace

namespace {
// Calls `visit` with each well-formed code point until it answers true; true if one did.
template <typename Visit>
bool AnyCodePoint(std::string_view s, Visit visit) {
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
        if (visit(c)) return true;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return false;
}
}  // namespace

bool NeedsCjkFont(std::string_view s) { return AnyCodePoint(s, IsCjk); }

Fonts::Face Fonts::FaceOf(std::string_view text) const {
    if (!NeedsCjkFont(text)) return kLatin;
    if (AnyCodePoint(text, IsHangul)) return kKorean;
    if (AnyCodePoint(text, IsKana)) return kJapanese;
    return language_ == "ja" ? kJapanese : language_ == "ko" ? kKorean : kChinese;
}

Fonts::Fonts(DebugLog& log) : log_(log) {
    ttf_ = TTF_Init() == 0;
    if (!ttf_) {
        log_.Log(std::string("text: cannot start the font library (") + TTF_GetError() +
                 "); drawing no text");
        noFontLogged_ = true;
    }
}

Fonts::~Fonts() {
    for (OpenFont& f : fonts_) TTF_CloseFont(f.font);
    if (ttf_) TTF_Quit();
}

std::size_t Fonts::warmFonts() const {
    return static_cast<std::size_t>(
        std::count_if(fonts_.begin(), fonts_.end(), [](const OpenFont& f) { return f.warm; }));
}

TTF_Font* Fonts::Warm(int px, int outline, std::string_view text) {
    for (OpenFont& f : fonts_)
        if (f.warm && f.px == px && f.outline == outline) {
            f.used = ++uses_;
            return f.font;
        }
    const auto wished = std::find_if(wishes_.begin(), wishes_.end(),
                                     [&](const Wish& w) { return w.px == px && w.outline == outline; });
    if (wished == wishes_.end() && wishes_.size() < kMostWarmFonts) wishes_.push_back({px, outline, std::string(text)});
    return nullptr;
}

bool Fonts::OpenWished() {
    if (wishes_.empty()) return false;
    const Wish wish = std::move(wishes_.front());
    wishes_.erase(wishes_.begin());
    if (!ttf_ || faceMissing_[kLatin]) return true;
    OpenFont* oldest = nullptr;
    std::size_t warm = 0;
    for (OpenFont& f : fonts_) {
        if (!f.warm) continue;
        if (f.px == wish.px && f.outline == wish.outline) return true;
        ++warm;
        if (!oldest || f.used < oldest->used) oldest = &f;
    }
    if (warm < kMostWarmFonts || !oldest) {
        if (TTF_Font* font = OpenFile(kLatin, wish.px, wish.outline)) {
            fonts_.push_back({kLatin, wish.px, wish.outline, font, true, ++uses_});
            LoadGlyphs(font, wish.text);
        }
        return true;
    }
    // The one used longest ago moves, as the face's own font does.
    if (Move(*oldest, wish.px, wish.outline)) {
        oldest->used = ++uses_;
        LoadGlyphs(oldest->font, wish.text);
    }
    return true;
}

void Fonts::LoadGlyphs(TTF_Font* font, std::string_view text) {
    // Counts, timers, lives and blow numbers are written with these, whatever the language.
    static constexpr std::string_view kChanging = "0123456789:/.,+-% ";
    line_.assign(kChanging);
    line_.append(text);
    std::replace(line_.begin(), line_.end(), '\n', ' ');
    if (SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, line_.c_str(), SDL_Color{255, 255, 255, 255}))
        SDL_FreeSurface(drawn);
}

TTF_Font* Fonts::OpenFile(Face face, int px, int outline) {
    const FaceFile& file = kFaceFiles[face];
    TTF_Font* font = TTF_OpenFontIndex(file.path, px, file.index);
    if (!font) {
        log_.Log(std::string("text: cannot open ") + file.path + " (" + TTF_GetError() + ")");
        return nullptr;
    }
    if (outline > 0) TTF_SetFontOutline(font, outline);
    return font;
}

bool Fonts::Move(OpenFont& f, int px, int outline) {
    if (f.px != px) {
        if (TTF_SetFontSize(f.font, px) != 0) {
            log_.Log(std::string("text: cannot set a font to ") + std::to_string(px) + " px (" + TTF_GetError() + ")");
            return false;
        }
        f.px = px;
    }
    if (f.outline != outline) {
        TTF_SetFontOutline(f.font, outline);
        f.outline = outline;
    }
    return true;
}

TTF_Font* Fonts::Open(Face face, int px, int outline, std::string_view text) {
    if (!ttf_ || faceMissing_[face]) return nullptr;
    if (keepWarm_ && face == kLatin)
        if (TTF_Font* font = Warm(px, outline, text)) return font;
    // One open font per face, set to the size and outline asked for: every open font holds its
    // own copy of the face's tables and glyph cache (over 100 KB for the Latin face, about 2 MB for
    // a face of the CJK collection), and labels are fitted at dozens of sizes, with and without
    // their rim. A change costs only the glyphs drawn next, and a label is made once.
    for (OpenFont& f : fonts_)
        if (f.face == face && !f.warm) return Move(f, px, outline) ? f.font : nullptr;
    TTF_Font* font = OpenFile(face, px, outline);
    if (!font) {
        faceMissing_[face] = true;
        return nullptr;
    }
    fonts_.push_back({face, px, outline, font});
    return font;
}

Fonts::Face Fonts::HomeFace() const {
    return language_ == "ja" ? kJapanese : language_ == "ko" ? kKorean : language_ == "zh" ? kChinese : kLatin;
}

void Fonts::CloseOtherScripts() {
    const Face home = HomeFace();
    std::erase_if(fonts_, [home](const OpenFont& f) {
        if (f.face == kLatin || f.face == home) return false;
        TTF_CloseFont(f.font);
        return true;
    });
}

TTF_Font* Fonts::For(std::string_view text, int px, int outline, Face* chosen) {
    Face face = FaceOf(text);
    TTF_Font* font = Open(face, px, outline, text);
    if (!font) {
        // Every face shows Latin; only the CJK ones have ideographs, so a missing CJK face still
        // gets some text out rather than none.
        face = face == kLatin ? kChinese : kLatin;
        font = Open(face, px, outline, text);
    }
    if (!font && ttf_ && !noFontLogged_) {
        log_.Log("text: no font could be opened; drawing no text");
        noFontLogged_ = true;
    }
    if (chosen) *chosen = face;
    return font;
}

Fonts::Extent Fonts::Measure(const std::string& text, int px) {
    Extent e;
    TTF_Font* font = For(text, px, 0);
    if (!font || text.empty()) return e;
    const int skip = TTF_FontLineSkip(font);
    std::size_t start = 0;
    int lines = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        line_.assign(text, start, end - start);
        int w = 0, h = 0;
        if (!line_.empty() && TTF_SizeUTF8(font, line_.c_str(), &w, &h) == 0) e.width = std::max(e.width, w);
        ++lines;
        start = end + 1;
    }
    e.height = lines > 1 ? skip * (lines - 1) + TTF_FontHeight(font) : TTF_FontHeight(font);
    return e;
}

Fonts::Fitted Fonts::Fit(const Label& label, float scale) {
    const int own = std::max(1, static_cast<int>(std::lround(label.size() * scale)));
    const Vec2 box = label.box();
    if ((box.x <= 0 && box.y <= 0) || label.text().empty()) return {own, label.text()};
    const int floor = std::clamp(static_cast<int>(std::ceil(label.floorSize() * scale - 0.01f)), 1, own);
    const float maxW = box.x * scale, maxH = box.y * scale;
    auto fits = [&](const Extent& e) {
        return (maxW <= 0 || static_cast<float>(e.width) <= maxW) &&
               (maxH <= 0 || static_cast<float>(e.height) <= maxH);
    };
    if (label.wrap && maxW > 0) {
        // Lines broken where the language allows, at the largest size whose lines fit the height.
        Fitted f;
        for (int px = own; px >= floor; --px) {
            TTF_Font* font = For(label.text(), px, 0);
            if (!font) return {own, label.text()};
            const auto width = [&](std::string_view piece) {
                int w = 0, h = 0;
                line_.assign(piece);
                return TTF_SizeUTF8(font, line_.c_str(), &w, &h) == 0 ? w : 0;
            };
            const auto lines = LineBreaker::Break(label.text(), language_, width, static_cast<int>(maxW));
            f = {px, {}};
            for (std::size_t i = 0; i < lines.size(); ++i) f.text += (i ? "\n" : "") + lines[i];
            if (fits(Measure(f.text, px))) break;
        }
        return f;
    }
    Extent e = Measure(label.text(), own);
    if (fits(e)) return {own, label.text()};
    // Width and height grow about in step with the size, so one guess lands near; a few steps
    // down settle the rounding of glyph advances.
    float k = 1;
    if (maxW > 0 && e.width > 0) k = std::min(k, maxW / static_cast<float>(e.width));
    if (maxH > 0 && e.height > 0) k = std::min(k, maxH / static_cast<float>(e.height));
    int px = std::clamp(static_cast<int>(static_cast<float>(own) * k), floor, own - 1);
    while (px > floor && !fits(Measure(label.text(), px))) --px;
    return {px, label.text()};
}

namespace {
struct Box {
    float left, top, right, bottom;
    bool Overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

// Where a sibling's picture or tap area lies on the canvas; false when it shows neither.
bool SiblingBox(const Node& n, Box& out) {
    const Vec3 p = n.position();
    if (const Image* im = n.imageIf(); im && im->sprite != kNoSprite && im->size.x > 0 && im->size.y > 0) {
        const float w = im->size.x * n.scale, h = im->size.y * n.scale;
        const float left = p.x - im->pivot.x * w, top = p.y - (1 - im->pivot.y) * h;
        out = {left, top, left + w, top + h};
        return true;
    }
    if (const Button* b = n.buttonIf(); b && b->size.x > 0) {
        out = {p.x - b->size.x / 2, p.y - b->size.y / 2, p.x + b->size.x / 2, p.y + b->size.y / 2};
        return true;
    }
    return false;
}

void Collect(const Node& node, Fonts& fonts, std::vector<LabelOverflow>& out) {
    if (!node.activeSelf()) return;
    if (const Label* l = node.labelIf(); l && (l->box().x > 0 || l->box().y > 0) && !l->text().empty()) {
        const Fonts::Fitted fitted = fonts.Fit(*l, 1);
        const Fonts::Extent e = fonts.Measure(fitted.text, fitted.px);
        const Vec2 box = l->box();
        const auto w = static_cast<float>(e.width) * node.scale,
                   h = static_cast<float>(e.height) * node.scale;
        if ((box.x > 0 && w > box.x) || (box.y > 0 && h > box.y))
            out.push_back({node.Path(), l->text(), box.x, box.y, w, h, {}});
        // The letters themselves: a line's height holds room above and below them, which may
        // touch a neighbour without hiding anything.
        const Vec3 p = node.position();
        const float left = l->align == Align::Left ? p.x : l->align == Align::Right ? p.x - w : p.x - w / 2;
        const Box letters{left, p.y - h * 0.3f, left + w, p.y + h * 0.3f};
        // Only what is drawn after the text can hide it: a sibling later in its parent's list.
        bool after = false;
        if (const Node* parent = node.parent())
            for (const Node* sibling : parent->children()) {
                Box other{};
                if (sibling == &node) after = true;
                if (!after || sibling == &node || !sibling->activeSelf() || !SiblingBox(*sibling, other)) continue;
                if (letters.Overlaps(other)) out.push_back({node.Path(), l->text(), box.x, box.y, w, h, sibling->Path()});
            }
    }
    for (const Node* c : node.children()) Collect(*c, fonts, out);
}
}  // namespace

std::vector<LabelOverflow> LabelsOutsideTheirBox(const Scene& scene, DebugLog& log) {
    Fonts fonts(log);
    fonts.SetLanguage(scene.language);
    std::vector<LabelOverflow> out;
    Collect(scene.canvas(), fonts, out);
    return out;
}

}  // namespace fw::sdl
