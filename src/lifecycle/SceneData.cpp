/*
 * Turns the scene file's JSON text into one SceneData, table by table. LoadSceneData reads the
 * whole file and passes its text on with the path, which ReadSceneData gives to the JSON reader to
 * name the file in errors.
 */
#include "lifecycle/SceneData.h"

#include <fstream>
#include <sstream>

namespace fw {

namespace {
LevelUpRewardData ReadLevelUpReward(const JsonField& root) {
    LevelUpRewardData d;
    // Without the block the defaults stand: 0 energy, 0 gems, an interval of 1.
    if (!root.Has("levelUpReward")) return d;
    const JsonField f = root["levelUpReward"];
    d.energy = f["energy"].Int(0, 1000);
    d.gems = f["gems"].Int(0, 100);
    if (f.Has("gemsEvery")) d.gemsEvery = f["gemsEvery"].Int(1, 1000);
    return d;
}
}  // namespace

SceneData ReadSceneData(const std::string& text, const std::string& file) {
    nlohmann::json json = JsonField::Parse(text, file);
    JsonField root(json, file);
    SceneData data;
    data.run = ReadRunData(root);
    // The run table must be read first: audio is read against the cutting lists of its locations,
    // one per location in the same order.
    std::vector<std::vector<std::string>> cutting;
    for (const auto& l : data.run.locations) cutting.push_back(l.cutting);
    data.audio = ReadAudioData(root["audio"], cutting);
    data.items = ReadItemsData(root);
    data.alchemy = ReadAlchemyData(root["alchemy"]);
    data.notifications = ReadNotificationData(root["notifications"]);
    data.ads = ReadSimulatedAdsData(root["ads"]);
    data.adUnits = ReadAdUnits(root["ads"]["units"]);
    data.welcomeBack = ReadWelcomeBackData(root["welcomeBack"]);
    data.chestRewards = ReadChestRewardsData(root["chestRewards"]);
    data.enchanter = ReadEnchanterData(root["enchanter"]);
    data.midas = ReadMidasData(root["midas"]);
    data.settings = ReadSettingsData(root["settings"]);
    data.locationChange = ReadLocationChangeData(root["locationChange"]);
    data.levelUpReward = ReadLevelUpReward(root);
    return data;
}

SceneData LoadSceneData(const std::filesystem::path& file) {
    std::error_code ec;
    // With ec the check does not throw; a missing path gives false and is reported by the open
    // test below.
    if (std::filesystem::is_directory(file, ec)) throw DataError(file.string() + ": is a folder, not a file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return ReadSceneData(text.str(), file.string());
}

}  // namespace fw
