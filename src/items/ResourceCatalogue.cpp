/*
 * Builds the id-indexed resource list in the order of its input, resolving both icon names to
 * sprite ids once, and replaces the texts when the language changes.
 */
#include "items/ResourceCatalogue.h"
#include "items/ItemsData.h"

namespace fw {

ResourceCatalogue::ResourceData::ResourceData(const ResourceTable& table, SpriteCatalog& sprites)
    : name_(table.name),
      description_(table.description),
      icon_(sprites.Id(table.icon)),
      useType_(table.useType),
      value_(table.value),
      iconInactive_(sprites.Id(table.iconInactive)) {}

ResourceCatalogue::ResourceCatalogue(const std::vector<ResourceTable>& resources, SpriteCatalog& sprites) {
    for (const auto& r : resources) resourcesData_.emplace_back(r, sprites);
}

bool ResourceCatalogue::TranslateKeys(const std::vector<std::string>& keys) {
    // Each resource takes two lines: eight need 16, and id 3 reads keys[6] and keys[7].
    if (keys.size() < 2 * resourcesData_.size()) return false;
    for (std::size_t i = 0; i < resourcesData_.size(); ++i) {
        resourcesData_[i].Name(keys[2 * i]);
        resourcesData_[i].Description(keys[2 * i + 1]);
    }
    return true;
}

}  // namespace fw
