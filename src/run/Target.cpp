/*
 * Takes a target onto the road and back to its pool; OnSpawn comes first, since Passed calls the
 * spawner it stores.
 */
#include "run/Target.h"

#include "run/ObjectSpawner.h"

namespace fw {

void Target::OnSpawn(ObjectSpawner& deadCallBack) {
    node.SetParent(&node.scene().world());
    objectSpawner = &deadCallBack;
    node.SetActive(true);
}

void Target::Passed() {
    objectSpawner->OnTargetPassed(*this);
    ReturnToPool();
}

void Target::ReturnToPool() {
    if (poolParent) node.SetParent(poolParent);
    node.SetActive(false);
}

}  // namespace fw
