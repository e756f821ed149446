#pragma once

#include <cstdint>
#include <string_view>

#include "platform/KeyValueStore.h"
#include "time/GameClock.h"
namespace fw {

// The clock's part of the save. The store holds 32-bit integers, so a time since 1970 is split:
// `TimeLastPlayedSeconds` keeps the value modulo 2^31 (0 .. 2^31-1) and `TimeLastPlayedSecondsHigh`
// the whole multiples of 2^31. Until 2038 the high part is 0 and the first key alone is the time,
// exactly as a save written with one 32-bit key; such a save, having no second key, loads as is.
// Durations are kept small by the clock and fit one key each.
namespace TimeKeys {
constexpr std::string_view LastPlayed = "TimeLastPlayedSeconds";
constexpr std::string_view LastPlayedHigh = "TimeLastPlayedSecondsHigh";
constexpr std::string_view ToEnergy = "TimeToEnergy";
constexpr std::string_view ToAdsEnergy = "TimeToAdsEnergy";
constexpr std::string_view AlchemyCraft = "TimeAlchemyCraft";  // + slot 0..3
// + slot 0..3: 1 while that slot's craft runs. Older saves lack it, and their 0 under
// AlchemyCraft stays what it always loaded as: a craft that does not move while away.
constexpr std::string_view AlchemyCraftRunning = "TimeAlchemyCraftRunning";
}  // namespace TimeKeys

// A 64-bit time as the two 32-bit values above, and back.
void WriteSeconds64(KeyValueStore& store, std::string_view lowKey, std::string_view highKey,
                    std::int64_t value);
std::int64_t ReadSeconds64(const KeyValueStore& store, std::string_view lowKey, std::string_view highKey);

// Writes the current device clock and every timer.
void SaveTimePlayed(const GameClock& time, KeyValueStore& store);
// Reads what SaveTimePlayed wrote (absent keys read 0) and hands it to LoadLastPlayedDate, which
// applies the time away.
void LoadTimePlayed(GameClock& time, const KeyValueStore& store);

}  // namespace fw
