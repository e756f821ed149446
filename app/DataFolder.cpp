/*
 * Picks the data folder from a set of candidate places: the installed layout wins, and the source
 * tree serves only an executable that lies inside its own build folder.
 */
#include "DataFolder.h"

#include <SDL.h>

#include <algorithm>
#include <system_error>

namespace fw {

namespace fs = std::filesystem;

namespace {

bool HoldsData(const fs::path& folder) {
    // With an error code the check does not throw: a folder that is missing or cannot be read
    // counts as holding no data.
    std::error_code ec;
    return fs::is_regular_file(folder / "scene.json", ec);
}

// Whether `inner` lies in `outer` (both made absolute and normal, links resolved where they exist).
bool Inside(const fs::path& inner, const fs::path& outer) {
    std::error_code ec;
    const fs::path a = fs::weakly_canonical(inner, ec);
    if (ec) return false;
    const fs::path b = fs::weakly_canonical(outer, ec);
    if (ec || b.empty()) return false;
    // Compared part by part, not as text, so /a/build2 does not lie in /a/build; a folder lies in
    // itself.
    auto [end, rest] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
    return end == b.end();
}

}  // namespace

std::optional<fs::path> FindDataFolder(const DataFolderPlaces& places, std::string& error) {
    if (!places.executableFolder.empty()) {
        // Normalized as text alone: /usr/bin/ gives /usr/share/fellwood, which also reads well in
        // the error below.
        const fs::path installed = (places.executableFolder / ".." / "share" / "fellwood").lexically_normal();
        if (HoldsData(installed)) return installed;
        if (!places.buildFolder.empty() && Inside(places.executableFolder, places.buildFolder) &&
            HoldsData(places.sourceData))
            return places.sourceData;
        error = "no game data in " + installed.string() + " (the folder beside the executable's bin/); name it with --data DIR";
        return std::nullopt;
    }
    error = "cannot tell where the executable lies, so its data cannot be found; name it with --data DIR";
    return std::nullopt;
}

DataFolderPlaces ThisExecutable() {
    DataFolderPlaces places{.buildFolder = FELLWOOD_BUILD_DIR, .sourceData = FELLWOOD_DATA_DIR};
    if (char* base = SDL_GetBasePath()) {
        places.executableFolder = base;
        // SDL allocated the string, so it is freed once the path has its copy.
        SDL_free(base);
    }
    return places;
}

}  // namespace fw
