#pragma once

#include <array>
#include <string>
#include <utility>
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

    // Up to kLines lines of text, each broken in two where it must; the line `whole` (a file's
    // name) is drawn smaller instead, since a name broken anywhere reads as two names.
    void Show(std::vector<std::string> lines, std::size_t whole = kLines);
    void OnCloseClicked();
    bool shown() const { return window->activeSelf(); }

    Node* window = nullptr;
    std::array<Label*, kLines> text_Lines{};
    Node* closeButton = nullptr;

private:
    WindowStack& stack_;
    std::vector<std::pair<std::vector<std::string>, std::size_t>> waiting_;
};

}  // namespace fw
