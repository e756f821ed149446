#pragma once

#include <optional>
#include <string>
#include <utility>

namespace fw {

// A language the system is set to: the ISO 639 language code in lower case ("ko", "nb") and, when the
// system names one, the ISO 3166 country in upper case ("KR"), empty otherwise.
struct SystemLocale {
    std::string language;
    std::string country;
};

// The player's system language, read when the game first starts to choose the interface language.
class SystemLanguage {
public:
    virtual ~SystemLanguage() = default;
    // The system's first preferred language, or nothing when the system does not say.
    virtual std::optional<SystemLocale> Preferred() const = 0;
};

// A system language set by hand: tests, and runs that must not depend on the machine's settings.
class FixedSystemLanguage final : public SystemLanguage {
public:
    FixedSystemLanguage() = default;
    explicit FixedSystemLanguage(SystemLocale l) : locale(std::move(l)) {}
    std::optional<SystemLocale> Preferred() const override { return locale; }
    std::optional<SystemLocale> locale;
};

}  // namespace fw
