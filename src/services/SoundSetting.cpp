/*
 * Saves and restores the sound switch as an inverted integer flag.
 */
#include "services/SoundSetting.h"

#include <string>

#include "platform/GuardedRead.h"

namespace fw {

void SaveSoundSetting(KeyValueStore& store, const SoundSwitch& sound) {
    store.SetInt(kSoundOffKey, sound.on ? 0 : 1);
}

void LoadSoundSetting(const KeyValueStore& store, SoundSwitch& sound, DebugLog& log) {
    const std::int32_t value = ReadGuarded(store, kSoundOffKey, log);
    // Returning early matters: a value such as 2 would otherwise reach the final comparison and
    // turn the sound off.
    if (value != 0 && value != 1) {
        log.Log(std::string(kSoundOffKey) + ": неверное значение " + std::to_string(value) +
                ", звук остаётся включённым");
        sound.on = true;
        return;
    }
    sound.on = value == 0;
}

}  // namespace fw
