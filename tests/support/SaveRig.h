#pragma once

#include <atomic>
#include <memory>

#include "lifecycle/Game.h"
#include "support/GameFixture.h"

namespace fw::test {

// A whole game on a store the test owns, so that a second game can be started on the same store
// as a restarted process would be.
struct SaveRig {
    explicit SaveRig(KeyValueStore& store, std::int64_t now = 1'700'000'000) : clock(now) {
        game = std::make_unique<Game>(ShippedScene(),
                                      Platform{seeded, clock, store, sound, log, resources, systemLanguage});
    }
    SeededRandom seeded{99};
    FakeClock clock;
    RecordingSoundPlayer sound;
    CapturingLog log;
    FileTextResources files{FELLWOOD_DATA_DIR};
    ResourceTextFiles resources{files};
    FixedSystemLanguage systemLanguage;  // not set: English
    std::unique_ptr<Game> game;
};

// A store that refuses every write, as a full or read-only disk does, until told otherwise.
class RefusingStore final : public KeyValueStore {
public:
    explicit RefusingStore(KeyValueStore& inner) : inner_(inner) {}
    // Atomic both: a game writing in the background reaches the store from its writer thread.
    std::atomic<bool> refuse = false;
    std::atomic<int> refusals = 0;
    std::int32_t GetInt(std::string_view key) const override { return inner_.GetInt(key); }
    bool HasKey(std::string_view key) const override { return inner_.HasKey(key); }
    void SetInt(std::string_view key, std::int32_t value) override {
        if (refuse) {
            ++refusals;
            throw StoreError("save file test.db: database or disk is full");
        }
        inner_.SetInt(key, value);
    }
    void Transaction(const std::function<void()>& writes) override { inner_.Transaction(writes); }

private:
    KeyValueStore& inner_;
};

}  // namespace fw::test
