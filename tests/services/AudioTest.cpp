/*
 * Checks which clip each wood-cutting blow plays, with a recording player and fixed seeds so that
 * runs repeat. Each test gives GameAudio one clip list per location, strikes some blows and
 * compares the recorded names. The order of clips lives in GameAudio and carries over from one
 * batch of blows to the next.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/Random.h"
#include "platform/SoundPlayer.h"
#include "services/GameAudio.h"
namespace fw {
namespace {

AudioData WithCutting(std::vector<std::vector<std::string>> cutting) {
    AudioData d;
    d.soundsCutting = std::move(cutting);
    return d;
}

// Clears the recording first, so the result holds this call's blows alone, while audio still
// remembers the last clip.
std::vector<std::string> Blows(GameAudio& audio, RecordingSoundPlayer& sound, int count) {
    sound.played.clear();
    for (int i = 0; i < count; ++i) audio.PlayCuttingWood();
    return sound.played;
}

TEST(CuttingSound, TwoClipsAlternateStrictly) {
    RecordingSoundPlayer sound;
    SeededRandom random(7);
    GameAudio audio(sound, random, WithCutting({{"a", "b"}, {"c", "d"}, {"e", "f"}}));
    const auto played = Blows(audio, sound, 12);
    // Index 0 is never picked, so the first blow is the second clip; then they take turns.
    for (std::size_t i = 0; i < played.size(); ++i) EXPECT_EQ(played[i], i % 2 == 0 ? "b" : "a") << i;
}

TEST(CuttingSound, ThreeClipsNeverRepeatBackToBackAndAllAreHeard) {
    RecordingSoundPlayer sound;
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        SeededRandom random(seed);
        // No location is set here, so the first list, the one with three clips, is in play.
        GameAudio audio(sound, random, WithCutting({{"a", "b", "c"}, {"d", "e"}, {"f", "g"}}));
        const auto played = Blows(audio, sound, 300);
        for (std::size_t i = 1; i < played.size(); ++i)
            ASSERT_NE(played[i], played[i - 1]) << "seed " << seed << " blow " << i;
        // Two clips taking turns would pass the loop above; three distinct names show that none is
        // left out.
        EXPECT_EQ(std::set<std::string>(played.begin(), played.end()).size(), 3u) << "seed " << seed;
    }
}

TEST(CuttingSound, TheListFollowsTheLocationAndEachKeepsItsOwnOrder) {
    RecordingSoundPlayer sound;
    SeededRandom random(5);
    GameAudio audio(sound, random, WithCutting({{"s0", "s1"}, {"w0", "w1"}, {"d0", "d1"}}));
    EXPECT_EQ(Blows(audio, sound, 1), std::vector<std::string>{"s1"});
    audio.SetLocation(1);
    // w1 comes first because a list not yet played skips index 0 on its own first blow.
    EXPECT_EQ(Blows(audio, sound, 2), (std::vector<std::string>{"w1", "w0"}));
    audio.SetLocation(0);
    // Summer's last blow was s1; winter's blows did not disturb that list.
    EXPECT_EQ(Blows(audio, sound, 1), std::vector<std::string>{"s0"});
}

}  // namespace
}  // namespace fw
