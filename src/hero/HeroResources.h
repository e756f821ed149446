#pragma once

namespace fw {

// The crafting resources as the hero's upgrades see them. The bag sits above the hero record, so
// it hands this down; a removal it cannot cover announces the shortage itself and changes nothing.
class HeroResources {
public:
    virtual ~HeroResources() = default;
    virtual int ResourceCount(int id) const = 0;
    virtual bool RemoveResource(int id, int count) = 0;
};

}  // namespace fw
