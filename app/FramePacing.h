#pragma once

#include "platform/Vec.h"

namespace fw {

class Game;

// When the next frame is due. Frames follow the display's refresh; while only slow idle loops
// move (a hero breathing at a tree) and the camera has settled, ten a second look the same to the
// eye and cost a fraction of the power. A late frame starts the count again rather than rushing
// to catch up.
class FramePacing {
public:
    static constexpr double kRestingFramesPerSecond = 10;
    static constexpr float kSlowestIdleLoop = 1.0f;       // seconds: a loop at least this long counts as slow
    static constexpr double kRestingCameraDrift = 0.25;  // canvas pixels per frame the camera may still ease

    FramePacing(const Game& game, double refresh);
    // After a frame begun at `frameStart` (seconds) and finished at `now`; `stirred` when input
    // or a command came in it. Returns when the next frame is due.
    double AfterFrame(const Game& game, double frameStart, double now, bool stirred);
    bool resting() const { return resting_; }

private:
    double refresh_;
    Vec3 lastCamera_;
    bool resting_ = false;
};

}  // namespace fw
