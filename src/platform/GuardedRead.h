#pragma once

#include <cstdint>
#include <string_view>

#include "platform/DebugLog.h"
#include "platform/KeyValueStore.h"

namespace fw {

// The one way the game reads a value from its save: a record the store cannot give back (a value
// beyond 32 bits, text, a damaged page) reads as absent, 0, with a debug line naming it, and the
// rest of the save loads as usual.
std::int32_t ReadGuarded(const KeyValueStore& store, std::string_view key, DebugLog& log);

}  // namespace fw
