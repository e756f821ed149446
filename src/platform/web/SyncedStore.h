#pragma once

#include "platform/KeyValueStore.h"
#include "platform/web/IndexedDbSync.h"

namespace fw::web {

// The save store in the browser: every write goes to the SQLite save as on the desktop, and once
// it has landed (a whole transaction, or a lone value) the folder is handed to IndexedDB, so a
// save the game made is a save the browser keeps.
class SyncedStore final : public KeyValueStore {
public:
    SyncedStore(KeyValueStore& store, IndexedDbSync& sync) : store_(store), sync_(sync) {}

    std::int32_t GetInt(std::string_view key) const override { return store_.GetInt(key); }
    bool HasKey(std::string_view key) const override { return store_.HasKey(key); }
    void SetInt(std::string_view key, std::int32_t value) override;
    void Transaction(const std::function<void()>& writes) override;

private:
    KeyValueStore& store_;
    IndexedDbSync& sync_;
    int depth_ = 0;
};

}  // namespace fw::web
