/*
 * Walks the world and canvas trees, stopping at the first shown node whose clip is too short or
 * does not loop.
 */
#include "platform/Resting.h"

#include "platform/Animator.h"

namespace fw {

namespace {
bool Slow(const Node& node, float slowestLoop) {
    // A switched-off node hides its whole subtree, so its children are not visited.
    if (!node.activeSelf()) return true;
    if (node.animator) {
        const Clip& clip = node.animator->current();
        if (!clip.loop || clip.length < slowestLoop) return false;
    }
    for (const Node* child : node.children())
        if (!Slow(*child, slowestLoop)) return false;
    return true;
}
}  // namespace

bool OnlySlowLoops(const Scene& scene, float slowestLoop) {
    return Slow(scene.world(), slowestLoop) && Slow(scene.canvas(), slowestLoop);
}

}  // namespace fw
