#pragma once

#include "platform/Clipboard.h"
#include "platform/DebugLog.h"

namespace fw::sdl {

// The desktop's clipboard through SDL (in the browser, SDL's own in the page); a failure is logged.
class SdlClipboard final : public Clipboard {
public:
    explicit SdlClipboard(DebugLog& log) : log_(log) {}
    bool SetText(const std::string& text) override;
    std::optional<std::string> GetText() override;

private:
    DebugLog& log_;
};

}  // namespace fw::sdl
