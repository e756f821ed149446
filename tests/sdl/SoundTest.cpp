#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/sdl/SdlSound.h"

namespace fw {
namespace {

// Any driver works for these: the point is what the player does around the device, not the noise.
TEST(SdlSoundPlayer, PlaysWhatItCanAndReportsEachProblemOnce) {
    const struct {
        const char* driver;
        bool opens;
        std::size_t linesAtEnd;  // a closed device says so once and then tries no clips at all
    } cases[] = {{"dummy", true, 1}, {"no_such_audio_driver", false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.driver);
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        CapturingLog log;
        SdlSoundPlayer player(FELLWOOD_DATA_DIR "/sounds", log);
        EXPECT_EQ(player.open(), c.opens);
        const std::size_t atStart = log.lines.size();
        EXPECT_EQ(atStart, c.opens ? 0u : 1u);

        player.PlayOneShot("cut_summer_0");
        player.PlayOneShot("cut_summer_0");
        EXPECT_EQ(log.lines.size(), atStart) << "a clip that exists plays without a word";
        player.PlayOneShot("no_such_clip");
        player.PlayOneShot("no_such_clip");
        EXPECT_EQ(log.lines.size(), c.linesAtEnd);
    }
    unsetenv("SDL_AUDIODRIVER");
}

// The clip is read, converted for the mixer and played through to its end by the audio thread.
TEST(SdlSoundPlayer, AClipPlaysThroughToItsEnd) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    CapturingLog log;
    SdlSoundPlayer player(FELLWOOD_DATA_DIR "/sounds", log);
    ASSERT_TRUE(player.open());
    player.PlayOneShot("close");  // about 0.14 s
    player.PlayOneShot("chest_0");  // about 0.9 s
    EXPECT_EQ(player.playing(), 2);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (player.playing() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(player.playing(), 0) << "the clips never ended";
    EXPECT_TRUE(log.lines.empty());
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace fw
