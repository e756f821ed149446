/*
 * Wraps one store read, turning a StoreError into a log line and 0; other exceptions pass through.
 */
#include "platform/GuardedRead.h"

#include <string>

namespace fw {

std::int32_t ReadGuarded(const KeyValueStore& store, std::string_view key, DebugLog& log) {
    try {
        return store.GetInt(key);
    } catch (const StoreError& e) {
        log.Log("Повреждённая запись сохранения пропущена: " + std::string(e.what()));
        return 0;
    }
}

}  // namespace fw
