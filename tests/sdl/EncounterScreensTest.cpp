#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/GameFixture.h"
#include "support/ScreenTest.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

// Every encounter window, the energy window and the alchemy window as a player sees them, and each
// of their texts inside its box in all nine languages.
class EncounterScreens : public test::ScreenTest {
protected:
    void SetUp() override {
        game.Start();
        rig.random.Clear();
        game.Advance(0.5);
    }
    void Shot(const std::string& name) {
        std::string error;
        ASSERT_TRUE(shots.Write(game.scene, game.camera, Out(name), error)) << error;
    }
    // Shoots the window in every language, checking its labels in each.
    void ShootInEveryLanguage(const std::string& name) {
        Shot(name + ".png");
        for (int language = 0; language < 9; ++language) {
            ASSERT_TRUE(game.managerTranslation.SetLanguage(language));
            SCOPED_TRACE(game.managerTranslation.currentLanguage().code);
            test::ExpectEveryLabelInsideItsBox(game.scene, log);
            test::ExpectEveryLabelFromTheKeyFiles(game);
            Shot(name + "-" + game.managerTranslation.currentLanguage().code + ".png");
        }
        game.managerTranslation.SetLanguage(0);
    }
    ItemPtr InBag(int tier, Item::Type type) {
        ItemPtr item = game.dataItemCreator.CreateRandomItem(tier, type);
        game.inventory.AddItem(item, false);
        return item;
    }

    test::GameRig rig{test::TreesOnlyScene()};
    Game& game = *rig.game;
    EncounterWindows& e = *game.encounters;
    CapturingLog log;
    Screenshots shots{game.sprites, FELLWOOD_DATA_DIR "/art", log};
};

TEST_F(EncounterScreens, ChestAndWheel) {
    game.character.currencies[1] = 3;
    e.chest.OnPlayerAchieved([] {});
    ShootInEveryLanguage("enc-chest");
    e.chestWindow->OnOpenChestClicked(1);
    game.Advance(2.5);
    Shot("enc-chest-opened.png");
    e.chestWindow->OnCloseClicked();

    e.fortune.OnPlayerAchieved([] {});
    e.fortuneWindow->SetAngle(20);
    ShootInEveryLanguage("enc-wheel");
    e.fortuneWindow->OnRotateFreeClicked();
    game.Advance(0.4);
    Shot("enc-wheel-spinning.png");
    for (int i = 0; i < 60 * 60 && e.fortune.isRotating; ++i) game.Advance(Game::kFrame);
    ASSERT_FALSE(e.fortune.isRotating);
    game.Advance(4);  // the received notice, written in the language of its moment, is gone
    ShootInEveryLanguage("enc-wheel-prize");
    // An item's name is the longest a prize gets.
    e.fortuneWindow->ClaimReward(0);
    e.fortune.lastPrize.rewardCategory = RewardCategory::Item;
    e.fortune.lastPrize.item = game.dataItemCreator.CreateRandomItem(5, Item::Type::Shield);
    e.fortuneWindow->RefreshPrize();
    game.Advance(4);
    ShootInEveryLanguage("enc-wheel-prize-item");
}

TEST_F(EncounterScreens, BlacksmithAndEnchanter) {
    for (int i = 0; i < 4; ++i) InBag(1, Item::Type::Ring);
    InBag(0, Item::Type::Boots);
    InBag(5, Item::Type::Weapon)->attackEnchant = 3;
    e.blacksmith.OnPlayerAchieved([] {});
    e.blacksmithWindow->AddItem(game.inventory.items[0]);
    e.blacksmithWindow->AddItem(game.inventory.items[0]);
    ShootInEveryLanguage("enc-blacksmith");
    // A merge: its item in the result slot for a moment, then in the bag with the notification.
    e.blacksmithWindow->AddItem(game.inventory.items[0]);
    game.character.currencies[2] = Blacksmith::woodPrice;
    e.blacksmithWindow->OnMergeItemsWoodClicked();
    game.Advance(0.6);
    ShootInEveryLanguage("enc-blacksmith-merged");
    game.Advance(BlacksmithWindow::kResultMoment);
    game.Advance(0.4);
    Shot("enc-blacksmith-merged-bag.png");
    game.Advance(4);  // the notification gone, its name written in the language it came in
    e.blacksmithWindow->OnSkipNpcClicked();
    e.blacksmithWindow->OnCloseClicked();

    e.enchanter.OnPlayerAchieved([] {});
    e.enchanterWindow->AddItem(game.inventory.items.back());
    ShootInEveryLanguage("enc-enchanter");
}

TEST_F(EncounterScreens, MidasShopAndEnergy) {
    e.midas.OnPlayerAchieved([] {});
    ShootInEveryLanguage("enc-midas");
    e.midasWindow->OnCloseClicked();
    e.shop.OnPlayerAchieved([] {});
    ShootInEveryLanguage("enc-shop");
    e.shopWindow->OnSkipNpcClicked();
    e.shopWindow->OnCloseClicked();

    ASSERT_TRUE(game.Click("Canvas/HUD/CurrencyBar/Energy/Open"));
    ShootInEveryLanguage("energy-window");
    // No video to show: the offer says so.
    auto video = std::move(game.ads->rewardedAd[static_cast<std::size_t>(RewardedVideos::AdsUnit::Energy)]);
    e.energyWindow->UpdateWindow();
    ShootInEveryLanguage("energy-window-novideo");
    game.ads->rewardedAd[static_cast<std::size_t>(RewardedVideos::AdsUnit::Energy)] = std::move(video);
    e.energyWindow->UpdateWindow();
    game.managerTime.StartAdsEnergyTimer();
    e.energyWindow->UpdateWindow();
    Shot("energy-window-timer.png");
    e.energyWindow->OnCloseClicked();
}

// On a device without videos the windows that offered one close up around what is left.
TEST_F(EncounterScreens, WithoutVideos) {
    game.adsService->failLoads = true;
    for (int i = 0; i < 3; ++i) InBag(1, Item::Type::Ring);
    e.blacksmith.OnPlayerAchieved([] {});
    e.blacksmithWindow->AddItem(game.inventory.items[0]);
    ShootInEveryLanguage("novideo-blacksmith");
    e.blacksmithWindow->OnSkipNpcClicked();
    e.enchanter.OnPlayerAchieved([] {});
    e.enchanterWindow->AddItem(game.inventory.items.back());
    ShootInEveryLanguage("novideo-enchanter");
    e.enchanterWindow->OnSkipNpcClicked();
    e.midas.OnPlayerAchieved([] {});
    ShootInEveryLanguage("novideo-midas");
    e.midasWindow->OnCloseClicked();
    ASSERT_TRUE(game.Click("Canvas/HUD/CurrencyBar/Energy/Open"));
    ShootInEveryLanguage("novideo-energy-window");
    e.energyWindow->OnCloseClicked();
}

TEST_F(EncounterScreens, TheQuestionBeforeAnEarlyVideoClose) {
    game.Advance(3);  // the videos load
    ASSERT_TRUE(game.Click("Canvas/HUD/CurrencyBar/Energy/Open"));
    ASSERT_TRUE(game.Click("Canvas/EnergyWindow/Board/WatchAds"));
    game.Advance(1);
    ASSERT_TRUE(game.Click("Canvas/AdVideo/Close"));
    ShootInEveryLanguage("ad-question");
}


}  // namespace
}  // namespace fw
