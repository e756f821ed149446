#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fw {

// Plays a clip once, over whatever is already playing. Clips are named by their file name
// without extension ("cut_summer_0").
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void PlayOneShot(std::string_view clip) = 0;
};

class SilentSoundPlayer final : public SoundPlayer {
public:
    void PlayOneShot(std::string_view) override {}
};

class RecordingSoundPlayer final : public SoundPlayer {
public:
    void PlayOneShot(std::string_view clip) override { played.emplace_back(clip); }
    std::vector<std::string> played;
};

}  // namespace fw

namespace fw {

class Random;

// Plays one clip of `clips` picked from index 1 up, then moves it to index 0 so the next pick
// cannot repeat it. Needs at least two clips.
void PlayWithoutRepeat(std::vector<std::string>& clips, Random& random, SoundPlayer& player);

}  // namespace fw
