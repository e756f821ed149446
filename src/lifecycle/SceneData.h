#pragma once

#include <filesystem>
#include <string>

#include "encounters/Enchanter.h"
#include "encounters/Midas.h"
#include "encounters/Rewards.h"
#include "items/ItemsData.h"
#include "platform/SimulatedAds.h"
#include "run/RunData.h"
#include "services/RewardedVideos.h"
#include "services/GameAudio.h"
#include "time/Alchemy.h"
#include "ui/hud/Notifications.h"
#include "ui/hud/WelcomeBackWindow.h"
#include "ui/travel/LocationChangeWindow.h"
#include "ui/settings/SettingsWindow.h"
namespace fw {

// `$.levelUpReward`: what a level gained pays. Left out, a level pays nothing but itself.
struct LevelUpRewardData {
    int energy = 0;
    int gems = 0;
    // The gems come on every gemsEvery-th level from level 2 on (2, 2 + n, 2 + 2n ...); left out, on
    // every level.
    int gemsEvery = 1;
};

// Every table of the scene file, checked as it is read.
struct SceneData {
    RunData run;
    AudioData audio;
    ItemsData items;
    AlchemyData alchemy;
    NotificationData notifications;
    SimulatedAdsData ads;
    std::array<std::string, 3> adUnits;
    WelcomeBackData welcomeBack;
    ChestRewardsData chestRewards;
    EnchanterData enchanter;
    MidasData midas;
    SettingsData settings;
    LocationChangeData locationChange;
    LevelUpRewardData levelUpReward;
};

// Throws DataError naming the file, the JSON path and what is wrong.
SceneData ReadSceneData(const std::string& text, const std::string& file);
SceneData LoadSceneData(const std::filesystem::path& file);

}  // namespace fw
