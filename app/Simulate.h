#pragma once

#include <filesystem>

#include "Options.h"
#include "lifecycle/SceneData.h"

namespace fw {

// Plays the days the options ask for and writes week.csv and week.png; the exit status.
int RunSimulation(const Options& options, const SceneData& scene, const std::filesystem::path& data);

}  // namespace fw
