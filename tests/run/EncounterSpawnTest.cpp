#include <gtest/gtest.h>

#include "support/GameFixture.h"

namespace fw {
namespace {

// The shipped road: trees 74, chests 11, wheels 7, Midas 8; the summer's own encounter is the
// blacksmith, the winter's the enchanter and the dark wood's the shop, after 10 passes at 20 %.
TEST(EncounterSpawn, EachMainKindComesFromItsPoolAndEachLocationPlacesItsOwnEncounter) {
    test::GameRig rig;
    Game& game = *rig.game;
    rig.random.Float(10).Float(3).Int(15);  // a tree (its level draw)
    rig.random.Float(74.5f).Float(3);       // a chest
    rig.random.Float(85.5f).Float(3);       // a wheel
    rig.random.Float(99.9f).Float(3);       // Midas
    rig.random.Float(80).Float(3);          // a chest again, from the same pool
    game.Start();
    ObjectSpawner& spawner = *game.run->spawner;
    std::vector<TargetType> kinds;
    for (const Target* t : spawner.activeTargets) kinds.push_back(t->targetType);
    EXPECT_EQ(kinds, (std::vector<TargetType>{TargetType::Tree, TargetType::Chest, TargetType::Fortune,
                                              TargetType::MidasHand, TargetType::Chest}));
    for (const Target* t : spawner.activeTargets) {
        EXPECT_TRUE(t->tree || t->encounter) << "every target has something to meet";
        EXPECT_TRUE(t->node.activeInHierarchy());
    }
    EXPECT_NE(spawner.activeTargets[1], spawner.activeTargets[4]);

    const struct {
        int location;
        TargetType npc;
    } cases[] = {{0, TargetType::Blacksmith}, {1, TargetType::Enchanter}, {2, TargetType::Shop}};
    for (const auto& c : cases) {
        rig.random.Clear();
        rig.random.fallback = &rig.seeded;
        spawner.LoadLocation(static_cast<Location>(c.location), false);
        spawner.objectsPassed = 10;
        rig.random.Clear();
        rig.random.fallback = nullptr;
        rig.random.Float(80.5f).Float(4);  // above the location's 80: its own encounter
        spawner.SpawnNewTarget();
        ASSERT_EQ(spawner.activeTargets.back()->targetType, c.npc) << c.location;
        EXPECT_TRUE(spawner.activeTargets.back()->encounter);
        EXPECT_EQ(spawner.objectsPassed, 0);
        rig.random.Float(10).Float(4).Int(15);  // while it stands on the road, no encounter roll
        spawner.objectsPassed = 10;
        spawner.SpawnNewTarget();
        EXPECT_EQ(rig.random.remaining(), 0u);
        rig.random.fallback = &rig.seeded;
    }
}

}  // namespace
}  // namespace fw
