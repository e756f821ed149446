#pragma once

#include "platform/SystemLanguage.h"

namespace fw::sdl {

// The system language from SDL's list of the user's preferred locales (the first one is the system's).
class SdlSystemLanguage final : public SystemLanguage {
public:
    std::optional<SystemLocale> Preferred() const override;
};

}  // namespace fw::sdl
