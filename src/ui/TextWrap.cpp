/*
 * Wraps greedily: characters gather in a word, and each finished word joins the current line or
 * starts a new one.
 */
#include "ui/TextWrap.h"

#include <algorithm>

namespace fw {

namespace {
// Bytes of the UTF-8 sequence starting with `lead`.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    // A stray continuation byte or an invalid lead counts as one byte, so the scan still moves on.
    return 1;
}
}  // namespace

std::string WrapText(const std::string& text, int units) {
    std::string out, line, word;
    int lineUnits = 0, wordUnits = 0;
    auto flushWord = [&] {
        if (word.empty()) return;
        // The 1 is the joining space: with 10 units, two words of five need 11 and break. A word
        // too long for any line stands whole on its own.
        if (lineUnits > 0 && lineUnits + 1 + wordUnits > units) {
            out += line + "\n";
            line.clear();
            lineUnits = 0;
        }
        if (lineUnits > 0) {
            line += ' ';
            ++lineUnits;
        }
        line += word;
        lineUnits += wordUnits;
        word.clear();
        wordUnits = 0;
    };
    for (std::size_t i = 0; i < text.size();) {
        // A sequence cut off at the end of the text is shortened to the bytes left.
        const std::size_t n = std::min(SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        const std::string ch = text.substr(i, n);
        i += n;
        if (ch == " ") {
            flushWord();
        } else if (n >= 3) {
            // Scripts written without spaces may break after any character.
            word += ch;
            wordUnits += 2;
            flushWord();
        } else {
            word += ch;
            ++wordUnits;
        }
    }
    flushWord();
    return out + line;
}

}  // namespace fw
