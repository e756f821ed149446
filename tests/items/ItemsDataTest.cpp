/*
 * Checks the item tables of the shipped scene description and the errors its reader gives for bad
 * ones. The first test loads the shipped JSON unchanged and looks at sample entries and at how
 * values grow from tier to tier. The second changes one spot of that JSON per case and compares
 * the complete error text, so both the path and the reason are fixed by the test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "lifecycle/SceneData.h"
#include "support/SceneJson.h"

namespace fw {
namespace {

using test::SceneLoadError;
using test::ShippedSceneJson;

TEST(ItemsData, TheShippedTablesMakeEveryHigherTierPlainlyBetter) {
    // The shipped scene goes through the same reader as the faulty ones below, with the file name
    // passed in only to appear in messages.
    const ItemsData d = ReadSceneData(ShippedSceneJson().dump(), "scene.json").items;
    ASSERT_EQ(d.items.size(), 7u);
    EXPECT_EQ(d.items[2].tiers[5].name, "Elderwood Greataxe");
    EXPECT_EQ(d.items[6].tiers[0].icon, "item_shield_0");
    EXPECT_EQ(d.resources[4].useType, ResourceCatalogue::UseType::RestoreEnergy);
    EXPECT_EQ(d.resources[4].value, 10);
    EXPECT_EQ(d.resources[5].value, 30);
    EXPECT_EQ(d.resources[3].iconInactive, "resource_3_off");
    // The worst roll of a tier is no worse than the best of the tier below, and more bonuses come
    // with the tier.
    for (const auto& stat : d.bonusStatRanges)
        for (std::size_t t = 1; t < stat.tierRange.size(); ++t)
            EXPECT_GE(stat.tierRange[t].min, stat.tierRange[t - 1].max - 1) << stat.statName << " tier " << t;
    // Starts at 1 because each tier is compared with the one before it. Both chances must rise
    // strictly; equal values fail.
    for (std::size_t t = 1; t < d.tierStatProcChance.size(); ++t) {
        EXPECT_GT(d.tierStatProcChance[t].chanceStat2, d.tierStatProcChance[t - 1].chanceStat2);
        EXPECT_GT(d.tierStatProcChance[t].chanceStat3, d.tierStatProcChance[t - 1].chanceStat3);
    }
}

TEST(ItemsData, EachFaultStopsWithTheFilePathAndReason) {
    // The pointer is a JSON pointer into the shipped scene, so it writes indexes between slashes
    // where the message writes them in brackets.
    struct Case {
        const char* pointer;
        nlohmann::json value;  // null removes the array entry
        const char* message;
    };
    // The path in a message is where the reader notices the fault, which need not be the changed
    // spot. Making target 1 a second Fortune is reported at index 2, where the kind turns up
    // again. Setting the share of target 1 to 5 is reported at index 3, once the shares are added
    // up: the others give 89, so the total is 94. Lists must have their exact length, and entries
    // tied to an enum must stand at that enum's index.
    const Case cases[] = {
        {"/itemCreator/bonusStatRanges/3/tierRange/2", nlohmann::json::array({12, 12}),
         "scene.json: $.itemCreator.bonusStatRanges[3].tierRange[2]: the lowest value 12 must be below the "
         "upper "
         "bound 12 (the upper bound is never drawn)"},
        {"/itemCreator/bonusStatRanges/3/stat", "Attack",
         "scene.json: $.itemCreator.bonusStatRanges[3].stat: stands at index 3 but names Attack"},
        {"/itemCreator/bonusStatRanges/12", nullptr,
         "scene.json: $.itemCreator.bonusStatRanges: expected 13 entries, found 12"},
        {"/itemCreator/tierStatProcChance/5/chanceStat3", 101,
         "scene.json: $.itemCreator.tierStatProcChance[5].chanceStat3: 101 is out of range 0 to 100"},
        {"/items/1/itemsCategory", "Ring",
         "scene.json: $.items[1].itemsCategory: stands at index 1 but names Ring"},
        {"/items/4/tiers/5", nullptr, "scene.json: $.items[4].tiers: expected 6 entries, found 5"},
        {"/items/0/tiers/0/icon", "", "scene.json: $.items[0].tiers[0].icon: must not be empty"},
        {"/resources/7", nullptr, "scene.json: $.resources: expected 8 entries, found 7"},
        {"/resources/5/value", 0,
         "scene.json: $.resources[5].value: a resource that restores energy must restore at least 1"},
        {"/resources/2/useType", "Drink",
         "scene.json: $.resources[2].useType: 'Drink' is not one of None, RestoreEnergy"},
        {"/locations/0/resourceId", 8, "scene.json: $.locations[0].resourceId: 8 is out of range 0 to 7"},
        {"/mainTargets/1/kind", "Fortune", "scene.json: $.mainTargets[2].kind: this kind is listed twice"},
        {"/mainTargets/1/procChance", 5,
         "scene.json: $.mainTargets[3].procChance: the shares add up to 94: they must reach 100, or some spawns "
         "would place nothing"},
        {"/locations/1/npc", "Tree", "scene.json: $.locations[1].npc: a location's encounter cannot be a tree"},
    };
    // The pointer is printed on failure because the messages alone may not tell which case was
    // running.
    for (const auto& c : cases)
        EXPECT_EQ(SceneLoadError(test::ShippedSceneWith(c.pointer, c.value)), c.message) << c.pointer;
}

}  // namespace
}  // namespace fw
