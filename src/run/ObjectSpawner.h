#pragma once

#include <array>
#include <functional>
#include <vector>

#include "hero/Character.h"
#include "platform/Random.h"
#include "run/LocationCatalogue.h"
#include "run/Target.h"

namespace fw {

class Player;
class Background;
class SmoothFollow2D;
class GameAudio;

// Loads a location and keeps the road ahead filled: five targets placed at random distances, each
// drawn by chance from the main kinds or, after enough passes, the location's encounter. Targets
// come from pools and go back to them.
class ObjectSpawner {
public:
    // Makes one more object for a pool that ran dry (the road must never stall on an empty pool).
    using PoolGrower = std::function<Target&(Node& poolParent)>;

    ObjectSpawner(LocationCatalogue& locations, Character& character, Random& random, SmoothFollow2D& camera,
                  PoolGrower grow);

    void LoadLocation(Location _location, bool removeKilledTrees);
    bool SwitchToNextLocation(std::function<void()> onLocationLoaded);
    void LoadLocationDelay() { LoadLocation(static_cast<Location>(currentLocationId), true); }
    Target* GetNextTarget() const { return activeTargets.empty() ? nullptr : activeTargets.front(); }
    void OnTargetPassed(Target& target);

    void SpawnNewTarget();
    void SpawnMainObject(std::size_t id);
    void SpawnNPC();
    void ClearOldLocation();
    Vec3 GetRandomOffset();

    std::vector<TargetSpawnData>* mainTargets = nullptr;
    std::vector<float> mainTargetChances;
    std::array<Node*, 4> mainTargetParents{};
    std::vector<Target*> activeTargets;
    Vec3 spawnOffset;
    const LocationData* locationData = nullptr;
    Background* background = nullptr;
    Location location = Location::Summer;
    int currentLocationId = 0;
    static constexpr int energySwitchCost = 5;
    std::function<void()> OnLocationLoaded;
    int objectsPassed = 0;
    static constexpr int kTargetsAhead = 5;

    Player* player = nullptr;
    GameAudio* audio = nullptr;  // told each location that loads
    // The skip actions of the blacksmith, enchanter and shop windows; a switch presses them first.
    std::vector<std::function<void()>> npcWindowSkips;
    // Told when the road is cleared for a load: a visit still open there has no target left to pass.
    std::vector<std::function<void()>> onRoadCleared;
    // Told once a location has loaded, with its id: whoever shows the location's name sets it here,
    // rather than asking every frame.
    std::function<void(int locationId)> onLocationShown;

private:
    Target* TakeFromPool(Node& pool);

    LocationCatalogue& locations_;
    Character& character_;
    Random& random_;
    SmoothFollow2D& camera_;
    PoolGrower grow_;
};

}  // namespace fw
