/*
 * Plays random clips without an immediate repeat: from A, B, C, drawing index 2 leaves C, B, A.
 */
#include "platform/SoundPlayer.h"

#include <utility>

#include "platform/Random.h"

namespace fw {

void PlayWithoutRepeat(std::vector<std::string>& clips, Random& random, SoundPlayer& player) {
    auto a = static_cast<std::size_t>(random.RangeInt(1, static_cast<int>(clips.size())));
    player.PlayOneShot(clips[a]);
    std::swap(clips[a], clips[0]);
}

}  // namespace fw
