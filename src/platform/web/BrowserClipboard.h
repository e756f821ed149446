#pragma once

#include <functional>
#include <string>

#include "platform/Clipboard.h"

namespace fw::web {

// The page's way to the system clipboard. SDL keeps a clipboard of its own in a page, which the
// player cannot reach; a copy goes to the browser's clipboard instead, and a paste asks the player
// to paste into a small prompt of the browser's (a page may not read the clipboard without asking).
class BrowserClipboard final : public Clipboard {
public:
    bool SetText(const std::string& text) override;
    // Nothing when the player cancels the prompt.
    std::optional<std::string> GetText() override;
    // The prompt's words, in the interface language.
    std::function<std::string()> question;
};

}  // namespace fw::web
