#include "lifecycle/Initialization.h"

#include "hero/Character.h"
#include "localization/Translations.h"
#include "platform/DebugLog.h"
#include "run/ObjectSpawner.h"
#include "services/RewardedVideos.h"
#include "time/GameClock.h"
#include "time/TimeRecords.h"
#include "ui/hud/CanvasGame.h"
namespace fw {

void Initialization::Start() {
    if (started_) return;
    restored_ = p_.state.FirstInited();
    if (restored_) {
        p_.state.LoadState();
    } else {
        p_.character.AddCurrency(Character::Currency::Energy, 41, false);
        p_.time.FirstInit();
        p_.spawner.LoadLocation(Location::Summer, false);
        p_.translation.DetectSystemLanguage();
    }
    p_.time.StartTimer();
    p_.canvasGame.Init(p_.player);
    p_.ads.Init();
    started_ = true;
    // The whole first state at once, the start marker inside it: a store holding only the marker
    // would load as level 0 with an empty bag of no capacity.
    if (!restored_) Save();
}

bool Initialization::Save() {
    if (!started_) {
        p_.log.Log("Сохранение до окончания запуска пропущено");
        return false;
    }
    sinceSave_ = 0;
    if (writer_) {
        writer_->Wait();
        CollectBackgroundResults();
    }
    ++savesBegun_;
    try {
        p_.state.SaveState();
    } catch (const StoreError& e) {
        Refused(e.what());
        return false;
    }
    Landed();
    return true;
}

void Initialization::Landed() {
    ++savesWritten_;
    saveError_.clear();
    if (savesWritten_ % kSavesPerBackup == 0 && onBackupDue) onBackupDue();
}

void Initialization::Refused(const std::string& error) {
    ++savesFailed_;
    // One message per run of failures: the next save tries again, and says so again only after
    // one has landed in between.
    const bool first = saveError_.empty();
    saveError_ = error;
    p_.log.Log("Сохранение не удалось: " + saveError_);
    if (first && onSaveFailed) onSaveFailed(saveError_);
}

void Initialization::CollectBackgroundResults() {
    SaveWriter::Results r = writer_->TakeResults();
    // Written in order, so a refusal followed by a landed save means the disk is fine again.
    for (int i = 0; i < r.failed; ++i) Refused(r.error);
    for (int i = 0; i < r.written; ++i) Landed();
}

void Initialization::WriteInBackground() {
    if (!writer_) writer_ = std::make_unique<SaveWriter>(p_.state.store());
}

void Initialization::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) Save();
}

void Initialization::OnApplicationPause(bool pause) {
    if (pause) {
        if (!started_) {
            p_.log.Log("Сохранение до окончания запуска пропущено");
            return;
        }
        oncePaused_ = true;
        paused_ = true;
        SaveTimePlayed(p_.time, pausedTimes_);
        Save();
        return;
    }
    // Only the first resume after a pause applies the time away: a second one would grant the
    // same offline energy again.
    if (!oncePaused_ || !paused_) return;
    paused_ = false;
    sinceSave_ = 0;
    p_.log.Log("Paused clear");
    if (writer_) {
        writer_->Wait();
        CollectBackgroundResults();
    }
    if (saveError_.empty())
        p_.state.LoadTimePlayed();
    else
        LoadTimePlayed(p_.time, pausedTimes_);
}

void Initialization::Update(float dt) {
    if (!started_ || paused_) return;
    if (writer_) CollectBackgroundResults();
    sinceSave_ += dt;
    if (sinceSave_ < kAutosaveSeconds) return;
    if (!writer_) {
        Save();
        return;
    }
    sinceSave_ = 0;
    ++savesBegun_;
    writer_->Submit(p_.state.Records());
}

}  // namespace fw
