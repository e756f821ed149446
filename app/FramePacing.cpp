/*
 * Sets the time of the next frame from the camera's drift, the scene's loops and any input.
 */
#include "FramePacing.h"

#include <algorithm>
#include <cmath>

#include "lifecycle/Game.h"
#include "platform/Resting.h"

namespace fw {

FramePacing::FramePacing(const Game& game, double refresh) : refresh_(refresh), lastCamera_(game.camera.position) {}

double FramePacing::AfterFrame(const Game& game, double frameStart, double now, bool stirred) {
    const Vec3 camera = game.camera.position;
    const double drift =
        std::max(std::abs(camera.x - lastCamera_.x), std::abs(camera.y - lastCamera_.y)) * game.camera.pixelsPerUnit;
    lastCamera_ = camera;
    resting_ = !stirred && drift < kRestingCameraDrift && OnlySlowLoops(game.scene, kSlowestIdleLoop);
    // At a refresh of 60, a resting frame begun at 0 is next due at 0.1; finished late at 0.2,
    // about 0.192.
    return std::max(frameStart + 1.0 / (resting_ ? kRestingFramesPerSecond : refresh_), now - 0.5 / refresh_);
}

}  // namespace fw
