#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/Node.h"
#include "platform/Sprites.h"
#include "ui/Window.h"

namespace fw {

// A small window over the main screen telling the player about their save: a damaged file that
// was kept aside, or a disk that refused a save. It shows one message at a time, and a second one
// waits until the first is closed.
class SaveNotice {
public:
    static constexpr std::size_t kLines = 3;

    // A modal window of `stack`: nothing under it takes a tap while it is shown; Escape closes it.
    SaveNotice(Scene& scene, SpriteCatalog& sprites, WindowStack& stack);

    // Up to kLines lines of text.
    void Show(std::vector<std::string> lines);
    void OnCloseClicked();
    bool shown() const { return window->activeSelf(); }

    Node* window = nullptr;
    std::array<Label*, kLines> text_Lines{};
    Node* closeButton = nullptr;

private:
    WindowStack& stack_;
    std::vector<std::vector<std::string>> waiting_;
};

}  // namespace fw
