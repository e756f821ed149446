/*
 * Fills the audio table from JSON strings and a separately supplied set of cutting clips, then
 * plays blows from the current location's list.
 */
#include "services/ManagerAudio.h"


namespace fw {

namespace {
// Passes min on to Array as the required entry count and keeps the JSON order.
std::vector<std::string> Clips(const JsonField& f, std::size_t min) {
    std::vector<std::string> out;
    for (const auto& c : f.Array(min)) out.push_back(c.String());
    return out;
}
}  // namespace

AudioData ReadAudioData(const JsonField& audio, const std::vector<std::vector<std::string>>& cutting) {
    AudioData d;
    d.soundClose = audio["soundClose"].String();
    d.soundsInventory = Clips(audio["soundsInventory"], 10);
    d.soundsMain = Clips(audio["soundsMain"], 3);
    d.soundsChest = Clips(audio["soundsChest"], 2);
    d.soundShopOpen = audio["soundShopOpen"].String();
    d.soundMidasOpen = audio["soundMidasOpen"].String();
    d.soundsCutLast = audio["soundsCutLast"].String();
    d.soundsFortune = Clips(audio["soundsFortune"], 3);
    d.soundsCutting = cutting;
    return d;
}

// The location id selects one inner list without a bounds check, so each reachable location needs
// its own entry in soundsCutting.
void ManagerAudio::PlayCuttingWood() {
    PlayWithoutRepeat(data_.soundsCutting[static_cast<std::size_t>(currentLocationId_)], random_,
                      audioSource_);
}

}  // namespace fw
