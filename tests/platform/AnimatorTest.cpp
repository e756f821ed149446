#include <gtest/gtest.h>

#include "platform/Animator.h"

namespace fw {
namespace {

// An overlay's clip hides it with an event at its very last moment: that event must fire once,
// whether a frame lands on the end exactly or steps past it, and never again while the pose holds.
TEST(Animator, AnEventAtTheEndOfAClipFiresOnceAsTheClipEnds) {
    const AnimatorData data{"Hidden",
                            {Clip{"Hidden", 1, true}, Clip{"Show", 1, false, "Hidden", "", {{1, "End"}}},
                             Clip{"Hold", 1, false, "", "", {{1, "End"}}}}};
    for (const char* clip : {"Show", "Hold"}) {
        for (float step : {0.25f, 0.3f}) {
            SCOPED_TRACE(std::string(clip) + " in steps of " + std::to_string(step));
            Animator a(data);
            int ends = 0;
            a.On("End", [&] { ++ends; });
            a.SetTrigger(clip);
            for (int i = 0; i < 3; ++i) a.Update(step);
            EXPECT_EQ(ends, 0);
            a.Update(step);  // 0.25 lands on the end exactly, 0.3 steps past it
            EXPECT_EQ(ends, 1);
            for (int i = 0; i < 10; ++i) a.Update(step);
            EXPECT_EQ(ends, 1);
        }
    }
}

}  // namespace
}  // namespace fw
