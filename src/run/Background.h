#pragma once

#include <array>

#include "platform/Node.h"

namespace fw {

// Two images that leap-frog ahead of the hero so the scenery never ends.
class Background {
public:
    Background(Node& n, std::array<Node*, 2> imgs, const Node& player) : node(n), images(imgs), playerTransform(player) {}

    void OnSpawn();
    void Update();

    Node& node;
    std::array<Node*, 2> images;
    const Node& playerTransform;
    Vec3 offset{59, 0, 0};
    Vec3 spawnPosition0{0, 0, 0};
    Vec3 spawnPosition1{-29.5f, 0, 0};
    int currentBackgroundId = 0;
};

}  // namespace fw
