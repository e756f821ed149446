#include "time/GameClock.h"
#include <algorithm>
#include <string>

#include "hero/Character.h"
#include "platform/DebugLog.h"
#include "platform/DeviceClock.h"
#include "platform/Scheduler.h"

namespace fw {

void GameClock::FirstInit() {
    timeToAdsEnergy = adsEnergyRegenerationTime;
    timeToEndCrafts.fill(-1);
}

GameClock::Seconds GameClock::GetServerTimeSeconds() const {
    return clock_.NowUtcSeconds();
}

void GameClock::LoadLastPlayedDate(Seconds secondsLastPlayed, Seconds secondsToEnergy,
                                     Seconds secondsToAdsEnergy,
                                     const std::array<Seconds, kCraftSlots>& craftTimes,
                                     const std::array<bool, kCraftSlots>& running) {
    // The game itself only ever saves values in these ranges; anything else is a damaged save.
    // Each is brought to the nearest value the clock can run from, and said so.
    if (secondsToEnergy < 0 || secondsToEnergy > energyRegenerationTime) {
        Seconds kept = std::clamp<Seconds>(secondsToEnergy, 0, energyRegenerationTime);
        log_.Log("Сохранённое TimeToEnergy " + std::to_string(secondsToEnergy) + " вне 0.." +
                 std::to_string(energyRegenerationTime) + ", взято " + std::to_string(kept));
        secondsToEnergy = kept;
    }
    if (secondsToAdsEnergy < 0) {
        log_.Log("Сохранённое TimeToAdsEnergy " + std::to_string(secondsToAdsEnergy) + " меньше 0, взято 0");
        secondsToAdsEnergy = 0;
    }
    auto crafts = craftTimes;
    for (std::size_t i = 0; i < crafts.size(); ++i) {
        if (crafts[i] >= -1) continue;
        log_.Log("Сохранённое TimeAlchemyCraft" + std::to_string(i) + " " + std::to_string(crafts[i]) +
                 " меньше -1, слот свободен");
        crafts[i] = -1;
    }

    lastPlayedTime = secondsLastPlayed;
    currentPlayerTime = GetServerTimeSeconds();
    Seconds offline = GetTimePassedOffline();
    // A clock set back between save and load would otherwise take back energy progress, the
    // offer's wait and running crafts (a craft set below zero would even read as idle).
    if (offline < 0) {
        log_.Log("Часы устройства переведены назад на " + std::to_string(-offline) +
                 " с, время вне игры считается нулевым");
        offline = 0;
    }
    const int energyBefore = character_.currency(Character::Currency::Energy);
    AddEnergyOffline(offline, secondsToEnergy);
    AddAdsTimerOffline(offline, secondsToAdsEnergy);
    AddCraftTimerOffline(offline, crafts, running);
    if (energyBar) energyBar->UpdateBar(timeToGetEnergy);
    if (welcomeBack) {
        TimeAway away{.seconds = offline,
                      .energy = character_.currency(Character::Currency::Energy) - energyBefore,
                      .adsEnergyBack = secondsToAdsEnergy < adsEnergyRegenerationTime && CanWatchEnergyAds()};
        for (int slot = 0; slot < kCraftSlots; ++slot) {
            const Seconds saved = crafts[static_cast<std::size_t>(slot)];
            if (saved >= 0 && saved < timeCraftsTotal[static_cast<std::size_t>(slot)] && CraftCanGetResult(slot)) {
                ++away.craftsFinished;
                away.craftReady[static_cast<std::size_t>(slot)] = true;
            }
        }
        welcomeBack->ShowTimeAway(away);
    }
}

void GameClock::AddEnergyOffline(Seconds offlineSeconds, Seconds savedSecondsToEnergy) {
    Seconds total = offlineSeconds + savedSecondsToEnergy;
    if (total >= energyRegenerationTime) {
        // The cap bounds what regeneration can add, so a long absence never overflows the count.
        Seconds points =
            std::min<Seconds>(total / energyRegenerationTime, std::max(character_.MaxEnergy(), 1));
        character_.AddCurrency(Character::Currency::Energy, static_cast<int>(points), false);
    }
    timeToGetEnergy = total % energyRegenerationTime;
}

void GameClock::AddAdsTimerOffline(Seconds offlineSeconds, Seconds secondsToAdsEnergy) {
    // Past the period the offer is simply available; counting further would only grow the number.
    timeToAdsEnergy = std::min(offlineSeconds + secondsToAdsEnergy, adsEnergyRegenerationTime);
}

void GameClock::AddCraftTimerOffline(Seconds offlineSeconds, const std::array<Seconds, kCraftSlots>& secondsToCrafts,
                                     const std::array<bool, kCraftSlots>& running) {
    for (std::size_t i = 0; i < secondsToCrafts.size(); ++i) {
        Seconds s = secondsToCrafts[i];
        // Idle (-1) stays idle; a craft saved in its very first second (0) is advanced only when
        // the save marks it running (older saves do not, and load as they always did).
        // A ready craft stops at its duration, as it does while the game runs.
        if (s > 0 || (s == 0 && running[i])) s = std::min(s + offlineSeconds, timeCraftsTotal[i]);
        timeToEndCrafts[i] = s;
    }
}

void GameClock::StartTimer() {
    if (timerRunning_) return;
    timerRunning_ = true;
    if (energyBar) energyBar->UpdateBar(timeToGetEnergy);
    // The first step is a wait: nothing moves during the first second.
    scheduler_.StartRoutine(this, static_cast<float>(tick), [this] {
        Timer();
        return static_cast<float>(tick);
    });
}

void GameClock::Timer() {
    TimerEnergyTick();
    if (!CanWatchEnergyAds()) TimerAdsEnergyTick();
    for (int slot = 0; slot < kCraftSlots; ++slot)
        if (CraftProcessed(slot)) TimerCraftTick(slot);
}

void GameClock::TimerEnergyTick() {
    timeToGetEnergy += tick;
    if (timeToGetEnergy > energyRegenerationTime) {
        timeToGetEnergy -= energyRegenerationTime;
        character_.AddCurrency(Character::Currency::Energy, 1, false);
    }
    if (energyBar) energyBar->UpdateBar(timeToGetEnergy);
    // The open energy window counts down to the next point with the bar.
    if (windowEnergy && windowEnergy->shown()) windowEnergy->UpdateWindow();
}

void GameClock::TimerAdsEnergyTick() {
    timeToAdsEnergy += tick;
    if (windowEnergy && windowEnergy->shown()) {
        windowEnergy->UpdateTimer(timeToAdsEnergy);
        windowEnergy->UpdateWindow();
    }
}

void GameClock::TimerCraftTick(int id) {
    auto& elapsed = timeToEndCrafts.at(static_cast<std::size_t>(id));
    elapsed += tick;
    if (windowAlchemy && windowAlchemy->shown()) {
        windowAlchemy->UpdateTimerData(id, elapsed);
        if (CraftCanGetResult(id)) windowAlchemy->UpdateCraftSlot(id);
    }
}

CraftState GameClock::craftState(int slotId) const {
    auto i = static_cast<std::size_t>(slotId);
    Seconds e = timeToEndCrafts.at(i);
    if (e < 0) return CraftState::Idle;
    return e < timeCraftsTotal[i] ? CraftState::Running : CraftState::Ready;
}

GameClock::Seconds GameClock::SecondsToFullEnergy() const {
    const int missing = character_.MaxEnergy() - character_.currency(Character::Currency::Energy);
    if (missing <= 0) return 0;
    return SecondsToNextEnergy() + static_cast<Seconds>(missing - 1) * energyRegenerationTime;
}

GameClock::Seconds GameClock::DeviceNow() const { return clock_.NowUtcSeconds(); }

}  // namespace fw
