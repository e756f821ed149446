#include "platform/web/BrowserClipboard.h"

#include <emscripten.h>

#include <cstdlib>

namespace fw::web {

namespace {

// The asynchronous clipboard where the page has one (a secure page, within the tap's moment);
// otherwise, or when it refuses, the older copy command on a hidden text field.
EM_JS(int, CopyToBrowserClipboard, (const char* text), {
    var s = UTF8ToString(text);
    var byCommand = function() {
        var area = document.createElement("textarea");
        area.value = s;
        area.setAttribute("readonly", "");
        area.style.position = "fixed";
        area.style.opacity = "0";
        document.body.appendChild(area);
        area.select();
        var ok = false;
        try { ok = document.execCommand("copy"); } catch (e) { ok = false; }
        document.body.removeChild(area);
        return ok;
    };
    if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(s).catch(function() { byCommand(); });
        return 1;
    }
    return byCommand() ? 1 : 0;
});

// The player's own paste, into the browser's prompt: the text, or 0 when cancelled.
EM_JS(char*, AskBrowserForPaste, (const char* question), {
    var s = window.prompt(UTF8ToString(question), "");
    if (s === null) return 0;
    var size = lengthBytesUTF8(s) + 1;
    var p = _malloc(size);
    stringToUTF8(s, p, size);
    return p;
});

}  // namespace

bool BrowserClipboard::SetText(const std::string& text) { return CopyToBrowserClipboard(text.c_str()) != 0; }

std::optional<std::string> BrowserClipboard::GetText() {
    char* text = AskBrowserForPaste(question ? question().c_str() : "");
    if (!text) return std::nullopt;
    std::string copy = text;
    std::free(text);
    return copy;
}

}  // namespace fw::web
