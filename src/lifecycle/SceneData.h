#pragma once

#include <filesystem>
#include <string>

#include "encounters/NPC_Blacksmith.h"
#include "encounters/Rewards.h"
#include "items/ItemsData.h"
#include "platform/SimulatedAds.h"
#include "run/RunData.h"
#include "services/ManagerAds.h"
#include "services/ManagerAudio.h"
#include "time/Alchemy.h"
#include "ui/Notifications.h"
#include "ui/UI_WelcomeBack.h"
#include "ui/UI_Window_LocationChange.h"
#include "ui/UI_Window_Settings.h"

namespace fw {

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
};

// Throws DataError naming the file, the JSON path and what is wrong.
SceneData ReadSceneData(const std::string& text, const std::string& file);
SceneData LoadSceneData(const std::filesystem::path& file);

}  // namespace fw
