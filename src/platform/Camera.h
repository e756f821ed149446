#pragma once

#include "platform/Vec.h"

namespace fw {

// The main camera: an orthographic view centred on `position`, `pixelsPerUnit` logical pixels to
// a world unit, over a canvas of `viewport` logical pixels with the origin at the top left.
struct Camera {
    Vec3 position;
    float pixelsPerUnit = 80;
    Vec2 viewport{720, 1280};

    Vec2 WorldToScreen(Vec3 p) const {
        return {viewport.x * 0.5f + (p.x - position.x) * pixelsPerUnit,
                viewport.y * 0.5f - (p.y - position.y) * pixelsPerUnit};
    }
};

}  // namespace fw
