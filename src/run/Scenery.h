#pragma once

#include <array>
#include <vector>

#include "platform/Camera.h"
#include "platform/Node.h"
#include "platform/Sprites.h"
#include "run/PresentationData.h"

namespace fw {

// The layers behind a location's road: a sky that stays put with its sun or moon, clouds that
// drift slowly across it, and far hills that pass at a fraction of the road's speed. They hang
// under the location's background, so they show exactly while it does; the road tiles in front
// keep their own leap-frog.
class Scenery {
public:
    Scenery(Node& background, SpriteCatalog& sprites, const PresentationData::Location& art,
            const PresentationData::Scenery& motion);

    // Follows the camera; `dt` in game time moves the clouds.
    void Update(const Camera& camera, float dt);
    // Puts the clouds back where a fresh location starts them.
    void Reset();
    // The road tile's upper strip (bushes against the hills, drawn blended) rides on each road
    // picture, which is solid ground only: where it sits above the picture's centre, and its size.
    static float RoadTopAbove(float roadCentreY);
    static Vec2 RoadTopSize();

    Node& sky;
    std::array<Node*, 2> hills{};
    std::vector<Node*> clouds;

private:
    Node& background_;
    const PresentationData::Scenery& motion_;
    std::array<SpriteId, 2> hillSprites_{};
    std::vector<float> cloudX_;  // from the camera's centre, world units
    float lastCameraX_ = 0;
    float skyTop_ = 0, hillsCentre_ = 0;
    bool placed_ = false;
};

}  // namespace fw
