#pragma once

#include <array>
#include <cstdint>

#include "hero/Params.h"

namespace fw {

class Character;
class DebugLog;
class DeviceClock;
class Scheduler;

// What the clock refreshes on screen every second. The interface implements these and hands them
// down; the clock never knows the widgets. A window is told only while it is shown.
class EnergyBarView {
public:
    virtual ~EnergyBarView() = default;
    // `elapsed`: seconds gathered towards the next energy point.
    virtual void UpdateBar(std::int64_t elapsed) = 0;
};

class EnergyWindowView {
public:
    virtual ~EnergyWindowView() = default;
    virtual bool shown() const = 0;
    virtual void UpdateTimer(std::int64_t timer) = 0;
    virtual void UpdateWindow() = 0;
};

class AlchemyWindowView {
public:
    virtual ~AlchemyWindowView() = default;
    virtual bool shown() const = 0;
    virtual void UpdateTimerData(int slot, std::int64_t progressTime) = 0;
    virtual void UpdateCraftSlot(int slot) = 0;
};

enum class CraftState { Idle, Running, Ready };

// What the clock did for the player while the game was away, told once each time saved timers are
// loaded (a start or a resume).
struct TimeAway {
    std::int64_t seconds = 0;  // time away; 0 when the device clock was set back
    int energy = 0;            // energy points regained
    int craftsFinished = 0;    // crafts that were running and are ready now
    std::array<bool, 4> craftReady{};  // by slot: which of them finished while away
    bool adsEnergyBack = false;  // the energy-for-a-video offer became available meanwhile
};

class TimeAwayView {
public:
    virtual ~TimeAwayView() = default;
    virtual void ShowTimeAway(const TimeAway& away) = 0;
};

// The game's clock: a routine that, once a second of real time, moves the energy timer (a point
// every 300 s), the timer of the energy-for-a-video offer (back after 6 hours) and every running
// craft. It also applies the time the game was away when saved timers are loaded.
//
// Every time and duration is whole seconds in 64 bits, so dates after January 2038 work. Timers
// are kept within a range that fits the save: the energy timer stays within 0..300, the offer timer
// stops at 21600 once the offer is available, a ready craft stops at its duration.
class GameClock {
public:
    using Seconds = std::int64_t;
    static constexpr int kCraftSlots = 4;

    GameClock(Character& character, Scheduler& scheduler, const DeviceClock& clock, DebugLog& log)
        : character_(character), scheduler_(scheduler), clock_(clock), log_(log) {}
    GameClock(const GameClock&) = delete;
    GameClock& operator=(const GameClock&) = delete;

    Seconds lastPlayedTime = 0;    // device clock when the loaded timers were saved
    Seconds currentPlayerTime = 0;  // device clock when they were loaded
    Seconds timeToGetEnergy = 0;   // gathered towards the next energy point
    Seconds timeToAdsEnergy = 0;   // since the video offer was last taken; available at 21600
    // Elapsed time of each craft slot; -1 is an idle slot. A fresh clock reads as four crafts
    // started this second until FirstInit or a load replaces them.
    std::array<Seconds, kCraftSlots> timeToEndCrafts{};

    static constexpr Seconds tick = 1;
    static constexpr Seconds energyRegenerationTime = Params::EnergyRegenerationOffline;
    static constexpr Seconds adsEnergyRegenerationTime = Params::adsRegenerationOffline;
    static constexpr std::array<Seconds, kCraftSlots> timeCraftsTotal{
        Params::AlchemyCraftTimes[0], Params::AlchemyCraftTimes[1], Params::AlchemyCraftTimes[2],
        Params::AlchemyCraftTimes[3]};

    EnergyBarView* energyBar = nullptr;
    EnergyWindowView* windowEnergy = nullptr;
    AlchemyWindowView* windowAlchemy = nullptr;
    TimeAwayView* welcomeBack = nullptr;

    // First start only: the video offer is available at once and every craft slot is idle.
    void FirstInit();
    // Restores the timers from a save and applies the time since `secondsLastPlayed`. Saved values
    // outside what the game writes are logged and brought back into range; a device clock that was
    // set back counts as no time away.
    // `running` marks the crafts saved as running: one saved at 0 s (started in its first second)
    // is advanced by the time away only when marked, as older saves hold no mark.
    void LoadLastPlayedDate(Seconds secondsLastPlayed, Seconds secondsToEnergy, Seconds secondsToAdsEnergy,
                            const std::array<Seconds, kCraftSlots>& craftTimes,
                            const std::array<bool, kCraftSlots>& running = {});
    Seconds GetServerTimeSeconds() const;
    Seconds GetTimePassedOffline() const { return currentPlayerTime - lastPlayedTime; }
    void AddEnergyOffline(Seconds offlineSeconds, Seconds savedSecondsToEnergy);
    void AddAdsTimerOffline(Seconds offlineSeconds, Seconds secondsToAdsEnergy);
    void AddCraftTimerOffline(Seconds offlineSeconds, const std::array<Seconds, kCraftSlots>& secondsToCrafts,
                              const std::array<bool, kCraftSlots>& running = {});

    // Starts the one-second routine in real time, unaffected by the game's time scale. A second
    // call does nothing: two routines would run the clock at double speed.
    void StartTimer();
    bool timerRunning() const { return timerRunning_; }
    // One step of the routine: energy, then the offer while it is not available, then each running
    // craft in slot order.
    void Timer();
    void TimerEnergyTick();
    void TimerAdsEnergyTick();
    void TimerCraftTick(int id);

    bool CanWatchEnergyAds() const { return timeToAdsEnergy >= adsEnergyRegenerationTime; }
    void StartAdsEnergyTimer() { timeToAdsEnergy = 0; }
    Seconds SecondsToNextEnergy() const { return energyRegenerationTime - timeToGetEnergy; }
    // Seconds until regeneration alone brings energy to the cap; 0 at or above it.
    Seconds SecondsToFullEnergy() const;
    Seconds DeviceNow() const;

    CraftState craftState(int slotId) const;
    bool CraftIsPossible(int slotId) const { return craftState(slotId) == CraftState::Idle; }
    bool CraftProcessed(int slotId) const { return craftState(slotId) == CraftState::Running; }
    bool CraftCanGetResult(int slotId) const { return craftState(slotId) == CraftState::Ready; }
    // Payment and payout are the caller's; these only move the slot.
    void StartCraft(int slotId) { timeToEndCrafts.at(static_cast<std::size_t>(slotId)) = 0; }
    void GetCraftResult(int slotId) { timeToEndCrafts.at(static_cast<std::size_t>(slotId)) = -1; }

private:
    Character& character_;
    Scheduler& scheduler_;
    const DeviceClock& clock_;
    DebugLog& log_;
    bool timerRunning_ = false;
};

}  // namespace fw
