#include <gtest/gtest.h>

#include <map>

#include "lifecycle/Automation.h"
#include "support/GameFixture.h"
#include "time/TimeRecords.h"

namespace fw {
namespace {

constexpr const char* kDismiss = "Canvas/WelcomeBack/Dismiss";

// A started game with 10 energy, a craft 600 s from its end and the video offer 300 s from coming
// back, closed through the clock's save and reopened `away` seconds later.
struct Returning : ::testing::Test {
    test::GameRig rig;
    Game& game = *rig.game;

    void SetUp() override { game.Start(); }

    void ComeBackAfter(std::int64_t away) {
        game.character.currencies[0] = 10;
        game.managerTime.timeToGetEnergy = 0;
        game.managerTime.timeToEndCrafts = {3000, -1, 100, -1};  // slot 0 ends after 600 s, slot 2 after 7100
        game.managerTime.timeToAdsEnergy = GameClock::adsEnergyRegenerationTime - 300;
        SaveTimePlayed(game.managerTime, rig.store);
        rig.clock.Set(rig.clock.NowUtcSeconds() + away);
        LoadTimePlayed(game.managerTime, rig.store);
    }
    nlohmann::json Labels() {
        const nlohmann::json state = DescribeState(game);
        for (const auto& w : state["windows"])
            if (w["path"] == "Canvas/WelcomeBack") return w["labels"];
        return nullptr;
    }
};

TEST_F(Returning, OnlyTenMinutesAwayOrMoreShowWhatHappened) {
    struct Case {
        std::int64_t away;
        bool shown;
    };
    // 9 minutes and a second short of ten are a glance at the phone; a clock set back is no time away.
    for (Case c : {Case{540, false}, Case{599, false}, Case{600, true}, Case{-3600, false}}) {
        SCOPED_TRACE(c.away);
        game.welcomeBack->Hide();
        ComeBackAfter(c.away);
        EXPECT_EQ(game.welcomeBack->shown(), c.shown);
        EXPECT_EQ(Labels().is_object(), c.shown);
        EXPECT_EQ(DescribeState(game)["welcomeBack"]["shown"], c.shown);
    }
}

TEST_F(Returning, TheWindowGivesTheFiguresAndOneTapDismissesIt) {
    ComeBackAfter(600);
    const nlohmann::json labels = Labels();
    ASSERT_TRUE(labels.is_object());
    EXPECT_EQ(labels["Canvas/WelcomeBack/Dismiss/Board/Title"], "Welcome back!");
    EXPECT_EQ(labels["Canvas/WelcomeBack/Dismiss/Board/AwayValue"], "0:10:00");
    EXPECT_EQ(labels["Canvas/WelcomeBack/Dismiss/Board/EnergyValue"], "2");  // 600 s at one point per 300
    EXPECT_EQ(labels["Canvas/WelcomeBack/Dismiss/Board/CraftsValue"], "1");  // slot 2 is still running
    EXPECT_EQ(labels["Canvas/WelcomeBack/Dismiss/Board/AdsEnergy"], "Energy for a video is back");
    EXPECT_EQ(game.character.currency(Character::Currency::Energy), 12);
    const auto state = DescribeState(game)["welcomeBack"];
    EXPECT_EQ(state, (nlohmann::json{{"shown", true}, {"away", 600}, {"energy", 2}, {"craftsFinished", 1},
                                     {"adsEnergyBack", true}}));

    // It covers everything: the only buttons are the window itself and the one that collects the
    // finished craft, and the attack button is out of reach.
    const auto buttons = DescribeButtons(game.windows);
    ASSERT_EQ(buttons.size(), 2u) << buttons;
    EXPECT_EQ(buttons[0]["path"], kDismiss);
    EXPECT_EQ(buttons[0]["label"], "Welcome back!");
    EXPECT_EQ(buttons[1]["path"], std::string(kDismiss) + "/Board/CollectAll");
    EXPECT_FALSE(game.Click("Canvas/HUD/AttackButton"));
    // The run waits behind it.
    const float x = game.run->player->node.position().x;
    game.Advance(2);
    EXPECT_EQ(game.run->player->node.position().x, x);

    // A tap on the edge of the screen, outside the board, is enough, and play resumes.
    EXPECT_TRUE(game.Tap({20, 1260}));
    EXPECT_FALSE(game.welcomeBack->shown());
    game.Advance(2);
    EXPECT_NE(game.run->player->node.position().x, x);
    EXPECT_TRUE(game.Click("Canvas/HUD/AttackButton"));
}

// The window names what each finished craft made, in slot order, and one tap takes them all (the
// same resources the alchemy page's take buttons give, the slots idle after) and goes on; a craft
// still running is neither listed nor taken. Dismissed instead, the results wait in their slots.
TEST_F(Returning, TheWindowListsWhatTheCraftsMadeAndOneTapCollectsThemAll) {
    for (bool collect : {true, false}) {
        SCOPED_TRACE(collect ? "collected" : "dismissed");
        game.welcomeBack->Hide();
        game.character.currencies[0] = 10;
        game.managerTime.timeToGetEnergy = 0;
        // Slots 0, 1 and 3 end within the hour; slot 2 runs on for hours.
        game.managerTime.timeToEndCrafts = {GameClock::timeCraftsTotal[0] - 60, GameClock::timeCraftsTotal[1] - 600,
                                            100, GameClock::timeCraftsTotal[3] - 1};
        SaveTimePlayed(game.managerTime, rig.store);
        rig.clock.Set(rig.clock.NowUtcSeconds() + 3600);
        LoadTimePlayed(game.managerTime, rig.store);
        ASSERT_TRUE(game.welcomeBack->shown());
        nlohmann::json labels = Labels();
        EXPECT_EQ(labels["Canvas/WelcomeBack/Dismiss/Board/CraftsValue"], "3");
        std::vector<int> resources;
        for (int slot : {0, 1, 3}) resources.push_back(game.alchemy->craftSlot(slot).rewardResourceId);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(labels["Canvas/WelcomeBack/Dismiss/Board/MadeName" + std::to_string(i)],
                      game.dataResources.NameOf(resources[static_cast<std::size_t>(i)]));
        EXPECT_FALSE(labels.contains("Canvas/WelcomeBack/Dismiss/Board/MadeName3"));
        EXPECT_EQ(labels["Canvas/WelcomeBack/Dismiss/Board/CollectAll/Text"], "Collect all");
        std::map<int, int> expected;
        for (int id : resources) expected[id] = game.inventory.ResourceCount(id);
        if (collect)
            for (int id : resources) ++expected[id];
        ASSERT_TRUE(game.Click(collect ? std::string(kDismiss) + "/Board/CollectAll" : std::string(kDismiss)));
        EXPECT_FALSE(game.welcomeBack->shown());
        for (auto [id, count] : expected) EXPECT_EQ(game.inventory.ResourceCount(id), count) << id;
        for (int slot : {0, 1, 3})
            EXPECT_EQ(game.managerTime.craftState(slot), collect ? CraftState::Idle : CraftState::Ready) << slot;
        EXPECT_EQ(game.managerTime.craftState(2), CraftState::Running);
        for (int slot : {0, 1, 3}) game.alchemy->TakeResult(slot);
    }
}

TEST_F(Returning, AnOfferThatWasAlreadyBackIsNotAnnouncedAgainAndTheWindowSpeaksTheLanguage) {
    game.managerTranslation.SetLanguage(Translations::LanguageIdOfCode("de"));
    game.character.currencies[0] = 41;
    game.managerTime.timeToAdsEnergy = GameClock::adsEnergyRegenerationTime;
    game.managerTime.timeToEndCrafts.fill(-1);
    SaveTimePlayed(game.managerTime, rig.store);
    rig.clock.Set(rig.clock.NowUtcSeconds() + 8 * 3600);
    LoadTimePlayed(game.managerTime, rig.store);
    const nlohmann::json labels = Labels();
    ASSERT_TRUE(labels.is_object());
    EXPECT_EQ(labels["Canvas/WelcomeBack/Dismiss/Board/Title"], "Willkommen zurück!");
    EXPECT_EQ(labels["Canvas/WelcomeBack/Dismiss/Board/AwayValue"], "8:00:00");
    EXPECT_EQ(labels["Canvas/WelcomeBack/Dismiss/Board/EnergyValue"], "0");  // full already: nothing regained
    EXPECT_EQ(labels["Canvas/WelcomeBack/Dismiss/Board/CraftsValue"], "0");
    EXPECT_FALSE(labels.contains("Canvas/WelcomeBack/Dismiss/Board/AdsEnergy"));
}

}  // namespace
}  // namespace fw
