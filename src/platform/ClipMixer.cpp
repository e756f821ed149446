/*
 * Plays clips through a fixed set of voices: Start fills the first free one, and Mix adds each
 * voice's next samples and frees it at its clip's end.
 */
#include "platform/ClipMixer.h"

#include <algorithm>
#include <utility>

namespace fw {

bool ClipMixer::Start(Clip clip) {
    if (!clip || clip->empty()) return true;  // nothing to hear, nothing dropped
    for (Voice& v : voices_) {
        if (v.clip) continue;
        v.clip = std::move(clip);
        v.at = 0;
        return true;
    }
    return false;
}

void ClipMixer::Mix(std::int16_t* out, std::size_t frames) {
    std::fill(out, out + frames * 2, std::int16_t{0});
    for (Voice& v : voices_) {
        if (!v.clip) continue;
        const std::vector<std::int16_t>& samples = *v.clip;
        // Cannot wrap below zero: Start takes no empty clip, and a voice is freed once `at`
        // reaches the size.
        const std::size_t n = std::min(frames, samples.size() - v.at);
        for (std::size_t i = 0; i < n; ++i) {
            // Both sides hold the same sum, so reading the left is enough; 30000 + 10000 gives
            // 32767.
            const int sum = std::clamp(out[2 * i] + int{samples[v.at + i]}, -32768, 32767);
            out[2 * i] = out[2 * i + 1] = static_cast<std::int16_t>(sum);
        }
        v.at += n;
        if (v.at >= samples.size()) v.clip.reset();
    }
}

int ClipMixer::playing() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip != nullptr; }));
}

}  // namespace fw
