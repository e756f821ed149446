/*
 * Loads locations and replaces each passed target with a new draw. LoadLocation clears the road,
 * copies the location's pools and chances, fills the road and then starts the player. From there
 * OnTargetPassed keeps the road going. SwitchToNextLocation only takes the energy and advances the
 * id; the load itself follows through LoadLocationDelay.
 */
#include "run/ObjectSpawner.h"

#include <algorithm>

#include "run/Background.h"
#include "run/Player.h"
#include "run/SmoothFollow2D.h"
#include "run/Tree.h"
#include "services/GameAudio.h"
namespace fw {

ObjectSpawner::ObjectSpawner(LocationCatalogue& locations, Character& character, Random& random,
                             SmoothFollow2D& camera, PoolGrower grow)
    : locations_(locations), character_(character), random_(random), camera_(camera), grow_(std::move(grow)) {}

void ObjectSpawner::LoadLocation(Location _location, bool removeKilledTrees) {
    // Runs while background still points at the old location's, so that one gets hidden.
    ClearOldLocation();
    // Comes before the spawning below, because each tree is initialised with killedTrees.
    if (removeKilledTrees) character_.RemoveKilledTrees();
    location = _location;
    // Must precede the loop that copies parentPool, or trees would come from the previous
    // location's pool.
    locations_.ChangeTreesLocation(_location);
    locationData = &locations_.GetLocationData(_location);
    mainTargets = &locations_.GetMainTargets();
    mainTargetChances.assign(mainTargets->size(), 0.f);
    background = locationData->background;
    for (std::size_t i = 0; i < mainTargets->size(); ++i) {
        // Running sums turn shares into thresholds: 60, 25 and 15 become 60, 85 and 100, so a roll
        // of 70 picks index 1.
        mainTargetChances[i] = (*mainTargets)[i].procChance + (i > 0 ? mainTargetChances[i - 1] : 0.f);
        mainTargetParents[i] = (*mainTargets)[i].parentPool;
    }
    for (int i = 0; i < kTargetsAhead; ++i) SpawnNewTarget();
    if (background) background->OnSpawn();
    // The player picks the front target as he spawns, so the road must be filled by now.
    if (player) player->OnSpawn();
    if (OnLocationLoaded) OnLocationLoaded();
    currentLocationId = static_cast<int>(location);
    if (audio) audio->SetLocation(currentLocationId);
    if (onLocationShown) onLocationShown(currentLocationId);
}

void ObjectSpawner::ClearOldLocation() {
    for (auto& cleared : onRoadCleared) cleared();
    for (Target* t : activeTargets) t->ReturnToPool();
    activeTargets.clear();
    if (background) background->node.SetActive(false);
    objectsPassed = 0;
    spawnOffset = {};
    camera_.ResetPosition();
}

void ObjectSpawner::SpawnNewTarget() {
    // The location's encounter is a single object: while it is still on the road it cannot be
    // placed again, so the roll for it is not made.
    Target* npc = locationData->npc;
    bool npcFree = npc && std::find(activeTargets.begin(), activeTargets.end(), npc) == activeTargets.end();
    if (npcFree && objectsPassed >= locationData->passRequire) {
        if (random_.RangeFloat(0, 100) > locationData->npcChance) {
            SpawnNPC();
            return;
        }
    }
    float r = random_.RangeFloat(0, 100);
    for (std::size_t i = 0; i < mainTargetChances.size(); ++i) {
        if (r < mainTargetChances[i]) {
            SpawnMainObject(i);
            break;
        }
    }
    // A roll above every share places nothing; the road may thin out, but the hero must always
    // have somewhere to run, so an empty road gets a tree.
    if (activeTargets.empty()) SpawnMainObject(0);
}

Target* ObjectSpawner::TakeFromPool(Node& pool) {
    if (pool.children().empty()) return &grow_(pool);
    return pool.child(0)->GetComponent<Target>();
}

void ObjectSpawner::SpawnMainObject(std::size_t id) {
    Target* target = TakeFromPool(*mainTargetParents[id]);
    activeTargets.push_back(target);
    target->node.SetPosition(GetRandomOffset());
    target->OnSpawn(*this);
    if (target->targetType == TargetType::Tree) target->tree->Init(character_.killedTrees, location);
}

void ObjectSpawner::SpawnNPC() {
    // Restarts the count of passed targets that passRequire is compared with.
    objectsPassed = 0;
    Target* npc = locationData->npc;
    activeTargets.push_back(npc);
    npc->node.SetPosition(GetRandomOffset());
    npc->OnSpawn(*this);
}

Vec3 ObjectSpawner::GetRandomOffset() {
    // Distances add up: draws of 5 and 3 place targets at 5 and 8. This keeps activeTargets
    // ordered nearest first, which GetNextTarget relies on.
    spawnOffset.x += random_.RangeFloat(2, 11);
    return spawnOffset;
}

void ObjectSpawner::OnTargetPassed(Target& target) {
    ++objectsPassed;
    // Removed before the spawn, so a passed npc counts as free again and an emptied road gets its
    // tree.
    std::erase(activeTargets, &target);
    SpawnNewTarget();
}

bool ObjectSpawner::SwitchToNextLocation(std::function<void()> onLocationLoaded) {
    if (!character_.RemoveCurrency(Character::Currency::Energy, energySwitchCost)) return false;
    for (auto& skip : npcWindowSkips) skip();
    OnLocationLoaded = std::move(onLocationLoaded);
    // Wraps after the last location: from 2, (2 + 1) % 3 gives 0.
    currentLocationId = (currentLocationId + 1) % kLocationCount;
    return true;
}

}  // namespace fw
