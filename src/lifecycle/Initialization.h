#pragma once

#include <functional>
#include <memory>
#include <string>

#include "lifecycle/SaveWriter.h"
#include "persistence/State.h"
#include "platform/KeyValueStore.h"

namespace fw {

class Character;
class CanvasGame;
class DebugLog;
class RewardedVideos;
class GameClock;
class Translations;
class ObjectSpawner;
class Player;

// Brings the game up and keeps the save current. A first start grants the starting energy, sets
// the timers, loads the summer road and saves the whole game at once, so a process killed before
// its first pause restarts where it was rather than from a store holding only the start marker. A
// later start restores the save. Then the clock, the interface and the video service start.
//
// While running: losing focus and pausing save; a resume after a pause applies the time away. A
// save asked for before start-up has finished is ignored, so an early focus or pause event never
// writes the initial state over a saved game. The desktop adds saves on closing and every
// `kAutosaveSeconds` of play.
class Initialization {
public:
    static constexpr float kAutosaveSeconds = 30.f;
    // Every this many landed saves the backup is taken again, so a damaged file costs at most
    // that much play (five minutes of autosaves) rather than the whole session.
    static constexpr int kSavesPerBackup = 10;

    struct Parts {
        State& state;
        Character& character;
        GameClock& time;
        ObjectSpawner& spawner;
        CanvasGame& canvasGame;
        Player& player;
        Translations& translation;
        RewardedVideos& ads;
        DebugLog& log;
    };
    explicit Initialization(Parts parts) : p_(parts) {}

    void Start();
    void OnApplicationFocus(bool hasFocus);
    void OnApplicationPause(bool pause);
    // Counts real time while playing and saves every kAutosaveSeconds.
    void Update(float dt);
    // From now on the saves during play are written on a thread of their own (the desktop's
    // window: the disk's sync never holds up a frame). Saves at focus loss, pause and closing stay
    // immediate, after whatever is being written.
    void WriteInBackground();
    // Saves now (closing the window, a termination signal). False when the store refused or
    // start-up has not finished.
    bool Save();

    bool started() const { return started_; }
    // Start-up found a save and loaded it.
    bool restored() const { return restored_; }
    bool paused() const { return paused_; }
    // How many saves reached the store, and how many were refused, since the start.
    int savesWritten() const { return savesWritten_; }
    int savesFailed() const { return savesFailed_; }
    // Saves begun, including those still being written in the background.
    int savesBegun() const { return savesBegun_; }
    // The last refusal of the store, empty after a save that landed.
    const std::string& saveError() const { return saveError_; }

    // Told once per run of refused saves (a full or read-only disk), with the store's message.
    std::function<void(const std::string&)> onSaveFailed;
    // Called after every kSavesPerBackup-th landed save (the executable refreshes the backup).
    std::function<void()> onBackupDue;

private:
    Parts p_;
    bool started_ = false;
    bool restored_ = false;
    bool oncePaused_ = false;
    bool paused_ = false;
    float sinceSave_ = 0;
    int savesWritten_ = 0;
    int savesFailed_ = 0;
    int savesBegun_ = 0;
    std::string saveError_;
    // The clock's values of the last pause, for the resume when the store refused that save.
    MemoryStore pausedTimes_;
    std::unique_ptr<SaveWriter> writer_;
    // Counts a save's outcome and tells the first of a run of refusals.
    void Landed();
    void Refused(const std::string& error);
    void CollectBackgroundResults();
};

}  // namespace fw
