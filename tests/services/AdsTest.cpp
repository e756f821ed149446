#include <gtest/gtest.h>

#include "platform/SimulatedAds.h"
#include "services/RewardedVideos.h"
#include "support/GameFixture.h"
#include "time/TimeRecords.h"

namespace fw {
namespace {

using Unit = RewardedVideos::AdsUnit;

// The manager over the simulated service with round delays: ready after 0.5 s, a video loads in
// 1 s and plays for 3 s.
struct Ads : ::testing::Test {
    Scene scene;
    SpriteCatalog sprites;
    SimulatedAds service{scene, sprites, SimulatedAdsData{0.5f, 1.f, 3.f}};
    RewardedVideos ads{service, {"npc", "energy", "gems"}};
    int rewards = 0, closes = 0;
    std::string order;

    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f) service.Update(0.05f);
    }
    bool Show(Unit unit) {
        return ads.ShowAds(
            unit, [this] { ++rewards, order += "reward "; }, [this] { ++closes, order += "closed "; });
    }
    void Ready() {
        ads.Init();
        Run(0.5f + 1.f + 0.1f);
    }
};

TEST_F(Ads, AShowBeforeTheServiceIsReadyIsRefusedAndNothingIsEverCalled) {
    EXPECT_FALSE(Show(Unit::Energy));
    ads.Init();
    EXPECT_FALSE(Show(Unit::Energy));
    Run(0.3f);
    EXPECT_FALSE(Show(Unit::Energy)) << "still initialising";
    Run(5);
    EXPECT_EQ(rewards + closes, 0);
    EXPECT_FALSE(service.showing());
    EXPECT_TRUE(ads.AdsLoaded(Unit::Energy) && ads.AdsLoaded(Unit::Npc));
    EXPECT_FALSE(ads.AdsLoaded(Unit::Gems)) << "nothing loads the gems unit";
}

TEST_F(Ads, AVideoWatchedToTheEndRewardsOnceThenClosesAndTheUnitLoadsAgain) {
    Ready();
    ASSERT_TRUE(Show(Unit::Npc));
    EXPECT_TRUE(service.showing());
    EXPECT_TRUE(service.closeButton->activeInHierarchy()) << "the close button is there from the start";
    Run(2.5f);
    EXPECT_EQ(rewards, 0) << "the countdown has not run out";
    Run(1);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(service.showing()) << "the viewer closes it";
    Run(2);
    EXPECT_EQ(rewards, 1);

    const int loads = service.loadsStarted;
    ASSERT_TRUE(service.CloseVideo());
    EXPECT_EQ(closes, 0) << "events reach the game between frames, not inside the click";
    service.Update(0.01f);
    EXPECT_EQ(order, "reward closed ");
    EXPECT_EQ(service.loadsStarted, loads + 1);
    Run(1.1f);
    EXPECT_TRUE(ads.AdsLoaded(Unit::Npc));
}

TEST_F(Ads, ClosingEarlyCallsOnlyTheCloseAndASecondShowWaitsForTheNextVideo) {
    Ready();
    ASSERT_TRUE(Show(Unit::Npc));
    Run(1);
    service.CloseVideo();
    service.Update(0.01f);
    EXPECT_EQ(order, "closed ");
    EXPECT_FALSE(Show(Unit::Npc)) << "the next video is still loading";
    Run(1.1f);
    EXPECT_TRUE(Show(Unit::Npc));
    Run(4);
    service.CloseVideo();
    service.Update(0.01f);
    EXPECT_EQ(order, "closed reward closed ") << "each request gets its own pair of calls";
}

TEST_F(Ads, LoadAdKeepsALoadedVideo) {
    Ready();
    const auto held = ads.rewardedAd[static_cast<int>(Unit::Energy)];
    const int loads = service.loadsStarted;
    ads.LoadAd(Unit::Energy);
    ads.LoadAllAds();
    EXPECT_EQ(ads.rewardedAd[static_cast<int>(Unit::Energy)], held);
    EXPECT_EQ(service.loadsStarted, loads);
}

TEST_F(Ads, AFailedLoadLeavesTheUnitUnavailableUntilLoadAllAds) {
    service.failLoads = true;
    Ready();
    Run(10);
    EXPECT_FALSE(Show(Unit::Npc));
    EXPECT_FALSE(Show(Unit::Energy));
    const int loads = service.loadsStarted;
    Run(10);
    EXPECT_EQ(service.loadsStarted, loads) << "a failed load is not retried";

    service.failLoads = false;
    ads.LoadAllAds();
    Run(1.1f);
    EXPECT_TRUE(Show(Unit::Energy));
}

TEST(AdsInTheGame, TheVideoCoversTheGameAndEscapeClosesItLikeItsButton) {
    test::GameRig rig;
    Game& game = *rig.game;
    game.Start();
    game.Advance(3);
    int closes = 0;
    ASSERT_TRUE(game.ads->ShowAds(
        Unit::Energy, [] {}, [&] { ++closes; }));
    const Vec3 attack = game.canvasGame->attackButton->position();
    EXPECT_FALSE(game.Tap({attack.x, attack.y}));
    game.Advance(Game::kFrame);
    const float x = game.run->player->node.position().x;
    game.Advance(2);
    EXPECT_EQ(game.run->player->node.position().x, x) << "the hero waits while the video plays";
    EXPECT_EQ(game.scheduler.timeScale(), 0);
    const Vec3 close = game.adsService->closeButton->position();
    EXPECT_GE(game.adsService->closeButton->button().size.x, Layout::kMinTouch);
    EXPECT_NE(game.windows.ButtonAt({close.x, close.y}), nullptr);
    // Before the reward, Escape asks as the close button does, and a second Escape keeps watching.
    game.KeyDown("escape");
    game.Advance(Game::kFrame * 2);
    EXPECT_TRUE(game.adsService->asking());
    game.KeyDown("escape");
    game.Advance(Game::kFrame * 2);
    EXPECT_FALSE(game.adsService->asking());
    EXPECT_TRUE(game.adsService->screen.activeSelf());
    game.KeyDown("escape");
    game.Advance(Game::kFrame * 2);
    ASSERT_TRUE(game.Click("Canvas/AdVideo/Confirm/Close"));
    game.Advance(Game::kFrame * 2);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(game.adsService->screen.activeSelf());
    EXPECT_EQ(game.scheduler.timeScale(), 1) << "and runs on after it";
}

// An early close is the player's choice: the close button asks once, the countdown standing still
// meanwhile; "keep watching" lets the video run on to its reward, and only a confirmed close gives
// the reward up. Both through the energy window's video, whose offer then waits six hours.
TEST(AdsInTheGame, AnEarlyCloseAsksAndOnlyAConfirmedCloseGivesTheRewardUp) {
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "closed" : "kept watching");
        test::GameRig rig;
        Game& game = *rig.game;
        game.Start();
        game.Advance(3);
        const int energy = game.character.currency(Currency::Energy);
        ASSERT_TRUE(game.Click("Canvas/HUD/CurrencyBar/Energy/Open"));
        ASSERT_TRUE(game.Click("Canvas/EnergyWindow/Board/WatchAds"));
        ASSERT_TRUE(game.adsService->showing());
        game.Advance(1);
        ASSERT_TRUE(game.Click("Canvas/AdVideo/Close"));
        EXPECT_TRUE(game.adsService->asking());
        EXPECT_TRUE(game.adsService->showing()) << "the question, not the close";
        game.Advance(30);  // the countdown waits for the answer
        EXPECT_EQ(game.character.currency(Currency::Energy), energy);
        if (confirm) {
            ASSERT_TRUE(game.Click("Canvas/AdVideo/Confirm/Close"));
            game.Advance(Game::kFrame * 2);
            EXPECT_FALSE(game.adsService->showing());
            EXPECT_EQ(game.character.currency(Currency::Energy), energy) << "no reward for a closed video";
        } else {
            ASSERT_TRUE(game.Click("Canvas/AdVideo/Confirm/Keep"));
            EXPECT_FALSE(game.adsService->asking());
            game.Advance(6);
            ASSERT_TRUE(game.Click("Canvas/AdVideo/Close"));  // run out: closes without asking
            game.Advance(Game::kFrame * 2);
            EXPECT_FALSE(game.adsService->showing());
            EXPECT_EQ(game.character.currency(Currency::Energy), energy + 20);
        }
        EXPECT_FALSE(game.managerTime.CanWatchEnergyAds());
    }
}

}  // namespace
}  // namespace fw

namespace fw {
namespace {

// The energy window offers the video only with a video to show: while the first one still loads
// the offer says none can be had now, never "Available now" over a button that does nothing; on a
// device that never gets videos it is left out (WithoutVideosNoWindowOffersOrSpeaksOfOne).
TEST(AdsInTheGame, TheEnergyWindowOffersAVideoOnlyWhenOneCanBeShown) {
    for (bool loaded : {true, false}) {
        SCOPED_TRACE(loaded ? "a video has loaded" : "the first video still loading");
        test::GameRig rig;
        Game& game = *rig.game;
        game.Start();
        game.Advance(loaded ? 3 : 1);  // past the load's delay, or inside it
        ASSERT_TRUE(game.Click("Canvas/HUD/CurrencyBar/Energy/Open"));
        const Node& board = *game.scene.Find("Canvas/EnergyWindow/Board");
        EXPECT_EQ(board.Find("WatchAds")->activeInHierarchy(), loaded);
        EXPECT_EQ(board.Find("Available")->activeInHierarchy(), loaded);
        EXPECT_EQ(board.Find("NoVideo")->activeInHierarchy(), !loaded);
        EXPECT_EQ(board.Find("NoVideo")->labelIf()->text(), "No video now");
        EXPECT_FALSE(board.Find("TimerGroup")->activeInHierarchy()) << "the offer's wait is over either way";
        EXPECT_EQ(game.Click("Canvas/EnergyWindow/Board/WatchAds"), loaded);
    }
}

// Every video icon shown on the canvas now, by node path: none may show on a device without videos.
void VideoIconsShown(const Node& n, SpriteId ad, const std::string& path, std::vector<std::string>& out) {
    if (!n.activeSelf()) return;
    const std::string here = path + "/" + n.name();
    if (n.imageIf() && n.imageIf()->sprite == ad) out.push_back(here);
    for (const Node* c : n.children()) VideoIconsShown(*c, ad, here, out);
}

// Without videos no window offers one or speaks of one: the blacksmith's, the enchanter's and
// Midas's video offers are left out, the rest of each window closes up where the room is (the
// wood merge in the middle, Midas's two rows apart, the energy gems' offer in the middle), and the
// welcome back says nothing of the video's energy. With videos each offer stands where it did.
TEST(AdsInTheGame, WithoutVideosNoWindowOffersOrSpeaksOfOne) {
    for (bool videos : {true, false}) {
        SCOPED_TRACE(videos ? "videos load" : "no videos");
        test::GameRig rig{test::TreesOnlyScene()};
        Game& game = *rig.game;
        game.adsService->failLoads = !videos;
        game.Start();
        game.Advance(3);  // past the load's delay
        game.character.currencies[0] = 10;
        game.managerTime.timeToAdsEnergy = GameClock::adsEnergyRegenerationTime - 300;
        SaveTimePlayed(game.managerTime, rig.store);
        rig.clock.Set(rig.clock.NowUtcSeconds() + 3600);
        LoadTimePlayed(game.managerTime, rig.store);
        ASSERT_TRUE(game.welcomeBack->shown());
        EXPECT_EQ(game.scene.Find("Canvas/WelcomeBack/Dismiss/Board/AdsEnergy")->activeInHierarchy(), videos);
        game.welcomeBack->Hide();

        const SpriteId ad = game.sprites.Id("icon_ad");
        auto icons = [&] {
            std::vector<std::string> shown;
            VideoIconsShown(game.scene.canvas(), ad, "", shown);
            return shown;
        };
        auto x = [&](const char* path) { return game.scene.Find(path)->position().x; };
        auto y = [&](const char* path) { return game.scene.Find(path)->position().y; };
        EncounterWindows& e = *game.encounters;

        e.blacksmith.OnPlayerAchieved([] {});
        EXPECT_EQ(e.blacksmithWindow->buttonAds->activeInHierarchy(), videos);
        EXPECT_EQ(icons().empty(), !videos);
        const float woodOff = x("Canvas/BlacksmithWindow/Board/MergeWood") - x("Canvas/BlacksmithWindow/Board");
        EXPECT_NEAR(woodOff, videos ? -140 : 0, 0.5f);
        EXPECT_NEAR(x("Canvas/BlacksmithWindow/Board/WoodPrice") - x("Canvas/BlacksmithWindow/Board"),
                    woodOff - 20, 0.5f) << "the price goes with its button";
        e.blacksmithWindow->OnSkipNpcClicked();

        e.enchanter.OnPlayerAchieved([] {});
        EXPECT_EQ(e.enchanterWindow->buttonAds->activeInHierarchy(), videos);
        EXPECT_NEAR(x("Canvas/EnchanterWindow/Board/Skip") - x("Canvas/EnchanterWindow/Board"), videos ? 200 : 0, 0.5f);
        EXPECT_EQ(icons().empty(), !videos);
        e.enchanterWindow->OnSkipNpcClicked();

        e.midas.OnPlayerAchieved([] {});
        ASSERT_TRUE(e.midasWindow->shown());
        for (const char* row : {"AdsWood", "AdsAmount", "AdsPrice", "Ads"})
            EXPECT_EQ(game.scene.Find(std::string("Canvas/MidasWindow/Board/") + row)->activeInHierarchy(), videos) << row;
        EXPECT_NEAR(y("Canvas/MidasWindow/Board/Gems") - y("Canvas/MidasWindow/Board/Free"), videos ? 200 : 120, 0.5f);
        EXPECT_EQ(icons().empty(), !videos);
        e.midasWindow->OnCloseClicked();

        ASSERT_TRUE(game.Click("Canvas/HUD/CurrencyBar/Energy/Open"));
        const Node& board = *game.scene.Find("Canvas/EnergyWindow/Board");
        for (const char* row : {"AdsEnergyIcon", "AdsEnergy", "WatchAds", "Available"})
            EXPECT_EQ(board.Find(row)->activeInHierarchy(), videos) << row;
        EXPECT_FALSE(board.Find("NoVideo")->activeInHierarchy()) << "a video due now, or none ever";
        EXPECT_FALSE(board.Find("TimerGroup")->activeInHierarchy());
        EXPECT_NEAR(board.Find("BuyGems")->position().y - board.position().y, videos ? -195 : -105, 0.5f);
        EXPECT_EQ(icons().empty(), !videos);
    }
}

}  // namespace
}  // namespace fw
