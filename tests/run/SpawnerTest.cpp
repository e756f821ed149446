#include <gtest/gtest.h>

#include <memory>

#include "run/ObjectSpawner.h"
#include "run/SmoothFollow2D.h"
#include "support/RecordingFeedback.h"
#include "support/ScriptedRandom.h"

namespace fw {
namespace {

// A spawner over three kinds of plain targets (70 / 20 / 10) and an optional encounter, small
// enough to count every draw.
struct Spawner : ::testing::Test {
    Scene scene;
    Camera camera;
    Node& hero = scene.Create("Hero", &scene.world());
    test::ScriptedRandom random;
    test::RecordingFeedback feedback;
    CharacteristicArray items{};
    Character character{feedback, items};
    SmoothFollow2D follow{camera, hero, random};
    LocationCatalogue data;
    std::vector<std::unique_ptr<Target>> made;
    std::unique_ptr<ObjectSpawner> spawner;

    Target& Make(TargetType type, Node* pool) {
        Node& n = scene.Create("Target", pool ? pool : &scene.world());
        made.push_back(std::make_unique<Target>(n, type, pool));
        n.AddComponent(*made.back());
        n.SetActive(false);
        return *made.back();
    }
    Node& Pool(TargetType type, int size) {
        Node& pool = scene.Create("Pool", &scene.world());
        for (int i = 0; i < size; ++i) Make(type, &pool);
        return pool;
    }
    void SetUp() override {
        data.locations[0].treesPool = &Pool(TargetType::Chest, 6);
        data.locations[0].passRequire = 1000;
        data.mainTargets = {{"a", nullptr, 70}, {"b", &Pool(TargetType::Fortune, 6), 20},
                            {"c", &Pool(TargetType::Shop, 6), 10}};
        spawner = std::make_unique<ObjectSpawner>(data, character, random, follow, [this](Node& pool) -> Target& {
            return Make(TargetType::Chest, &pool);
        });
    }
    // Five main rolls, each followed by its distance.
    void Load(std::initializer_list<float> rolls) {
        for (float r : rolls) random.Float(r).Float(2);
        spawner->LoadLocation(Location::Summer, false);
    }
    std::vector<TargetType> Types() const {
        std::vector<TargetType> out;
        for (Target* t : spawner->activeTargets) out.push_back(t->targetType);
        return out;
    }
};

TEST_F(Spawner, ChancesAreCumulativeAndTheFirstEntryAboveTheRollWins) {
    Load({69.9f, 70.0f, 95.f, 0.f, 89.99f});
    EXPECT_EQ(spawner->mainTargetChances, (std::vector<float>{70, 90, 100}));
    EXPECT_EQ(Types(), (std::vector<TargetType>{TargetType::Chest, TargetType::Fortune, TargetType::Shop,
                                                TargetType::Chest, TargetType::Fortune}));
    EXPECT_EQ(random.remaining(), 0u);
}

TEST_F(Spawner, ARollAboveEveryShareThinsTheRoadButNeverEmptiesIt) {
    data.mainTargets[2].procChance = 5;  // shares add up to 95
    random.Float(99).Float(2);  // nothing, so the empty road gets a tree-kind target
    for (int i = 0; i < 4; ++i) random.Float(99);
    spawner->LoadLocation(Location::Summer, false);
    EXPECT_EQ(Types(), (std::vector<TargetType>{TargetType::Chest}));
    EXPECT_EQ(random.remaining(), 0u);
}

TEST_F(Spawner, PoolsAreFirstInFirstOutAndGrowWhenEmpty) {
    Load({0, 0, 0, 0, 0});
    Target* first = spawner->activeTargets.front();
    random.Float(0).Float(2);
    first->Passed();
    EXPECT_EQ(spawner->objectsPassed, 1);
    Node& pool = *data.locations[0].treesPool;
    EXPECT_EQ(pool.children().back(), &first->node);  // back of the queue
    EXPECT_FALSE(first->node.activeSelf());

    // Six were pooled; five are out and one came back. Take eight more without passing.
    for (int i = 0; i < 8; ++i) {
        random.Float(0).Float(2);
        spawner->SpawnNewTarget();
    }
    EXPECT_EQ(spawner->activeTargets.size(), 13u);
    EXPECT_NE(std::find(spawner->activeTargets.begin(), spawner->activeTargets.end(), first),
              spawner->activeTargets.end());
    EXPECT_EQ(made.size(), 18u + 7u);  // the pool grew by seven
}

TEST_F(Spawner, TheEncounterComesAfterEnoughPassesAndNeverTwiceOnTheRoad) {
    Target& npc = Make(TargetType::Blacksmith, nullptr);
    data.locations[0].npc = &npc;
    data.locations[0].passRequire = 2;
    data.locations[0].npcChance = 80;
    Load({0, 0, 0, 0, 0});
    random.Float(0).Float(2);  // one pass: no encounter roll yet
    spawner->activeTargets.front()->Passed();
    random.Float(80.f).Float(0).Float(2);  // 80 is not above 80: a main target
    spawner->activeTargets.front()->Passed();
    random.Float(80.5f).Float(2);  // the encounter
    spawner->activeTargets.front()->Passed();
    EXPECT_EQ(spawner->activeTargets.back(), &npc);
    EXPECT_EQ(spawner->objectsPassed, 0);
    EXPECT_EQ(npc.node.parent(), &scene.world());

    // While it is on the road, no encounter roll is made even once the passes add up again.
    for (int pass = 0; pass < 3; ++pass) {
        random.Float(0).Float(2);
        spawner->activeTargets.front()->Passed();
    }
    EXPECT_EQ(random.remaining(), 0u);
    EXPECT_EQ(std::count(spawner->activeTargets.begin(), spawner->activeTargets.end(), &npc), 1);
}

TEST_F(Spawner, EachTargetLiesTwoToElevenBeyondThePrevious) {
    for (float d : {2.f, 11.f, 6.5f, 2.f, 3.f}) random.Float(0).Float(d);
    spawner->LoadLocation(Location::Summer, false);
    std::vector<float> xs;
    for (Target* t : spawner->activeTargets) xs.push_back(t->node.position().x);
    EXPECT_EQ(xs, (std::vector<float>{2, 13, 19.5f, 21.5f, 24.5f}));
    EXPECT_EQ(camera.position, (Vec3{2.8f, 3.3f, -10}));  // reset on load
}

}  // namespace
}  // namespace fw
