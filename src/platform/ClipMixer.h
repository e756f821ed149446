#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace fw {

// Sums the clips that are playing into the sound card's buffer. A clip is mono, 16-bit, at the
// device's rate, and is heard on both sides; voices are added with saturation, so a loud flurry
// clips rather than wraps round into noise.
class ClipMixer {
public:
    using Clip = std::shared_ptr<const std::vector<std::int16_t>>;
    static constexpr int kVoices = 32;  // chops, steps and chimes overlap during a fast fight

    // Starts `clip` from its beginning, over whatever plays. With every voice busy the newest clip
    // is dropped (false): a missing chop in a flurry goes unheard.
    bool Start(Clip clip);
    // Fills `frames` stereo frames of `out` (left, right, left, ...) with what plays and moves on;
    // silence where nothing does. A clip that ends frees its voice.
    void Mix(std::int16_t* out, std::size_t frames);
    int playing() const;

private:
    struct Voice {
        Clip clip;
        std::size_t at = 0;
    };
    std::array<Voice, kVoices> voices_;
};

}  // namespace fw
