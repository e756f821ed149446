#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DebugLog.h"
#include "platform/SystemLanguage.h"
#include "platform/TextResources.h"

namespace fw {

// Chooses the interface language and loads its four key files: resource names and descriptions,
// characteristic names, item names and the interface labels, one string a line, meant by position
// alone. Each list goes to the one receiver that knows what its lines mean.
//
// A language whose files are missing, damaged or too short for a receiver is never half applied:
// every receiver keeps the previous language's strings and the language id stays as it was, so a
// broken language is never saved as the player's choice.
class Translations {
public:
    struct Language {
        const char* name;  // for people reading logs and tests
        const char* stem;  // file-name stem of the key files
        const char* code;  // ISO 639 code, as the command line takes it
    };
    // The language id is the position in this list.
    static constexpr std::array<Language, 9> translationLanguages{{
        {"English", "English", "en"},
        {"Russian", "Russian", "ru"},
        {"Spanish", "Spanish", "es"},
        {"Japanese", "Japanese", "ja"},
        {"German", "German", "de"},
        {"Norwegian", "Norwegian", "no"},
        {"French", "French", "fr"},
        {"Chinese (simplified)", "ChineseSimplified", "zh"},
        {"Korean", "Korean", "ko"},
    }};
    // The four files of a language, in the order they are loaded and handed out.
    static constexpr std::array<const char*, 4> kSuffixes{"_Resources", "_Characteristics", "_Items", "_Texts"};

    // Takes the lines of one file and copies what it needs, overwriting; false when the list is too
    // short for its table (it must then change nothing). An empty receiver takes anything.
    using Receiver = std::function<bool(const std::vector<std::string>& keys)>;
    struct Receivers {
        Receiver resources;
        Receiver characteristics;
        Receiver items;
        Receiver texts;
        // Told the language once all four lists of a newly chosen language are in.
        std::function<void(const Language&)> language;
    };

    Translations(const TextResources& files, const SystemLanguage& system, DebugLog& log, Receivers receivers);

    // Switches to the system's language, or to English when the system's is not one of ours (false).
    bool DetectSystemLanguage();
    // Loads the language's four files and hands them out; the id is taken only when all four loaded
    // and every receiver took its list. False (and the previous language kept) otherwise; when no
    // language has been loaded yet, English is loaded instead, so the interface never lacks text.
    bool SetLanguage(int languageId);
    // The language saved at the last pause (an unknown or broken one leaves English, as above).
    void LoadLanguage(int languageId);
    // Loads the four files of the current language again and hands them out.
    bool LoadKeys();
    // Hands the loaded lists to their receivers again.
    void TranslateKeysAll();

    int currentLanguageId() const { return currentLanguageId_; }
    const Language& currentLanguage() const { return translationLanguages[static_cast<std::size_t>(currentLanguageId_)]; }
    // The lines of the current language's files (a closing line feed adds no empty line here).
    const std::vector<std::string>& keysResources() const { return keys_[0]; }
    const std::vector<std::string>& keysCharacteristics() const { return keys_[1]; }
    const std::vector<std::string>& keysItems() const { return keys_[2]; }
    const std::vector<std::string>& keysTexts() const { return keys_[3]; }

    // Splits at line feeds and nothing else: no trimming, empty lines keep their place, a carriage
    // return before a line feed stays in the line, and a final line feed leaves one empty element.
    static std::vector<std::string> SplitKeys(std::string_view text);
    // The id of a language code ("ko"; "nb" and "nn" for Norwegian too), or -1.
    static int LanguageIdOfCode(std::string_view code);
    // The id of a system language, or -1 for one we do not ship. Chinese as written in Taiwan, Hong
    // Kong and Macau is traditional Chinese, which we do not ship.
    static int LanguageIdOf(const SystemLocale& locale);
    // "Translations/" + stem + suffix.
    static std::string ResourcePath(int languageId, std::size_t file);

private:
    bool Load(int languageId);
    void Take(int languageId);
    bool Apply(const std::array<std::vector<std::string>, 4>& keys, std::size_t& refusedBy);

    const TextResources& files_;
    const SystemLanguage& system_;
    DebugLog& log_;
    std::array<Receiver, 4> receivers_;
    std::function<void(const Language&)> languageChanged_;
    int currentLanguageId_ = 0;
    bool loaded_ = false;  // some language's lines have been handed out
    std::array<std::vector<std::string>, 4> keys_;
};

}  // namespace fw
