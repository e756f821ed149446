/*
 * Reads the item and resource tables from the scene file into plain structs, checking sizes,
 * ranges and names on the way. Rows are found later by position alone, so each table must have its
 * exact length, and rows that name their characteristic or type must stand at the matching index.
 * A failed check throws, so no partly read tables are returned.
 */
#include "items/ItemsData.h"

namespace fw {

namespace {

constexpr int kBig = 1'000'000;
// OneOf gives the position in this list and ReadResource casts it to UseType, so the order must
// follow the enum.
const std::vector<std::string_view> kUseTypes{"None", "RestoreEnergy"};

// The views point into the source array's strings, which must outlive the result; the callers pass
// constant name tables.
std::vector<std::string_view> Names(const auto& array) {
    return {array.begin(), array.end()};
}

// A field that names what its index stands for must name exactly that, so a line moved in the
// file is caught rather than read as another characteristic or type.
void ExpectAt(const JsonField& f, const std::vector<std::string_view>& names, std::size_t index) {
    // For example, "Chest" gives 1 and is accepted only as the second category.
    auto named = static_cast<std::size_t>(f.OneOf(names));
    if (named != index)
        f.Fail("stands at index " + std::to_string(index) + " but names " + std::string(names[named]));
}

ItemCreator::BonusStatRange ReadBonusRange(const JsonField& f, std::size_t index) {
    ItemCreator::BonusStatRange r;
    ExpectAt(f["stat"], Names(kCharacteristicNames), index);
    r.statName = f["statName"].String();
    r.addToValue = f["addToValue"].String(true);
    for (const auto& t : f["tierRange"].Array(ItemsData::kTierCount, ItemsData::kTierCount)) {
        auto pair = t.Array(2, 2);
        ItemCreator::BonusStatRange::TierRange range{pair[0].Int(-kBig, kBig), pair[1].Int(-kBig, kBig)};
        // The pair 2 and 5 allows 2, 3 and 4; the pair 3 and 3 leaves nothing to draw and is
        // refused.
        if (range.min >= range.max)
            t.Fail("the lowest value " + std::to_string(range.min) + " must be below the upper bound " +
                   std::to_string(range.max) + " (the upper bound is never drawn)");
        r.tierRange.push_back(range);
    }
    return r;
}

ResourceTable ReadResource(const JsonField& f) {
    ResourceTable r;
    r.name = f["name"].String();
    r.description = f["description"].String();
    r.icon = f["icon"].AssetName();
    r.iconInactive = f["iconInactive"].AssetName();
    r.useType = static_cast<ResourceCatalogue::UseType>(f["useType"].OneOf(kUseTypes));
    r.value = f["value"].Int(0, kBig);
    // Using such a resource spends a unit, so a value of 0 would give nothing in return. With use
    // type None, 0 is accepted.
    if (r.useType == ResourceCatalogue::UseType::RestoreEnergy && r.value < 1)
        f["value"].Fail("a resource that restores energy must restore at least 1");
    return r;
}

}  // namespace

ItemsData ReadItemsData(const JsonField& root) {
    ItemsData d;
    auto creator = root["itemCreator"];
    // The same count as minimum and maximum demands exactly one range per characteristic.
    auto ranges = creator["bonusStatRanges"].Array(kCharacteristicNames.size(), kCharacteristicNames.size());
    for (std::size_t i = 0; i < ranges.size(); ++i) d.bonusStatRanges.push_back(ReadBonusRange(ranges[i], i));
    for (const auto& t : creator["tierStatProcChance"].Array(ItemsData::kTierCount, ItemsData::kTierCount))
        d.tierStatProcChance.push_back(
            {t["tierName"].String(), t["chanceStat2"].Int(0, 100), t["chanceStat3"].Int(0, 100)});

    auto items = root["items"].Array(Item::kTypeCount, Item::kTypeCount);
    for (std::size_t i = 0; i < items.size(); ++i) {
        ItemCatalogueTable category;
        category.itemsCategory = items[i]["itemsCategory"].String();
        ExpectAt(items[i]["itemsCategory"], Names(Item::kTypeNames), i);
        for (const auto& e : items[i]["tiers"].Array(ItemsData::kTierCount, ItemsData::kTierCount))
            category.tiers.push_back({e["name"].String(), e["icon"].AssetName()});
        d.items.push_back(std::move(category));
    }

    // A resource's id is its position here and no field repeats it, so reordering the list changes
    // what each id means. ItemDestructor, for one, pays its reward to id 3.
    for (const auto& r : root["resources"].Array(ItemsData::kResourceCount, ItemsData::kResourceCount))
        d.resources.push_back(ReadResource(r));
    return d;
}

}  // namespace fw
