#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// Splits a UTF-8 text into lines that fit a width, breaking only where the language allows it.
class LineBreaker {
public:
    // Width of a piece of text in whatever unit the caller draws in (pixels, cells).
    using Measure = std::function<int(std::string_view)>;

    // The lines of `text` for a language code (en ru es ja de no fr zh ko). Breaks follow the
    // Unicode line breaking rules: never before closing punctuation or after opening punctuation,
    // never at a no-break space. Spaces where a line ends are dropped, nothing is inserted, and a
    // line feed always ends a line. A word wider than `maxWidth` is cut between characters, as a
    // last resort, so every line but such a cut one fits. An empty text has no lines.
    static std::vector<std::string> Break(std::string_view text, std::string_view language,
                                          const Measure& measure, int maxWidth);
};

}  // namespace fw
