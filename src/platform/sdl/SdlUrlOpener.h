#pragma once

#include "platform/DebugLog.h"
#include "platform/UrlOpener.h"

namespace fw::sdl {

// The system browser through SDL; a failure is logged and otherwise ignored.
class SdlUrlOpener final : public UrlOpener {
public:
    explicit SdlUrlOpener(DebugLog& log) : log_(log) {}
    void OpenURL(std::string_view address) override;

private:
    DebugLog& log_;
};

}  // namespace fw::sdl
