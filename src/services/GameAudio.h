#pragma once

#include <string>
#include <vector>

#include "platform/JsonField.h"
#include "platform/Random.h"
#include "platform/SoundPlayer.h"

namespace fw {

// The clips of every family, by name.
struct AudioData {
    std::string soundClose;
    std::vector<std::string> soundsInventory;  // at least 10
    std::vector<std::string> soundsMain;       // at least 3
    std::vector<std::string> soundsChest;      // at least 2
    std::string soundShopOpen;
    std::string soundMidasOpen;
    std::vector<std::vector<std::string>> soundsCutting;  // per location, at least 2 each
    std::string soundsCutLast;
    std::vector<std::string> soundsFortune;  // at least 3
    std::string soundLogsArrived;  // a felled tree's logs reaching the wood counter
};

AudioData ReadAudioData(const JsonField& audio, const std::vector<std::vector<std::string>>& cutting);

// Every interface and combat sound, each a one-shot over whatever plays.
class GameAudio {
public:
    GameAudio(SoundPlayer& audioSource, Random& random, AudioData data)
        : audioSource_(audioSource), random_(random), data_(std::move(data)) {}

    void PlayInventory(int id) { Play(data_.soundsInventory, id); }
    void PlayMain(int id) { Play(data_.soundsMain, id); }
    void PlayChest(int id) { Play(data_.soundsChest, id); }
    void PlayFortune(int id) { Play(data_.soundsFortune, id); }
    void PlayClose() { audioSource_.PlayOneShot(data_.soundClose); }
    void PlayShopOpen() { audioSource_.PlayOneShot(data_.soundShopOpen); }
    void PlayMidasOpen() { audioSource_.PlayOneShot(data_.soundMidasOpen); }
    void PlayCutLast() { audioSource_.PlayOneShot(data_.soundsCutLast); }
    void PlayLogsArrived() { audioSource_.PlayOneShot(data_.soundLogsArrived); }
    // A blow of the current location, never the same clip twice in a row.
    void PlayCuttingWood();
    // Told by the run whenever a location loads, so the blows sound like where the hero is.
    void SetLocation(int locationId) { currentLocationId_ = locationId; }

private:
    void Play(const std::vector<std::string>& list, int id) {
        audioSource_.PlayOneShot(list.at(static_cast<std::size_t>(id)));
    }

    SoundPlayer& audioSource_;
    Random& random_;
    AudioData data_;
    int currentLocationId_ = 0;
};

}  // namespace fw
