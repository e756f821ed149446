#pragma once

#include <memory>

#include "lifecycle/Game.h"
#include "support/ScriptedRandom.h"

namespace fw::test {

// The scene file the game ships with, read once per test binary.
const SceneData& ShippedScene();
// The shipped scene with a road of trees alone: no encounter ever stands in the way.
const SceneData& TreesOnlyScene();
// A data folder like the shipped one whose road holds trees alone, for the real program.
// levelsPay false: without the shipped level-up reward, so that a tapping player meets the energy
// wall whatever the tuning pays a level.
std::string TreesOnlyDataDir(bool levelsPay = true);

// A whole game on test doubles: scripted chance (falling back to a seeded generator for draws
// nobody scripted), a fake clock, an in-memory store, recorded sounds, a captured log, the shipped key
// files and a system language set by hand.
struct GameRig {
    explicit GameRig(const SceneData& data = ShippedScene());
    SeededRandom seeded{1234};
    ScriptedRandom random;
    FakeClock clock{1'700'000'000};
    MemoryStore store;
    RecordingSoundPlayer sound;
    CapturingLog log;
    FileTextResources files{FELLWOOD_DATA_DIR};  // the shipped key files
    ResourceTextFiles resources{files};
    FixedSystemLanguage systemLanguage;  // not set: English
    std::unique_ptr<Game> game;
};

}  // namespace fw::test
