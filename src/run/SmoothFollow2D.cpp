/*
 * Puts the camera at its target plus a fixed offset; a shake of 0.4 fades in about 0.21 s by
 * default.
 */
#include "run/SmoothFollow2D.h"

namespace fw {

void SmoothFollow2D::Update(float dt) {
    if (shakeDuration <= 0) {
        camera_.position = target->position() + offset;
        return;
    }
    Vec2 p = random_.InsideUnitCircle();
    shakeOffset.x = p.x * shakeMagnitude;
    shakeOffset.y = p.y * shakeMagnitude;
    camera_.position = target->position() + shakeOffset + offset;
    shakeDuration -= dt * dampingSpeed;
}

}  // namespace fw
