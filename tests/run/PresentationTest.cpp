/*
 * Checks three things that place themselves by another object's position: the background images by
 * the hero, the camera by the hero, and a tree's health bar by the tree and the camera. Each test
 * builds a small scene by hand, moves a node or the camera, calls Update and compares exact
 * coordinates. State carries over from one update to the next, so the steps within a test depend
 * on their order.
 */
#include <gtest/gtest.h>

#include "run/Background.h"
#include "run/SmoothFollow2D.h"
#include "run/HealthBar.h"
#include "support/ScriptedRandom.h"

namespace fw {
namespace {

TEST(Background, ImagesLeapFrogAheadOfTheHero) {
    Scene scene;
    Node& hero = scene.Create("Hero", &scene.world());
    Node& bg = scene.Create("Background", &scene.world());
    Node& a = scene.Create("Image0", &bg);
    Node& b = scene.Create("Image1", &bg);
    Background background(bg, {&a, &b}, hero);
    background.OnSpawn();
    struct Step {
        float heroX;
        float image0, image1;
        int current;
    };
    // The steps share one background. An image jumps only once the hero is strictly past the
    // current one: at 0 nothing moves, at 0.01 image 1 goes from -29.5 to 29.5, a jump of twice
    // the spacing, and becomes current.
    for (Step s : {Step{-9, 0, -29.5f, 0}, Step{0, 0, -29.5f, 0}, Step{0.01f, 0, 29.5f, 1}, Step{29.5f, 0, 29.5f, 1},
                   Step{29.6f, 59, 29.5f, 0}, Step{59.1f, 59, 88.5f, 1}}) {
        hero.localPosition.x = s.heroX;
        background.Update();
        EXPECT_EQ(a.position().x, s.image0) << s.heroX;
        EXPECT_EQ(b.position().x, s.image1) << s.heroX;
        EXPECT_EQ(background.currentBackgroundId, s.current) << s.heroX;
    }
}

TEST(SmoothFollow2D, FollowsAtItsOffsetAndShakesWithinItsRadius) {
    Scene scene;
    Node& hero = scene.Create("Hero", &scene.world());
    hero.localPosition = {-9, 0.85f, 0};
    Camera camera;
    camera.position = {-6.4f, 3.3f, -10};
    test::ScriptedRandom random;
    SmoothFollow2D follow(camera, hero, random);
    // The offset comes from the positions at construction, -6.4 - (-9) = 2.6, so a hero at 1 puts
    // the camera at 3.6.
    hero.localPosition.x = 1;
    follow.Update(0.1f);
    EXPECT_FLOAT_EQ(camera.position.x, 3.6f);
    EXPECT_FLOAT_EQ(camera.position.z, -10);

    follow.Shake();
    // One point for each update that shakes: one before the restart, then three while 0.4 falls by
    // 0.19 a time to 0.21, 0.02 and below zero. A point is scaled by 0.25.
    random.Circle({1, 0}).Circle({0, -1}).Circle({0, 0}).Circle({0, 0});
    follow.Update(0.1f);
    EXPECT_FLOAT_EQ(camera.position.x, 3.6f + 0.25f);
    EXPECT_FLOAT_EQ(camera.position.z, -20);  // the shake's z is added
    follow.Shake();  // a new critical restarts the budget
    EXPECT_FLOAT_EQ(follow.shakeDuration, 0.4f);
    follow.Update(0.1f);
    EXPECT_FLOAT_EQ(camera.position.y, 3.3f - 0.25f);
    // 0.4 drains at 1.9 a second: gone after about 0.21 s.
    follow.Update(0.1f);
    follow.Update(0.1f);
    follow.Update(0.1f);
    EXPECT_FLOAT_EQ(camera.position.x, 3.6f);

    follow.ResetPosition();
    // The hero is still at 1, where following would give 3.6, so the reset goes to a fixed start
    // position.
    EXPECT_EQ(camera.position, (Vec3{2.8f, 3.3f, -10}));
}

TEST(HealthBar, ShowsTheLevelFollowsTheTreeAndFillsByHealth) {
    Scene scene;
    Node& tree = scene.Create("Tree", &scene.world());
    tree.localPosition = {5, 0, 0};
    Node& bar = scene.Create("HpBar", &scene.canvas());
    Node& fill = scene.Create("Fill", &bar);
    Node& level = scene.Create("Level", &bar);
    Camera camera;
    camera.position = {5, 3.3f, -10};
    HealthBar hp(bar, fill.image(), level.label(), camera);
    Node& numbers = scene.Create("Hp", &bar);
    hp.text_hpValue = &numbers.label();
    EXPECT_FALSE(bar.activeSelf());
    hp.ShowBar(&tree, 7);
    EXPECT_EQ(level.label().text(), "Lvl. 7");
    EXPECT_TRUE(bar.activeSelf());
    // The tree is level with the camera, hence the middle of a 720 wide canvas. ShowBar places the
    // bar itself, without waiting for an Update.
    EXPECT_FLOAT_EQ(bar.localPosition.x, 360);
    EXPECT_FLOAT_EQ(bar.localPosition.y, 640 - 0.7f * 80);
    // The maximum comes first, the current health second: 150 / 200 = 0.75.
    hp.UpdateValue(200, 150);
    EXPECT_FLOAT_EQ(fill.image().fill, 0.75f);
    EXPECT_EQ(numbers.label().text(), "150 / 200") << "current / max";
    hp.UpdateValue(200, 0);
    EXPECT_FLOAT_EQ(fill.image().fill, 0);
    camera.position.x = 6;
    hp.Update();
    // The camera moved one unit right, so the bar moves 80 pixels left, 360 - 80.
    EXPECT_FLOAT_EQ(bar.localPosition.x, 280);
    hp.HideBar();
    EXPECT_FALSE(bar.activeSelf());
}

}  // namespace
}  // namespace fw
