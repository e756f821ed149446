#include "GameSession.h"

#include <ctime>

#include "platform/SaveFile.h"

namespace fw {

GameSession::GameSession(Make make, KeyValueStore& store, std::string readOnly, std::filesystem::path saveFile,
                         DebugLog& log)
    : make_(std::move(make)),
      store_(store),
      readOnly_(std::move(readOnly)),
      saveFile_(std::move(saveFile)),
      log_(log),
      game_(make_(true)) {}

bool GameSession::ReplaceIfAsked() {
    SaveCarrier& carrier = *game_->saveCarrier;
    if (!carrier.replacement) return false;
    const SaveLine::Records records = std::move(*carrier.replacement);
    carrier.replacement.reset();
    // A save that cannot be written cannot take the pasted game, nor keep this one beside it.
    if (!readOnly_.empty()) {
        carrier.ShowReplaceFailed(readOnly_);
        return false;
    }
    // The game before, whole on disk, is the one kept.
    game_->initialization->Save();
    std::string error;
    const std::filesystem::path kept = KeepReplacedSave(saveFile_, std::time(nullptr), error);
    if (kept.empty()) {
        carrier.ShowReplaceFailed("the game before could not be kept: " + error);
        return false;
    }
    try {
        store_.Transaction([&] {
            for (const auto& [key, value] : records) store_.SetInt(key, value);
        });
    } catch (const StoreError& e) {
        carrier.ShowReplaceFailed(e.what());
        return false;
    }
    log_.Log("the game was replaced by a pasted save; the game before is kept as " + kept.string());
    game_.reset();
    game_ = make_(false);
    return true;
}

}  // namespace fw
