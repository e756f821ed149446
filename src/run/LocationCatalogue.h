#pragma once

#include <array>
#include <vector>

#include "platform/Node.h"
#include "run/Location.h"
#include "run/RunData.h"

namespace fw {

class Background;
class Target;

// A location as the run uses it: its tuning numbers and the scene objects that belong to it.
struct LocationData : LocationTable {
    Background* background = nullptr;
    Node* treesPool = nullptr;
    Target* npc = nullptr;  // the location's one encounter; none until encounters are placed
};

struct TargetSpawnData {
    std::string name;
    Node* parentPool = nullptr;
    float procChance = 0;
};

class LocationCatalogue {
public:
    std::vector<TargetSpawnData> mainTargets;
    std::array<LocationData, kLocationCount> locations;

    // The tree kind now draws from this location's trees.
    void ChangeTreesLocation(Location location) {
        mainTargets[0].parentPool = locations[static_cast<std::size_t>(location)].treesPool;
    }
    const LocationData& GetLocationData(Location location) const {
        return locations[static_cast<std::size_t>(location)];
    }
    std::vector<TargetSpawnData>& GetMainTargets() { return mainTargets; }
};

}  // namespace fw
