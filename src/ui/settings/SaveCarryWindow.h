#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/Window.h"

namespace fw {

// The window of the settings' carried save, in front of the settings window: either a message
// (the save was copied, or a pasted one was refused, with an OK button), or the question whether
// a pasted game replaces this one (its level beside this game's, Replace and Cancel). Escape
// cancels, as the Cancel or OK button does.
class SaveCarryWindow final : public Window {
public:
    static constexpr std::size_t kLines = 3;

    SaveCarryWindow(Scene& scene, SpriteCatalog& sprites, WindowStack& stack);

    // A message of up to kLines lines under `title`, closed by OK.
    void ShowMessage(const std::string& title, const std::vector<std::string>& lines, const std::string& ok);
    // The question: `replace` runs only when the player answers Replace.
    void ShowQuestion(const std::string& title, const std::vector<std::string>& lines, const std::string& replaceCaption,
                      const std::string& cancelCaption, std::function<void()> replace);

    void OnReplaceClicked();
    void OnCancelClicked();
    void Close() override { OnCancelClicked(); }

    // Whether the question (rather than a message) shows.
    bool asking() const { return shown() && static_cast<bool>(replace_); }
    // Every click's sound; unset: silent.
    std::function<void()> onButtonSound;

private:
    void Fill(const std::string& title, const std::vector<std::string>& lines);
    std::function<void()> replace_;
};

}  // namespace fw
