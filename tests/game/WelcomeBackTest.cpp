#include <gtest/gtest.h>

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

    // It covers everything: the only button is the window itself, and the attack button is out of reach.
    const auto buttons = DescribeButtons(game.windows);
    ASSERT_EQ(buttons.size(), 1u) << buttons;
    EXPECT_EQ(buttons[0]["path"], kDismiss);
    EXPECT_EQ(buttons[0]["label"], "Welcome back!");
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
