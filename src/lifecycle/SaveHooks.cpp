#include "lifecycle/SaveHooks.h"

#include "lifecycle/Game.h"

namespace fw {

void WireSaveNotices(Game& game) {
    game.initialization->onSaveFailed = [&game](const std::string&) {
        game.saveNotice->Show({"The game could not be saved:", "the disk is full or read-only.",
                               "Play goes on and saving is tried again."});
    };
}

void ShowDamagedSaveNotice(Game& game, const std::string& keptAs, bool restored) {
    game.saveNotice->Show({"Your save was damaged. It is kept as", keptAs,
                           restored ? "The last good copy was loaded." : "A new game has begun."});
}

void ShowReadOnlySaveNotice(Game& game) {
    game.saveNotice->Show({"The save file cannot be written:", "progress will not be kept.",
                           "Play goes on."});
}

std::optional<std::string> ExecuteLifecycleCommand(Game& game, std::string_view word, std::string_view arg) {
    Initialization& init = *game.initialization;
    if (word == "pause" || word == "resume") {
        if (!arg.empty()) return "error: '" + std::string(word) + "' takes no argument";
        init.OnApplicationPause(word == "pause");
        return "ok";
    }
    if (word == "focus") {
        if (arg != "lost" && arg != "gained") return std::string("error: 'focus' needs lost or gained");
        init.OnApplicationFocus(arg == "gained");
        return "ok";
    }
    return std::nullopt;
}

nlohmann::json DescribeSave(const Game& game) {
    const Initialization& init = *game.initialization;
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
