#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "lifecycle/Game.h"
#include "lifecycle/ScriptedPlayer.h"

namespace fw {

struct SimulationOptions {
    int days = 7;
    int sessionsPerDay = 3;
    int sessionMinutes = 10;
    const Strategy* strategy = &Strategies().front();
    std::uint32_t seed = 1;
    // 2027-01-04 00:00 UTC, a Monday: a fixed start so that a seed gives the same week every time.
    std::int64_t startClock = 1'798'934'400;
};

// A week (or any number of days) of play on the real rules, as fast as the machine runs: a scripted
// player plays each session in fixed frames; between sessions the game is closed and the time
// away is applied as it is when a player comes back. One CSV line per session.
class Simulation {
public:
    Simulation(const SceneData& data, const TextResources& resources, SimulationOptions options);
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    static std::string CsvHeader();
    // The CSV line of the game as it stands, for session `session` (1-based) of day `day`.
    std::string CsvRow(int day, int session) const;

    using Progress = std::function<void(int sessionsDone, int sessionsTotal)>;
    using AfterSession = std::function<void(const Game& game, const std::string& row)>;
    // Plays every session and returns the whole CSV, header included.
    std::string Run(const Progress& progress = {}, const AfterSession& afterSession = {});

    // Every ten seconds of play: level, wood, gems, energy, trees felled in the last minute.
    std::string Timeline() const;

    int totalSessions() const { return options_.days * options_.sessionsPerDay; }
    double playedSeconds() const { return playedSeconds_; }

private:
    struct Rig;
    void Open(bool first);
    void Close();

    const SceneData& data_;
    const TextResources& resources_;
    SimulationOptions options_;
    std::unique_ptr<Rig> rig_;
    std::unique_ptr<Game> game_;
    ScriptedPlayer player_;
    double playedSeconds_ = 0;
    TimeAway welcome_;  // what the welcome-back window said at the start of the session
};

}  // namespace fw
