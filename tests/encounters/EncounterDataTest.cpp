/*
 * Checks that a scene with one damaged table entry is refused at load with an exact message, while
 * the shipped scene is accepted. The list of cases holds a place in the JSON, the value to put
 * there and the text expected back. The loop builds a changed scene from these and hands it to
 * ErrorOf, which turns the outcome of the load into a string that can be compared.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "lifecycle/SceneData.h"
#include "support/SceneJson.h"

namespace fw {
namespace {

using test::ShippedSceneJson;

// The second argument is the text returned for a scene that loads, so accepted and refused scenes
// go through the same comparison.
std::string ErrorOf(const nlohmann::json& scene) { return test::SceneLoadError(scene, "<accepted>"); }

// Each table that could crash a roll or pay nothing stops the game at load, naming the field.
TEST(EncounterData, EachFaultOfTheRewardEnchanterAndMidasTablesStopsWithThePathAndReason) {
    // The pointer and the message name the same place in two notations, both counting from 0:
    // /chestRewards/chanceByCategory/3/chance is reported as chanceByCategory[3].chance. Removing
    // an entry is reported on the list itself, because its length is what is wrong. Some values
    // are faulty beside their neighbours: 40 for category 1 falls below the 44 of category 0, and
    // an enchant chance of 90 at level 2 is above the 85 of level 1.
    const struct {
        const char* pointer;
        nlohmann::json value;  // null: remove the entry
        const char* message;
    } cases[] = {
        {"/chestRewards/chanceByCategory/3/chance", 98,
         "scene.json: $.chestRewards.chanceByCategory[3].chance: the last threshold must be 99 or more, or "
         "some "
         "rolls would pay nothing"},
        {"/chestRewards/chanceByCategory/1/chance", 40,
         "scene.json: $.chestRewards.chanceByCategory[1].chance: thresholds must not fall: the list is "
         "cumulative"},
        {"/chestRewards/chanceByCategory/3", nullptr,
         "scene.json: $.chestRewards.chanceByCategory: expected 4 entries, found 3"},
        {"/chestRewards/rewardCurrencies/2/rewardChance", 90,
         "scene.json: $.chestRewards.rewardCurrencies[2].rewardChance: the last threshold must be 99 or "
         "more, or "
         "some rolls would pay nothing"},
        {"/chestRewards/rewardResources/0/idResource", 8,
         "scene.json: $.chestRewards.rewardResources[0].idResource: 8 is out of range 0 to 7"},
        {"/chestRewards/rewardResources/7/tiersCount/5", nullptr,
         "scene.json: $.chestRewards.rewardResources[7].tiersCount: expected 6 entries, found 5"},
        {"/chestRewards/rewardCurrencies/0/tiersCount/0", 0,
         "scene.json: $.chestRewards.rewardCurrencies[0].tiersCount[0]: 0 is out of range 1 to 1000000000"},
        {"/chestRewards/rewardExp/5", nullptr,
         "scene.json: $.chestRewards.rewardExp: expected 6 entries, found 5"},
        {"/chestRewards/chanceByTiers/6",
         {{"name", "Tier 7"}, {"chance", 100}},
         "scene.json: $.chestRewards.chanceByTiers: expected 1 to 6 entries, found 7"},
        {"/chestRewards/rewardCurrencies/1/currency", "Gold",
         "scene.json: $.chestRewards.rewardCurrencies[1].currency: 'Gold' is not one of Energy, Gems, Wood"},
        {"/enchanter/chanceOnLevels/2", 90,
         "scene.json: $.enchanter.chanceOnLevels[2]: a higher enchant level must not be easier than the one "
         "below"},
        {"/enchanter/chanceOverLevel", 50,
         "scene.json: $.enchanter.chanceOverLevel: must not be above the chance of the last listed level"},
        {"/enchanter/bonusByAds", 101, "scene.json: $.enchanter.bonusByAds: 101 is out of range 0 to 100"},
        {"/midas/gemsWood", 0, "scene.json: $.midas.gemsWood: 0 is out of range 1 to 1000000000"},
        {"/alchemy/craftSlots/3", nullptr, "scene.json: $.alchemy.craftSlots: expected 4 entries, found 3"},
        {"/locations/2/itemsDrop", nlohmann::json::array(),
         "scene.json: $.locations[2].itemsDrop: is empty while itemDropChance is 16: list the item types to "
         "drop, "
         "or set the chance to 0"},
    };
    // The unchanged scene has to load, or a message below could come from a fault that was there
    // before the case changed anything.
    EXPECT_EQ(ErrorOf(ShippedSceneJson()), "<accepted>");
    // The counterpart of the last case above: the same list is emptied, but with the drop chance
    // at 0 instead of 16, so the rule that ties the two fields together is met.
    auto noDrops = ShippedSceneJson();
    noDrops["locations"][2]["itemDropChance"] = 0;
    noDrops["locations"][2]["itemsDrop"] = nlohmann::json::array();
    EXPECT_EQ(ErrorOf(noDrops), "<accepted>") << "no chance, no list needed";
    // The pointer is added to a failure, since several messages are close to one another.
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf(test::ShippedSceneWith(c.pointer, c.value)), c.message) << c.pointer;
}

}  // namespace
}  // namespace fw
