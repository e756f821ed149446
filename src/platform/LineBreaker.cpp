#include "platform/LineBreaker.h"

#include <linebreak.h>
// The library's internal header, for its UTF-8 reader, so code points line up with its breaks.
extern "C" {
#include <linebreakdef.h>
}

// The desktop links the system's library (1.x names its UTF-8 reader lb_); the browser build
// compiles a 6.x source, which renamed it ub_ and marks itself with UNIBREAK_VERSION.
#ifdef UNIBREAK_VERSION
#define FELLWOOD_NEXT_CHAR_UTF8 ub_get_next_char_utf8
#else
#define FELLWOOD_NEXT_CHAR_UTF8 lb_get_next_char_utf8
#endif

namespace fw {

namespace {

struct CodePoint {
    std::size_t begin, end;  // bytes in the text
    char32_t value;
    char breakAfter;  // LINEBREAK_MUSTBREAK, _ALLOWBREAK or _NOBREAK
};

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\u3000';
}

bool IsLineEnd(char32_t c) {
    return c == U'\n' || c == U'\r' || c == U'\v' || c == U'\f' || c == U'\u0085' || c == U'\u2028' ||
           c == U'\u2029';
}

bool IsHangul(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xA960 && c <= 0xA97F) ||
           (c >= 0xAC00 && c <= 0xD7FF);
}

// Small kana and the prolonged sound mark: Japanese never starts a line with them.
bool IsSmallKana(char32_t c) {
    constexpr std::u32string_view kSmall =
        U"ぁぃぅぇぉっゃゅょゎゕゖ"
        U"ァィゥェォッャュョヮヵヶー"
        U"ｧｨｩｪｫｬｭｮｯｰ";
    return kSmall.find(c) != std::u32string_view::npos || (c >= 0x31F0 && c <= 0x31FF);
}

// Whether `c` belongs to the same visible character as `previous`, so a last-resort cut must not
// fall between them: combining accents (a decomposed "й" or "é"), kana voicing marks, Hangul
// vowel and final jamo, variation selectors, emoji modifiers and joined emoji.
bool ContinuesCluster(char32_t previous, char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0483 && c <= 0x0489) || (c >= 0x1160 && c <= 0x11FF) ||
           (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
           c == 0x200C || c == 0x200D || c == 0x3099 || c == 0x309A || (c >= 0xD7B0 && c <= 0xD7FF) ||
           (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xFE20 && c <= 0xFE2F) || (c >= 0x1F3FB && c <= 0x1F3FF) ||
           (c >= 0xE0100 && c <= 0xE01EF) || previous == 0x200D || (previous == U'\r' && c == U'\n');
}

std::vector<CodePoint> BreakOpportunities(std::string_view text, std::string_view language) {
    static const bool initialised = (init_linebreak(), true);
    (void)initialised;
    const auto* bytes = reinterpret_cast<const utf8_t*>(text.data());
    const std::string lang(language);  // the library wants a terminated string
    std::vector<char> breaks(text.size());
    set_linebreaks_utf8(bytes, text.size(), lang.c_str(), breaks.data());

    std::vector<CodePoint> points;
    for (std::size_t next = 0; next < text.size();) {
        const std::size_t begin = next;
        const utf32_t value = FELLWOOD_NEXT_CHAR_UTF8(bytes, text.size(), &next);
        if (value == EOS) break;
        points.push_back({begin, next, static_cast<char32_t>(value), breaks[next - 1]});
    }

    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        char& b = points[i].breakAfter;
        if (b != LINEBREAK_ALLOWBREAK) continue;
        const char32_t left = points[i].value, right = points[i + 1].value;
        // Small kana are "conditional Japanese starters", which the Unicode rules by default keep
        // off the start of a line; this library treats them as ideographs, so we put that back.
        if (IsSmallKana(right)) b = LINEBREAK_NOBREAK;
        // Korean puts spaces between words and breaks only there, the way the Unicode rules
        // describe for space-separated Korean; left alone the library breaks between any two
        // syllables, as it would in Chinese.
        if (language == "ko" && !IsSpace(left) && (IsHangul(left) || IsHangul(right))) b = LINEBREAK_NOBREAK;
    }
    return points;
}

// Spaces and the line feed where a line ends are not part of what is drawn.
std::string_view TrimEnd(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\r')) s.remove_suffix(1);
    for (std::string_view tail : {"\u3000", "\u2028", "\u2029", "\u0085"})
        if (s.ends_with(tail)) return TrimEnd(s.substr(0, s.size() - tail.size()));
    return s;
}

}  // namespace

std::vector<std::string> LineBreaker::Break(std::string_view text, std::string_view language,
                                            const Measure& measure, int maxWidth) {
    const std::vector<CodePoint> points = BreakOpportunities(text, language);
    std::vector<std::string> lines;
    std::string line;  // the current line, with the spaces it may still drop
    auto fits = [&](std::string_view extra) {
        return measure(TrimEnd(line + std::string(extra))) <= maxWidth;
    };
    auto flush = [&] {
        lines.emplace_back(TrimEnd(line));
        line.clear();
    };

    std::size_t first = 0;  // first code point of the piece that ends at the next break opportunity
    for (std::size_t i = 0; i < points.size(); ++i) {
        const char b = points[i].breakAfter;
        if (b != LINEBREAK_ALLOWBREAK && b != LINEBREAK_MUSTBREAK && i + 1 < points.size()) continue;
        const std::string_view piece = text.substr(points[first].begin, points[i].end - points[first].begin);
        if (!fits(piece)) {
            if (TrimEnd(line).empty())
                line.clear();  // only spaces before the piece: they sit at the break
            else
                flush();
        }
        if (fits(piece)) {
            line += piece;
        } else {
            // Wider than a whole line: cut between visible characters, at least one per line.
            std::size_t cut = first;
            for (std::size_t k = first + 1; k <= i + 1; ++k) {
                if (k <= i && ContinuesCluster(points[k - 1].value, points[k].value)) continue;
                const std::string_view cluster =
                    text.substr(points[cut].begin, points[k - 1].end - points[cut].begin);
                if (!line.empty() && !fits(cluster)) flush();
                line += cluster;
                cut = k;
            }
        }
        if (IsLineEnd(points[i].value)) flush();
        first = i + 1;
    }
    if (!TrimEnd(line).empty()) flush();
    return lines;
}

}  // namespace fw
