/*
 * Checks that a tap reaches one button, the later created of two that overlap, and that a hidden
 * button or one in a hidden window gets none.
 */
#include <gtest/gtest.h>

#include "support/GameFixture.h"

namespace fw {
namespace {

TEST(Tap, HitsTheTopmostShownButtonUnderThePoint) {
    test::GameRig rig;
    Game& game = *rig.game;
    game.Start();
    std::string clicked;
    auto button = [&](const char* name, Node* parent, Vec3 at) -> Node& {
        Node& n = game.scene.Create(name, parent ? parent : &game.scene.canvas());
        n.localPosition = at;
        // The size spreads evenly around the position: Under covers x 250 to 350, Over 290 to 390.
        n.button().size = {100, 100};
        n.button().AddListener([&clicked, name] { clicked = name; });
        return n;
    };
    Node& under = button("Under", nullptr, {300, 300, 0});
    Node& over = button("Over", nullptr, {340, 300, 0});
    Node& window = game.scene.Create("Window", &game.scene.canvas());
    button("Inside", &window, {300, 500, 0});
    (void)under;

    struct Case {
        Vec2 at;
        const char* expected;
    };
    // 260 lies in Under alone, 300 in both, and (389, 349) just inside Over's corner at (390,
    // 350).
    for (Case c : {Case{{260, 300}, "Under"}, Case{{300, 300}, "Over"}, Case{{389, 349}, "Over"},
                   Case{{300, 500}, "Inside"}, Case{{600, 600}, ""}}) {
        clicked.clear();
        // An empty expected name means that Tap must return false.
        EXPECT_EQ(game.Tap(c.at), *c.expected != 0) << c.expected;
        EXPECT_EQ(clicked, c.expected);
    }
    over.SetActive(false);
    window.SetActive(false);
    clicked.clear();
    // The point that gave Over before now falls through to Under.
    EXPECT_TRUE(game.Tap({300, 300}));
    EXPECT_EQ(clicked, "Under");
    EXPECT_FALSE(game.Tap({300, 500}));  // its window is hidden
    EXPECT_FALSE(game.Click("Canvas/Window/Inside"));

    // The attack button at the bottom centre swings the axe.
    EXPECT_TRUE(game.Tap({360, 1120}));
    EXPECT_EQ(game.run->player->animator.plays("Attack"), 1);
}

}  // namespace
}  // namespace fw
