/*
 * Switches the interface between languages by reading four key files, checking them and handing
 * the lines of each to its receiver. SetLanguage goes through Load, which reads and checks all
 * four into a local array before Apply calls a receiver, and replaces keys_ only once none has
 * refused. Take then changes the language id and tells the listener. One index runs through
 * kSuffixes, receivers_ and keys_, so the three must keep the same order.
 */
#include "localization/Translations.h"
namespace fw {

namespace {

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF): a file saved in
// another encoding would otherwise reach the labels as garbage.
bool IsUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t extra = 0;
        char32_t c = 0, least = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1, c = b & 0x1F, least = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, c = b & 0x0F, least = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, c = b & 0x07, least = 0x10000;
        } else {
            return false;
        }
        // The last byte of the sequence is s[i + extra], so a sequence cut off by the end of the
        // text is refused here, before the loop could read past it.
        if (i + extra >= s.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto cont = static_cast<unsigned char>(s[i + k]);
            if ((cont & 0xC0) != 0x80) return false;
            c = (c << 6) | (cont & 0x3F);
        }
        // The bytes C0 AF decode to 0x2F, below the 0x80 that a two-byte sequence must reach, so
        // they are refused as overlong.
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace

Translations::Translations(const TextResources& files, const SystemLanguage& system, DebugLog& log,
                                       Receivers receivers)
    : files_(files),
      system_(system),
      log_(log),
      receivers_{std::move(receivers.resources), std::move(receivers.characteristics), std::move(receivers.items),
                 std::move(receivers.texts)},
      languageChanged_(std::move(receivers.language)) {}

std::vector<std::string> Translations::SplitKeys(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t lf = text.find('\n'); lf != std::string_view::npos; lf = text.find('\n', start)) {
        lines.emplace_back(text.substr(start, lf - start));
        start = lf + 1;
    }
    lines.emplace_back(text.substr(start));
    return lines;
}

int Translations::LanguageIdOfCode(std::string_view code) {
    if (code == "nb" || code == "nn") code = "no";
    for (std::size_t i = 0; i < translationLanguages.size(); ++i)
        if (code == translationLanguages[i].code) return static_cast<int>(i);
    return -1;
}

int Translations::LanguageIdOf(const SystemLocale& locale) {
    // Without this test "zh" would match on the language alone, whatever the country.
    if (locale.language == "zh" && (locale.country == "TW" || locale.country == "HK" || locale.country == "MO"))
        return -1;
    return LanguageIdOfCode(locale.language);
}

// Neither argument is checked, so the caller must pass a valid id and file index. Id 4 with file 2
// gives "Translations/German_Items".
std::string Translations::ResourcePath(int languageId, std::size_t file) {
    return std::string("Translations/") + translationLanguages[static_cast<std::size_t>(languageId)].stem +
           kSuffixes[file];
}

// The result tells whether the locale matched a language in the list; what SetLanguage returned is
// not part of it.
bool Translations::DetectSystemLanguage() {
    const auto locale = system_.Preferred();
    const int id = locale ? LanguageIdOf(*locale) : -1;
    SetLanguage(id < 0 ? 0 : id);
    return id >= 0;
}

bool Translations::SetLanguage(int languageId) {
    const bool known = languageId >= 0 && languageId < static_cast<int>(translationLanguages.size());
    if (!known) log_.Log("Нет языка с номером " + std::to_string(languageId) + ", язык не сменён");
    if (known && Load(languageId)) {
        Take(languageId);
        return true;
    }
    // With nothing shown yet there is no previous language to keep: English is better than no text.
    if (!loaded_ && languageId != 0) {
        log_.Log("Включаю английский вместо языка " + std::to_string(languageId));
        if (Load(0)) Take(0);
    }
    // False even when English has just been loaded, since the language asked for was not.
    return false;
}

// Runs only after a successful Load, so the listener finds keys_ already replaced. The id is set
// first because currentLanguage() reads it.
void Translations::Take(int languageId) {
    currentLanguageId_ = languageId;
    if (languageChanged_) languageChanged_(currentLanguage());
}

void Translations::LoadLanguage(int languageId) { SetLanguage(languageId); }

// The id stays the same, so the language listener is not called.
bool Translations::LoadKeys() { return Load(currentLanguageId_); }

bool Translations::Load(int languageId) {
    std::array<std::vector<std::string>, 4> keys;
    for (std::size_t f = 0; f < kSuffixes.size(); ++f) {
        const std::string path = ResourcePath(languageId, f);
        auto text = files_.Load(path);
        if (!text) {
            log_.Log("Нет файла перевода " + path + ", язык не сменён");
            return false;
        }
        std::string_view body = *text;
        if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);  // a byte-order mark is not text
        if (!IsUtf8(body)) {
            log_.Log("Файл перевода " + path + " не в UTF-8, язык не сменён");
            return false;
        }
        keys[f] = SplitKeys(body);
        // The empty piece after a closing line feed is not a line: without this, a file one line short
        // but ending in a line feed would pass every length check and leave its last label blank.
        if (body.ends_with('\n')) keys[f].pop_back();
    }
    // Apply sets this to the index of the file whose receiver refused. That receiver must have
    // changed nothing, so only those before it are given their old lines again.
    std::size_t refusedBy = 0;
    if (!Apply(keys, refusedBy)) {
        log_.Log("В файле перевода " + ResourcePath(languageId, refusedBy) + " не хватает строк (" +
                 std::to_string(keys[refusedBy].size()) + "), язык не сменён");
        // Receivers that already took the new lines get the previous language's back.
        if (loaded_)
            for (std::size_t f = 0; f < refusedBy; ++f)
                if (receivers_[f]) receivers_[f](keys_[f]);
        return false;
    }
    // keys_ has to stay untouched until here, because the rollback above takes the previous
    // language's lines from it.
    keys_ = std::move(keys);
    loaded_ = true;
    return true;
}

// Calls the receivers in file order and stops at the first refusal; those already called have
// overwritten their strings by then, and undoing that is left to Load.
bool Translations::Apply(const std::array<std::vector<std::string>, 4>& keys, std::size_t& refusedBy) {
    for (std::size_t f = 0; f < receivers_.size(); ++f) {
        if (receivers_[f] && !receivers_[f](keys[f])) {
            refusedBy = f;
            return false;
        }
    }
    return true;
}

void Translations::TranslateKeysAll() {
    for (std::size_t f = 0; f < receivers_.size(); ++f)
        if (receivers_[f]) receivers_[f](keys_[f]);
}

}  // namespace fw
