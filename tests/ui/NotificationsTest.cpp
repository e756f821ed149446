#include <gtest/gtest.h>

#include <algorithm>

#include "support/GameFixture.h"

namespace fw {
namespace {

int Played(const RecordingSoundPlayer& sound, std::string_view clip) {
    return static_cast<int>(std::count(sound.played.begin(), sound.played.end(), clip));
}

struct Overlays : ::testing::Test {
    void SetUp() override { game.Start(); }
    test::GameRig rig;
    Game& game = *rig.game;
    Notifications& n = *game.notifications;
};

TEST_F(Overlays, TwoDropsInOneFrameShowTheSecondAndSoundTwice) {
    const SpriteId wood = game.sprites.Id("icon_wood"), gems = game.sprites.Id("icon_gems");
    rig.sound.played.clear();
    game.ShowDropNotification(wood, "Wood");
    game.ShowDropNotification(gems, "Gems");
    game.Advance(Game::kFrame);
    EXPECT_TRUE(n.drop.child->activeInHierarchy());
    EXPECT_EQ(n.drop.name->text(), "Gems");
    EXPECT_EQ(n.drop.icon->sprite, gems);
    EXPECT_EQ(Played(rig.sound, "main_1"), 2);
}

TEST_F(Overlays, ALaterCallStartsTheClipAgainSoTheOverlayStaysItsFullLength) {
    // The drop notification shows for two seconds: held here, not read from the scene, so a
    // longer clip in the data is caught.
    constexpr float length = 2.0f;
    game.ShowDropNotification(game.sprites.Id("icon_wood"), "Wood");
    game.Advance(length * 0.75);
    game.ShowDropNotification(game.sprites.Id("icon_gems"), "Gems");
    game.Advance(length * 0.75);  // past the end of the first clip
    EXPECT_TRUE(n.drop.child->activeInHierarchy());
    game.Advance(length * 0.3 + 3 * Game::kFrame);
    EXPECT_FALSE(n.drop.child->activeInHierarchy());
    EXPECT_FALSE(n.drop.root.activeSelf()) << "a hidden overlay is no shown window";
}

TEST_F(Overlays, NotEnoughAndFullBagShowTogetherAndEachHidesAtTheEndOfItsOwnClip) {
    rig.sound.played.clear();
    EXPECT_FALSE(game.character.RemoveCurrency(Character::Currency::Gems, 1));  // the hero holds none
    game.ShowErrorInventoryIsFull();
    game.Advance(Game::kFrame);
    EXPECT_TRUE(n.error.notEnough->activeInHierarchy());
    EXPECT_TRUE(n.error.fullInventory->activeInHierarchy());
    EXPECT_EQ(game.notEnoughShown, 1);
    EXPECT_EQ(Played(rig.sound, "inventory_3"), 2);

    // The shipped clips differ in length, so one message goes while the other still shows.
    const auto& clips = test::ShippedScene().notifications.error.animator.clips;
    auto length = [&](const char* name) {
        return std::find_if(clips.begin(), clips.end(), [&](const Clip& c) { return c.name == name; })
            ->length;
    };
    ASSERT_LT(length("NotEnough"), length("InvFull"));
    // Whole frames of game time; two spare frames absorb their rounding.
    game.Advance(length("NotEnough") + 2 * Game::kFrame);
    EXPECT_FALSE(n.error.notEnough->activeInHierarchy());
    EXPECT_TRUE(n.error.fullInventory->activeInHierarchy());
    game.Advance(length("InvFull") - length("NotEnough"));
    EXPECT_FALSE(n.error.fullInventory->activeInHierarchy());
}

TEST_F(Overlays, AGainOfTwoLevelsShowsOneBannerWithTheLevelReached) {
    rig.sound.played.clear();
    Character& hero = game.character;
    const int start = hero.Level;
    hero.AddExp(hero.ExpRequire() * 4, false, true);
    ASSERT_GE(hero.Level, start + 2);
    EXPECT_EQ(game.levelUpsShown, 1);
    EXPECT_EQ(n.levelUp.animator.plays("LevelUp"), 1);
    EXPECT_EQ(Played(rig.sound, "main_2"), 1);
    EXPECT_TRUE(n.levelUp.root.activeInHierarchy());
    EXPECT_EQ(game.scene.Find("Canvas/LevelUp/Ribbon/Level")->label().text(), "Level " + std::to_string(hero.Level) + "!");
    // Whole frames of game time; spare frames absorb their rounding.
    game.Advance(test::ShippedScene().notifications.levelUp.animator.clips[1].length + 3 * Game::kFrame);
    EXPECT_FALSE(n.levelUp.root.activeInHierarchy());
}

TEST_F(Overlays, PlayOutWhileTheGameClockStandsStill) {
    game.scheduler.SetTimeScale(0);  // as while the location window is open
    game.ShowErrorNotEnough();
    game.Advance(3);
    EXPECT_FALSE(n.error.notEnough->activeInHierarchy());
}

TEST_F(Overlays, CaptionsComeFromTheInterfaceKeyFile) {
    std::vector<std::string> keys(InterfaceTexts::kLines, "x");
    keys[69] = "Nicht genug";
    keys[70] = "Inventar voll";
    keys[71] = "Erhalten";
    game.texts.TranslateKeys(keys);
    game.ShowErrorNotEnough();
    game.ShowErrorInventoryIsFull();
    game.ShowDropNotification(kNoSprite, "Holz");
    EXPECT_EQ(game.texts.notificationNotEnough->text(), "Nicht genug");
    EXPECT_EQ(game.texts.notificationInventoryIsFull->text(), "Inventar voll");
    EXPECT_EQ(game.texts.notificationReceived->text(), "Erhalten");
}

TEST_F(Overlays, TakeNoTapsFromWhatLiesUnderThem) {
    game.ShowErrorNotEnough();
    Node& button = game.scene.Create("Under", &game.scene.canvas());
    button.SetPosition(n.error.notEnough->position());
    button.button().size = {100, 100};
    game.windows.BringToFront(button);  // under the overlays kept in front
    const Vec3 at = n.error.notEnough->position();
    EXPECT_EQ(game.windows.ButtonAt({at.x, at.y}), &button);
}

TEST_F(Overlays, ShowInFrontOfAWindowThatOpensLater) {
    WindowStack& stack = game.windows;
    Node& window = game.scene.Create("Late", &game.scene.canvas());
    stack.Add(window, true, [&] { window.SetActive(false); });
    game.ShowErrorNotEnough();
    stack.BringToFront(window);
    const auto& tops = game.scene.canvas().children();
    auto at = [&](const Node* node) { return std::find(tops.begin(), tops.end(), node) - tops.begin(); };
    EXPECT_GT(at(&n.error.root), at(&window));
    EXPECT_GT(at(&game.adsService->screen), at(&n.error.root)) << "the video covers everything";
}

// Each refusal says what was short, in the player's language; a refusal of another kind keeps
// the plain message.
TEST_F(Overlays, TheNotEnoughMessageNamesWhatWasShort) {
    const Label& text = game.scene.Find("Canvas/Notification_Error/NotEnough/NotEnoughText")->label();
    const struct {
        Shortage what;
        const char* en;
        const char* ru;
    } cases[] = {{Shortage::Wood, "Not enough wood", "Не хватает древесины"},
                 {Shortage::Gems, "Not enough gems", "Не хватает кристаллов"},
                 {Shortage::Energy, "Not enough energy", "Не хватает энергии"},
                 {Shortage::RuneDust, "Not enough Rune Dust", "Не хватает рунной пыли"},
                 {Shortage::Unnamed, "Not enough!", "Недостаточно!"}};
    for (const auto& c : cases) {
        game.ShowErrorNotEnough(c.what);
        EXPECT_EQ(text.text(), c.en);
    }
    ASSERT_TRUE(game.managerTranslation.SetLanguage(1));
    for (const auto& c : cases) {
        game.ShowErrorNotEnough(c.what);
        EXPECT_EQ(text.text(), c.ru);
    }
    // Paying what is not held names it at the source.
    game.character.currencies[1] = 0;
    EXPECT_FALSE(game.character.RemoveCurrency(Character::Currency::Gems, 5));
    EXPECT_EQ(text.text(), "Не хватает кристаллов");
}

// Something found lights the dot on the bag button until the bag is opened; the location's name
// stands under the experience bar and follows the road at once, with no frame asked to look.
TEST_F(Overlays, TheBagDotWaitsForALookAndTheLocationIsNamed) {
    const Node& dot = *game.scene.Find("Canvas/HUD/BagButton/NewDot");
    EXPECT_FALSE(dot.activeSelf());
    game.ShowDropNotification(game.sprites.Id("icon_wood"), "Wood");
    EXPECT_TRUE(dot.activeSelf());
    ASSERT_TRUE(game.Click("Canvas/HUD/BagButton"));
    EXPECT_FALSE(dot.activeSelf());

    const Label& name = game.scene.Find("Canvas/HUD/LocationName")->label();
    game.Advance(Game::kFrame);
    EXPECT_EQ(name.text(), "Summer Forest");
    game.run->spawner->LoadLocation(Location::Winter, false);
    EXPECT_EQ(name.text(), "Winter Forest");
    // The two-step switch of the signpost names the new road when it loads, not before.
    ASSERT_TRUE(game.run->spawner->SwitchToNextLocation([] {}));
    EXPECT_EQ(name.text(), "Winter Forest");
    game.run->spawner->LoadLocationDelay();
    EXPECT_EQ(name.text(), "Dark Wood");
}

}  // namespace
}  // namespace fw
