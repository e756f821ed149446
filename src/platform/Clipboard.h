#pragma once

#include <optional>
#include <string>

namespace fw {

// The system's clipboard, for text only: where a copied save goes and a pasted one comes from.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    // False when the system refused the text.
    virtual bool SetText(const std::string& text) = 0;
    // The text on the clipboard ("" when it holds none), or nothing when it cannot be read.
    virtual std::optional<std::string> GetText() = 0;
};

// A clipboard of the process's own (tests, headless runs).
class MemoryClipboard final : public Clipboard {
public:
    bool SetText(const std::string& given) override {
        text = given;
        return true;
    }
    std::optional<std::string> GetText() override { return text; }
    std::string text;
};

}  // namespace fw
