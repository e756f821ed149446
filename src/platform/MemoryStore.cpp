/*
 * Integers kept in memory under string keys; a missing key reads as 0, so HasKey tells it from a
 * stored 0.
 */
#include "platform/KeyValueStore.h"

namespace fw {

std::int32_t MemoryStore::GetInt(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

bool MemoryStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void MemoryStore::SetInt(std::string_view key, std::int32_t value) {
    values_.insert_or_assign(std::string(key), value);
}

void MemoryStore::Transaction(const std::function<void()>& writes) {
    // A full copy, put back if writes throws, before the exception passes on.
    auto before = values_;
    try {
        writes();
    } catch (...) {
        values_ = std::move(before);
        throw;
    }
}

}  // namespace fw
