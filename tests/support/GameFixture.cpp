/*
 * Supplies tests with scene data and with a game wired to test doubles. The shipped scene is
 * loaded once and shared by reference. Its trees-only form exists twice, as a changed copy in
 * memory and as a folder on disk, so a change to the targets or chances of one belongs in the
 * other too.
 */
#include "support/GameFixture.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

namespace fw::test {

const SceneData& ShippedScene() {
    static const SceneData data = LoadSceneData(std::string(FELLWOOD_DATA_DIR) + "/scene.json");
    return data;
}

const SceneData& TreesOnlyScene() {
    static const SceneData data = [] {
        SceneData d = ShippedScene();
        d.run.mainTargets.resize(1);
        d.run.mainTargets[0].procChance = 100;
        for (auto& l : d.run.locations) l.npcChance = 100;  // a roll above 100 never comes
        return d;
    }();
    return data;
}

std::string TreesOnlyDataDir(bool levelsPay) {
    namespace fs = std::filesystem;
    const fs::path shipped(FELLWOOD_DATA_DIR);
    // The prefix and the process id keep the two variants, and test processes running side by
    // side, out of each other's folders.
    const fs::path dir = fs::temp_directory_path() / ((levelsPay ? "fellwood-trees-only-" : "fellwood-trees-unpaid-") +
                                                      std::to_string(::getpid()));
    // Taken away when the test process ends, so runs do not pile folders up in the temp folder.
    static struct Sweeper {
        std::vector<fs::path> dirs;
        ~Sweeper() {
            std::error_code ec;
            // remove_all deletes the symlinks themselves, not the shipped folders behind them, and
            // the error code keeps a failed removal from throwing out of the destructor.
            for (const fs::path& d : dirs) fs::remove_all(d, ec);
        }
    } sweeper;
    if (std::find(sweeper.dirs.begin(), sweeper.dirs.end(), dir) == sweeper.dirs.end()) sweeper.dirs.push_back(dir);
    fs::create_directories(dir);
    // On a repeated call the links are already there, and creating one again would throw.
    for (const char* sub : {"art", "sounds", "translations"})
        if (!fs::exists(dir / sub)) fs::create_directory_symlink(shipped / sub, dir / sub);
    std::ifstream in(shipped / "scene.json");
    nlohmann::json scene = nlohmann::json::parse(in);
    scene["mainTargets"] = nlohmann::json::array({scene["mainTargets"][0]});
    scene["mainTargets"][0]["procChance"] = 100;
    for (auto& l : scene["locations"]) l["npcChance"] = 100;
    if (!levelsPay) scene.erase("levelUpReward");
    std::ofstream(dir / "scene.json") << scene.dump(2);
    return dir.string();
}

GameRig::GameRig(const SceneData& data) {
    // Set before the game is built, so that an unscripted draw during its construction already has
    // a generator.
    random.fallback = &seeded;
    game = std::make_unique<Game>(data, Platform{random, clock, store, sound, log, resources, systemLanguage});
}

}  // namespace fw::test
