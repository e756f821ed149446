#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fw {

// Hands a web address to the system's browser or store. The game never waits for it or learns
// whether it worked: the player simply leaves for the page.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void OpenURL(std::string_view address) = 0;
};

// Opens nothing and remembers what was asked (tests, and runs without a desktop).
class RecordingUrlOpener final : public UrlOpener {
public:
    void OpenURL(std::string_view address) override { opened.emplace_back(address); }
    std::vector<std::string> opened;
};

}  // namespace fw
