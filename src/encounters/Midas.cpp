/*
 * Hands out wood in three separate offers, each guarded by an open visit and its own taken flag,
 * which BeginVisit resets.
 */
#include "encounters/Midas.h"

#include "hero/Character.h"

namespace fw {

MidasData ReadMidasData(const JsonField& field) {
    constexpr int kBig = 1'000'000'000;
    return {field["freeWood"].Int(1, kBig), field["adsWood"].Int(1, kBig), field["gemsWood"].Int(1, kBig)};
}

Midas::Midas(Character& character, MidasData data)
    : freeWood(data.freeWood), adsWood(data.adsWood), gemsWood(data.gemsWood), character_(character) {}

void Midas::BeginVisit(std::function<void()> onPlayerPassed) {
    OnPlayerAchieved_.Begin(std::move(onPlayerPassed));
    // Reset before window runs, so the window finds all three offers available.
    freeTaken = adsTaken = gemsTaken = false;
    if (window) window();
}

bool Midas::TakeWoodFree() {
    if (!OnPlayerAchieved_.open() || freeTaken) return false;
    freeTaken = true;
    character_.AddCurrency(Currency::Wood, freeWood, false);
    return true;
}
bool Midas::TakeWoodAds() {
    if (!OnPlayerAchieved_.open() || adsTaken) return false;
    adsTaken = true;
    character_.AddCurrency(Currency::Wood, adsWood, false);
    return true;
}

bool Midas::TakeWoodGems() {
    // The gem is charged last: a closed visit or a used offer costs nothing, and a failed payment
    // leaves gemsTaken false for another try.
    if (!OnPlayerAchieved_.open() || gemsTaken || !character_.RemoveCurrency(Currency::Gems, 1)) return false;
    gemsTaken = true;
    character_.AddCurrency(Currency::Wood, gemsWood, false);
    return true;
}

}  // namespace fw
