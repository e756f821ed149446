/*
 * Connects the save's life cycle to what the player and the automation see. Refused, damaged and
 * read-only saves become notices in the game's language, pause and focus commands are passed to
 * `Initialization` as if the platform had sent them, and the save's counters and open notice are
 * described as JSON.
 */
#include "lifecycle/SaveHooks.h"

#include "lifecycle/Game.h"

namespace fw {

namespace {
// Three lines of the interface key file from `first` on.
std::vector<std::string> ThreeLines(const Game& game, int first) {
    return {game.texts.Text(first), game.texts.Text(first + 1), game.texts.Text(first + 2)};
}
}  // namespace

// The store's message is left out of the notice; it stays readable through `saveError`. The
// callback keeps a reference, so the game must outlive its `initialization`.
void WireSaveNotices(Game& game) {
    game.initialization->onSaveFailed = [&game](const std::string&) {
        game.saveNotice->Show(ThreeLines(game, InterfaceTexts::kSaveFailed));
    };
}

void ShowDamagedSaveNotice(Game& game, const std::string& keptAs, bool restored) {
    const int line = InterfaceTexts::kSaveDamaged;
    // The last line depends on the outcome: the one after the heading if a save was restored, the
    // second after it if not.
    game.saveNotice->Show({game.texts.Text(line), keptAs, game.texts.Text(restored ? line + 1 : line + 2)}, 1);
}

void ShowReadOnlySaveNotice(Game& game) { game.saveNotice->Show(ThreeLines(game, InterfaceTexts::kSaveReadOnly)); }

std::optional<std::string> ExecuteLifecycleCommand(Game& game, std::string_view word, std::string_view arg) {
    Initialization& init = *game.initialization;
    if (word == "pause" || word == "resume") {
        if (!arg.empty()) return "error: '" + std::string(word) + "' takes no argument";
        init.OnApplicationPause(word == "pause");
        return "ok";
    }
    if (word == "focus") {
        if (arg != "lost" && arg != "gained") return std::string("error: 'focus' needs lost or gained");
        // Gaining focus is accepted but changes nothing; losing it saves.
        init.OnApplicationFocus(arg == "gained");
        return "ok";
    }
    return std::nullopt;
}

nlohmann::json DescribeSave(const Game& game) {
    const Initialization& init = *game.initialization;
    // Null while no notice is shown; otherwise its lines, without the empty ones.
    nlohmann::json notice = nullptr;
    if (game.saveNotice->shown()) {
        notice = nlohmann::json::array();
        for (const Label* l : game.saveNotice->text_Lines)
            if (!l->text().empty()) notice.push_back(l->text());
    }
    return {{"started", init.started()},         {"paused", init.paused()},
            {"savesWritten", init.savesWritten()}, {"savesFailed", init.savesFailed()},
            {"error", init.saveError()},           {"notice", notice}};
}

}  // namespace fw
