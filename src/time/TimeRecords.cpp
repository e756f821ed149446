#include "time/TimeRecords.h"

#include <algorithm>
#include <string>

namespace fw {

namespace {
constexpr std::int64_t kLowSpan = std::int64_t{1} << 31;

std::string CraftKey(int slot) {
    return std::string(TimeKeys::AlchemyCraft) + std::to_string(slot);
}

std::string RunningKey(int slot) {
    return std::string(TimeKeys::AlchemyCraftRunning) + std::to_string(slot);
}

// The clock keeps its timers within 32 bits; the clamp only guards the store's type.
std::int32_t Fit32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}
}  // namespace

void WriteSeconds64(KeyValueStore& store, std::string_view lowKey, std::string_view highKey,
                    std::int64_t value) {
    // Floor division, so the low part is never negative and high * 2^31 + low is the value.
    std::int64_t high = value >= 0 ? value / kLowSpan : -((-value + kLowSpan - 1) / kLowSpan);
    std::int64_t low = value - high * kLowSpan;
    store.SetInt(lowKey, static_cast<std::int32_t>(low));
    store.SetInt(highKey, Fit32(high));
}

std::int64_t ReadSeconds64(const KeyValueStore& store, std::string_view lowKey, std::string_view highKey) {
    // An old save has a signed 32-bit low value and no high key (read as 0): the sum is that value.
    return std::int64_t{store.GetInt(highKey)} * kLowSpan + store.GetInt(lowKey);
}

void SaveTimePlayed(const GameClock& time, KeyValueStore& store) {
    WriteSeconds64(store, TimeKeys::LastPlayed, TimeKeys::LastPlayedHigh, time.GetServerTimeSeconds());
    store.SetInt(TimeKeys::ToEnergy, Fit32(time.timeToGetEnergy));
    store.SetInt(TimeKeys::ToAdsEnergy, Fit32(time.timeToAdsEnergy));
    for (int k = 0; k < GameClock::kCraftSlots; ++k)
        store.SetInt(CraftKey(k), Fit32(time.timeToEndCrafts[static_cast<std::size_t>(k)]));
    for (int k = 0; k < GameClock::kCraftSlots; ++k)
        store.SetInt(RunningKey(k), time.CraftProcessed(k) ? 1 : 0);
}

void LoadTimePlayed(GameClock& time, const KeyValueStore& store) {
    std::array<GameClock::Seconds, GameClock::kCraftSlots> crafts{};
    std::array<bool, GameClock::kCraftSlots> running{};
    for (int k = 0; k < GameClock::kCraftSlots; ++k) {
        crafts[static_cast<std::size_t>(k)] = store.GetInt(CraftKey(k));
        running[static_cast<std::size_t>(k)] = store.GetInt(RunningKey(k)) == 1;
    }
    time.LoadLastPlayedDate(ReadSeconds64(store, TimeKeys::LastPlayed, TimeKeys::LastPlayedHigh),
                            store.GetInt(TimeKeys::ToEnergy), store.GetInt(TimeKeys::ToAdsEnergy), crafts, running);
}

}  // namespace fw
