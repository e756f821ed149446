/*
 * Reads the user's first preferred locale through SDL, copying its strings out before the list is
 * freed.
 */
#include "platform/sdl/SdlSystemLanguage.h"

#include <SDL.h>

#include <cctype>

namespace fw::sdl {

namespace {
std::string Cased(const char* text, bool upper) {
    std::string s = text ? text : "";
    for (char& c : s) {
        // A negative char passed to toupper or tolower would be undefined behaviour.
        auto u = static_cast<unsigned char>(c);
        c = static_cast<char>(upper ? std::toupper(u) : std::tolower(u));
    }
    return s;
}
}  // namespace

std::optional<SystemLocale> SdlSystemLanguage::Preferred() const {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return std::nullopt;
    std::optional<SystemLocale> first;
    // An empty list starts with a null language; a missing country becomes "".
    if (locales[0].language && locales[0].language[0])
        first = SystemLocale{Cased(locales[0].language, false), Cased(locales[0].country, true)};
    SDL_free(locales);
    return first;
}

}  // namespace fw::sdl
