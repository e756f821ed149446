#pragma once

#include "platform/Camera.h"
#include "platform/Node.h"
#include "platform/Random.h"

namespace fw {

// Keeps the camera at a fixed offset from the hero and shakes it on critical blows.
class SmoothFollow2D {
public:
    // The offset is measured here, from where the scene puts the camera and the hero.
    SmoothFollow2D(Camera& camera, const Node& followed, Random& random)
        : target(&followed), offset(camera.position - followed.position()), camera_(camera), random_(random) {}

    void Update(float dt);
    void Shake() { shakeDuration = 0.4f; }
    void ResetPosition() {
        camera_.position = {2.8f, 3.3f, -10};
        shakeDuration = 0;
    }

    const Node* target;
    Vec3 offset;
    float shakeDuration = 0;
    float shakeMagnitude = 0.25f;
    float dampingSpeed = 1.9f;
    Vec3 shakeOffset{0, 0, -10};

private:
    Camera& camera_;
    Random& random_;
};

}  // namespace fw
