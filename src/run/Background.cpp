/*
 * Scrolls the scenery by moving the rear image ahead once the player passes the front one.
 */
#include "run/Background.h"

namespace fw {

void Background::OnSpawn() {
    node.SetActive(true);
    images[0]->localPosition = spawnPosition0;
    images[1]->localPosition = spawnPosition1;
    currentBackgroundId = 0;
}

void Background::Update() {
    if (images[static_cast<std::size_t>(currentBackgroundId)]->position().x < playerTransform.position().x) {
        int other = currentBackgroundId == 0 ? 1 : 0;
        // Image 1 starts at -29.5, so its first jump of 59 lands it at 29.5.
        images[static_cast<std::size_t>(other)]->localPosition =
            images[static_cast<std::size_t>(other)]->localPosition + offset;
        currentBackgroundId = other;
    }
}

}  // namespace fw
