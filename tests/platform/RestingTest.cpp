#include <gtest/gtest.h>

#include "platform/Animator.h"
#include "platform/Resting.h"

namespace fw {
namespace {

// A window may draw less often only while nothing but slow loops plays in what is shown.
TEST(Resting, OnlySlowLoopsInShownNodesLetTheWindowRest) {
    const AnimatorData data{"Idle",
                            {{.name = "Idle", .length = 1.6f, .loop = true},
                             {.name = "Run", .length = 0.5f, .loop = true},
                             {.name = "Swing", .length = 2.0f, .next = "Idle"}}};
    struct Case {
        const char* trigger;  // nullptr: stays idle
        bool shown;
        bool resting;
    };
    const Case cases[] = {
        {nullptr, true, true},   // a slow idle loop
        {"Run", true, false},    // a quick loop is motion
        {"Swing", true, false},  // a clip that ends is motion, however long
        {"Run", false, true},    // what is not shown does not count
    };
    for (const auto& c : cases) {
        Scene scene;
        Node& parent = scene.Create("Hero", &scene.world());
        Node& node = scene.Create("Body", &parent);
        Animator animator(data);
        node.animator = &animator;
        if (c.trigger) animator.SetTrigger(c.trigger);
        parent.SetActive(c.shown);
        EXPECT_EQ(OnlySlowLoops(scene, 1.0f), c.resting) << (c.trigger ? c.trigger : "idle") << " shown " << c.shown;
    }
}

}  // namespace
}  // namespace fw
