#include <gtest/gtest.h>

#include <cstdlib>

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

}  // namespace
}  // namespace fw
