/*
 * Forwards writes to the wrapped store, requesting a sync after a lone write or the outermost
 * successful transaction.
 */
#include "platform/web/SyncedStore.h"

namespace fw::web {

void SyncedStore::SetInt(std::string_view key, std::int32_t value) {
    store_.SetInt(key, value);
    if (depth_ == 0) sync_.Request();
}

void SyncedStore::Transaction(const std::function<void()>& writes) {
    ++depth_;
    try {
        store_.Transaction(writes);
    } catch (...) {
        // Without this, later writes would stop requesting syncs.
        --depth_;
        throw;
    }
    --depth_;
    if (depth_ == 0) sync_.Request();
}

}  // namespace fw::web
