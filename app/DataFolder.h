#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace fw {

// Where the game's data (scene.json, art/, sounds/, translations/) is found when no --data names
// it: `../share/fellwood` beside the executable, as `cmake --install` and the Debian package lay
// it out; and only for an executable inside the build folder it was built in, the source tree's
// `data/`, so a build runs from where it was made without being installed.
struct DataFolderPlaces {
    std::filesystem::path executableFolder;  // SDL_GetBasePath(); empty when it is not known
    std::filesystem::path buildFolder;       // the build folder this executable was made in
    std::filesystem::path sourceData;        // the source tree's data/
};

// The folder, or nothing with `error` saying where it looked.
std::optional<std::filesystem::path> FindDataFolder(const DataFolderPlaces& places, std::string& error);

// The places of this executable.
DataFolderPlaces ThisExecutable();

}  // namespace fw
