#include "support/KeyFileLabels.h"

#include <algorithm>

#include "localization/NumberFormat.h"

namespace fw::test {

namespace {
// The language picker names each language in itself, and the community buttons carry the sites'
// own names: the same in every interface language.
constexpr const char* kProperNames[] = {"English", "Русский", "Español", "日本語",   "Deutsch", "Norsk",
                                        "Français", "简体中文", "한국어",  "Facebook", "VK"};

char32_t Decode(const std::string& s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    const std::size_t extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : 3;
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    for (std::size_t k = 1; k <= extra && i + k < s.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += extra + 1;
    return c;
}

// A character that belongs to a word rather than to a number's punctuation.
bool IsWordCharacter(char32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool punctuation = c == 0xA0 || (c >= 0x2000 && c <= 0x206F) || (c >= 0x3000 && c <= 0x303F) ||
                             (c >= 0xFF01 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20) || c == 0xD7 ||
                             c == 0x2212;  // the minus sign of a loss
    return !punctuation;
}

bool HasWords(const std::string& s) {
    for (std::size_t i = 0; i < s.size();)
        if (IsWordCharacter(Decode(s, i))) return true;
    return false;
}

void EraseAll(std::string& text, const std::string& piece) {
    if (piece.empty()) return;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        text.replace(at, piece.size(), " ");
}

void Walk(const Node& node, const std::vector<std::string>& allowed, std::vector<std::string>& out) {
    if (!node.activeSelf()) return;
    if (const Label* l = node.labelIf(); l && !l->text().empty()) {
        // A window may break a key-file line into lines where it reads best: the words are the same.
        std::string rest = l->text();
        std::replace(rest.begin(), rest.end(), '\n', ' ');
        for (const std::string& a : allowed) EraseAll(rest, a);
        if (HasWords(rest)) out.push_back(node.Path() + " '" + l->text() + "'");
    }
    for (const Node* c : node.children()) Walk(*c, allowed, out);
}
}  // namespace

std::vector<std::string> LabelsNotFromTheKeyFiles(const Game& game, const std::vector<std::string>& alsoAllowed) {
    const Translations& t = game.managerTranslation;
    std::vector<std::string> allowed;
    for (const auto* keys : {&t.keysTexts(), &t.keysItems(), &t.keysCharacteristics(), &t.keysResources()})
        allowed.insert(allowed.end(), keys->begin(), keys->end());
    allowed.insert(allowed.end(), std::begin(kProperNames), std::end(kProperNames));
    allowed.insert(allowed.end(), alsoAllowed.begin(), alsoAllowed.end());
    // A line with a "{time}" or "{n}" filled in at the moment it shows: its words around the gap.
    for (std::size_t k = 0, n = allowed.size(); k < n; ++k) {
        const std::string line = allowed[k];
        for (std::size_t from = 0, open; (open = line.find('{', from)) != std::string::npos;) {
            const std::size_t close = line.find('}', open);
            if (close == std::string::npos) break;
            allowed.push_back(line.substr(from, open - from));
            from = close + 1;
            if (line.find('{', from) == std::string::npos) allowed.push_back(line.substr(from));
        }
    }
    // The units of the language's short numbers: what is left of a short form once its digits go.
    const std::string language = t.currentLanguage().code;
    std::int64_t v = 1;
    for (int digits = 4; digits <= 19; ++digits) {
        v = digits == 4 ? 1000 : v * 10;
        std::string unit = NumberFormat::Short(v, language, 1);
        unit.erase(std::remove_if(unit.begin(), unit.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.' || c == ','; }),
                   unit.end());
        allowed.push_back(unit);
        // A badge sets the unit under its number (its line break reads as a space here).
        if (const auto space = unit.find("\u00A0"); space == 0 && unit.size() > 2) allowed.push_back(" " + unit.substr(2));
    }
    // Longer lines first, so a line that holds a shorter one is taken whole.
    std::sort(allowed.begin(), allowed.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    std::vector<std::string> out;
    Walk(game.scene.canvas(), allowed, out);
    Walk(game.scene.world(), allowed, out);
    return out;
}

}  // namespace fw::test
