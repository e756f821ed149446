/*
 * Reads three wood amounts from scene data and pays them into the hero record on request, one of
 * them against a gem. An arrival stores its pass callback before the window opens, so a window
 * that closes at once still finds a callback to run.
 */
#include "encounters/RoadEncounters.h"

#include "hero/Character.h"

namespace fw {

MidasData ReadMidasData(const JsonField& field) {
    constexpr int kBig = 1'000'000'000;
    return {field["freeWood"].Int(1, kBig), field["adsWood"].Int(1, kBig), field["gemsWood"].Int(1, kBig)};
}

NPC_Midas::NPC_Midas(Character& character, MidasData data)
    : freeWood(data.freeWood), adsWood(data.adsWood), gemsWood(data.gemsWood), character_(character) {}

void NPC_Midas::OnPlayerAchived(std::function<void()> onPlayerAchived) {
    OnPlayerAchieved_.Begin(std::move(onPlayerAchived));
    if (window) window();
}

void NPC_Midas::TakeWoodFree() {
    character_.AddCurency(Currency::Wood, freeWood, false);
}
void NPC_Midas::TakeWoodAds() {
    character_.AddCurency(Currency::Wood, adsWood, false);
}

bool NPC_Midas::TakeWoodGems() {
    // The gem goes first, so a refused payment leaves the wood as it was.
    if (!character_.RemoveCurrency(Currency::Gems, 1)) return false;
    character_.AddCurency(Currency::Wood, gemsWood, false);
    return true;
}

}  // namespace fw
