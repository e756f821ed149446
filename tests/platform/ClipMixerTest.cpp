/*
 * Plays short hand-made clips through a ClipMixer and compares the mixed samples with sums worked
 * out by hand. ClipOf wraps samples as a shared clip, Start gives it a voice, and Mixed pulls the
 * next frames, so each call carries on where the last one stopped. The order of Start and Mixed
 * calls therefore decides which samples overlap.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ClipMixer.h"

namespace fw {
namespace {

ClipMixer::Clip ClipOf(std::vector<std::int16_t> samples) {
    return std::make_shared<const std::vector<std::int16_t>>(std::move(samples));
}

std::vector<std::int16_t> Mixed(ClipMixer& mixer, std::size_t frames) {
    // Two samples a frame, one for each side. The 777 would show in the result if Mix added to the
    // buffer instead of overwriting it.
    std::vector<std::int16_t> out(frames * 2, 777);  // whatever the buffer held before
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(ClipMixer, ClipsOverlapOnBothSidesAndEndInSilence) {
    ClipMixer mixer;
    EXPECT_EQ(Mixed(mixer, 2), (std::vector<std::int16_t>{0, 0, 0, 0})) << "nothing playing is silence";
    // The clips add up frame by frame: 100 - 50 = 50, then 200 + 10 = 210, with each sum on both
    // sides.
    ASSERT_TRUE(mixer.Start(ClipOf({100, 200, 300})));
    ASSERT_TRUE(mixer.Start(ClipOf({-50, 10})));
    EXPECT_EQ(mixer.playing(), 2);
    // A buffer that ends inside the first clip: the rest plays in the next one.
    EXPECT_EQ(Mixed(mixer, 2), (std::vector<std::int16_t>{50, 50, 210, 210}));
    EXPECT_EQ(mixer.playing(), 1) << "the short clip ended with the buffer";
    EXPECT_EQ(Mixed(mixer, 3), (std::vector<std::int16_t>{300, 300, 0, 0, 0, 0}));
    EXPECT_EQ(mixer.playing(), 0);
    // The same clip twice is heard twice, each from its own start.
    const auto chop = ClipOf({1000, 2000});
    mixer.Start(chop);
    // Moves the first copy on by one frame, so the next mix starts with 2000 + 1000 = 3000 and
    // then has only the second copy's 2000.
    Mixed(mixer, 1);
    mixer.Start(chop);
    EXPECT_EQ(Mixed(mixer, 2), (std::vector<std::int16_t>{3000, 3000, 2000, 2000}));
}

TEST(ClipMixer, LoudVoicesClipInsteadOfWrappingRound) {
    const struct {
        std::int16_t each;
        std::int16_t heard;
    } cases[] = {{30000, 32767}, {-30000, -32768}, {16000, 32000}};
    // 30000 twice is 60000, beyond 16 bits, and stops at 32767; 16000 twice fits and stays 32000.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.each);
        ClipMixer mixer;
        mixer.Start(ClipOf({c.each}));
        mixer.Start(ClipOf({c.each}));
        EXPECT_EQ(Mixed(mixer, 1), (std::vector<std::int16_t>{c.heard, c.heard}));
    }
}

TEST(ClipMixer, WithEveryVoiceBusyTheNewestClipIsDroppedUntilOneEnds) {
    ClipMixer mixer;
    const auto longClip = ClipOf(std::vector<std::int16_t>(10, 1));
    for (int i = 0; i < ClipMixer::kVoices - 1; ++i) ASSERT_TRUE(mixer.Start(longClip));
    ASSERT_TRUE(mixer.Start(ClipOf({1})));
    EXPECT_FALSE(mixer.Start(longClip));
    // Each busy voice adds 1, so the sum equals the number of voices heard.
    EXPECT_EQ(Mixed(mixer, 1), (std::vector<std::int16_t>{ClipMixer::kVoices, ClipMixer::kVoices}))
        << "the dropped clip adds nothing";
    EXPECT_EQ(mixer.playing(), ClipMixer::kVoices - 1);
    EXPECT_TRUE(mixer.Start(longClip)) << "the voice the short clip left is free again";
    EXPECT_TRUE(mixer.Start(ClipOf({}))) << "an empty clip takes no voice and is no failure";
    EXPECT_EQ(mixer.playing(), ClipMixer::kVoices);
}

}  // namespace
}  // namespace fw
