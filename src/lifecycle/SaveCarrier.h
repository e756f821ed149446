#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "persistence/SaveLine.h"
#include "platform/Clipboard.h"
#include "ui/settings/SaveCarryWindow.h"

namespace fw {

class Game;

// The settings' carried save: the whole game copied to the clipboard as one line of text, and a
// line pasted from it offered in place of this game. A pasted line is read by a game of its own,
// built aside and started from it, so every value passes the loader's checks exactly as a save
// from disk does; only what that game would save again is ever kept. The program replaces the
// running game with it after the player's Replace (it alone can set the game before aside and
// start the new one); until then nothing of the running game changes.
class SaveCarrier {
public:
    explicit SaveCarrier(Game& game);

    // The game as it stands, as one line.
    std::string Line() const;
    // The buttons: copy to, and paste from, the clipboard; each answers in the window.
    void Copy();
    void Paste();
    // A line offered: refused with its reason (shown in the window too when `showRefusal`), or
    // the question asked and "" returned.
    std::string Offer(std::string_view text, bool showRefusal);
    // The program could not replace the game (why, for the log): said in the window.
    void ShowReplaceFailed(const std::string& why);

    // Where Copy and Paste go; by default a clipboard of the process's own.
    Clipboard* clipboard;
    // Set by the player's Replace: the records of the pasted game, for the program to take.
    std::optional<SaveLine::Records> replacement;
    std::unique_ptr<SaveCarryWindow> window;

private:
    void Refuse(const std::string& line);
    Game& game_;
    MemoryClipboard ownClipboard_;
};

// The automation's `export FILE` (the line the game would copy, written to FILE) and `import
// FILE` (FILE's text offered as a paste: refused with an error, or the question shown, which the
// window's Replace button answers); nothing for any other word.
std::optional<std::string> ExecuteCarryCommand(Game& game, std::string_view word, std::string_view arg);

}  // namespace fw
