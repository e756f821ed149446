#pragma once

#include "platform/DebugLog.h"
#include "platform/KeyValueStore.h"
#include "platform/SoundSwitch.h"

namespace fw {

// The sound switch in the save. The key holds 1 when the player turned the sound off; saves from
// before the switch lack it, and an absent key reads 0, so they keep their sound.
inline constexpr const char* kSoundOffKey = "SoundOff";

void SaveSoundSetting(KeyValueStore& store, const SoundSwitch& sound);
// Anything but 0 or 1 under the key is a damaged value: it is logged and the sound stays on.
void LoadSoundSetting(const KeyValueStore& store, SoundSwitch& sound, DebugLog& log);

}  // namespace fw
