#pragma once

#include <string>
#include <vector>

#include "platform/Sprites.h"

namespace fw {

struct ResourceTable;

// The resource catalogue, by resource id: name, description, icons and what using one does.
// Read-only while the game runs, except the names and descriptions, which every change of language
// replaces.
class ResourceCatalogue {
public:
    enum class UseType { None = 0, RestoreEnergy = 1 };

    class ResourceData {
    public:
        ResourceData(const ResourceTable& table, SpriteCatalog& sprites);
        const std::string& Name() const { return name_; }
        void Name(std::string value) { name_ = std::move(value); }
        const std::string& Description() const { return description_; }
        void Description(std::string value) { description_ = std::move(value); }
        SpriteId Icon() const { return icon_; }
        UseType UsingType() const { return useType_; }
        int Value() const { return value_; }
        SpriteId IconInactive() const { return iconInactive_; }

    private:
        std::string name_;
        std::string description_;
        SpriteId icon_;
        UseType useType_;
        int value_;
        SpriteId iconInactive_;
    };

    ResourceCatalogue(const std::vector<ResourceTable>& resources, SpriteCatalog& sprites);

    // All throw std::out_of_range for an id outside the catalogue.
    const std::string& NameOf(int id) const { return At(id).Name(); }
    const std::string& DescriptionOf(int id) const { return At(id).Description(); }
    SpriteId IconOf(int id) const { return At(id).Icon(); }
    SpriteId IconInactiveOf(int id) const { return At(id).IconInactive(); }
    UseType UsingType(int id) const { return At(id).UsingType(); }
    int Value(int id) const { return At(id).Value(); }
    int Count() const { return static_cast<int>(resourcesData_.size()); }

    // The lines of the resources key file: name then description of each resource in id order. Too
    // few lines change nothing and give false.
    bool TranslateKeys(const std::vector<std::string>& keys);

private:
    const ResourceData& At(int id) const { return resourcesData_.at(static_cast<std::size_t>(id)); }
    std::vector<ResourceData> resourcesData_;
};

}  // namespace fw
