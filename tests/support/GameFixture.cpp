#include "support/GameFixture.h"

namespace fw::test {

const SceneData& ShippedScene() {
    static const SceneData data = LoadSceneData(std::string(FELLWOOD_DATA_DIR) + "/scene.json");
    return data;
}

GameRig::GameRig(const SceneData& data) {
    random.fallback = &seeded;
    game = std::make_unique<Game>(data, Platform{random, clock, store, sound, log, resources, systemLanguage});
}

}  // namespace fw::test
