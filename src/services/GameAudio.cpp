/*
 * Builds the clip table from JSON and plays the cutting sound of the current location.
 */
#include "services/GameAudio.h"
namespace fw {

namespace {
// Keeps the JSON order, because the Play methods use their id as a position: id 0 is the first
// entry.
std::vector<std::string> Clips(const JsonField& f, std::size_t min) {
    std::vector<std::string> out;
    for (const auto& c : f.Array(min)) out.push_back(c.AssetName());
    return out;
}
}  // namespace

AudioData ReadAudioData(const JsonField& audio, const std::vector<std::vector<std::string>>& cutting) {
    AudioData d;
    d.soundClose = audio["soundClose"].AssetName();
    d.soundsInventory = Clips(audio["soundsInventory"], 10);
    d.soundsMain = Clips(audio["soundsMain"], 3);
    d.soundsChest = Clips(audio["soundsChest"], 2);
    d.soundShopOpen = audio["soundShopOpen"].AssetName();
    d.soundMidasOpen = audio["soundMidasOpen"].AssetName();
    d.soundsCutLast = audio["soundsCutLast"].AssetName();
    d.soundsFortune = Clips(audio["soundsFortune"], 3);
    // Supplied by the caller, not read from the audio JSON; the outer index is the location id.
    d.soundsCutting = cutting;
    d.soundLogsArrived = audio["soundLogsArrived"].AssetName();
    return d;
}

void GameAudio::PlayCuttingWood() {
    // The index is unchecked, so the location id must be below soundsCutting.size(); id 2 picks
    // from the third list.
    PlayWithoutRepeat(data_.soundsCutting[static_cast<std::size_t>(currentLocationId_)], random_,
                      audioSource_);
}

}  // namespace fw
