#pragma once

#include <filesystem>
#include <string>

#include "items/ItemsData.h"
#include "run/RunData.h"
#include "services/ManagerAudio.h"
#include "time/Alchemy.h"

namespace fw {

// Every table of the scene file, checked as it is read.
struct SceneData {
    RunData run;
    AudioData audio;
    ItemsData items;
    AlchemyData alchemy;
};

// Throws DataError naming the file, the JSON path and what is wrong.
SceneData ReadSceneData(const std::string& text, const std::string& file);
SceneData LoadSceneData(const std::filesystem::path& file);

}  // namespace fw
