/*
 * Reads the shipped scene, changes one place in it and gives it to the loader as text, so a test
 * can compare the resulting message.
 */
#include "support/SceneJson.h"

#include <fstream>

#include "lifecycle/SceneData.h"

namespace fw::test {

nlohmann::json ShippedSceneJson() {
    std::ifstream in(std::string(FELLWOOD_DATA_DIR) + "/scene.json");
    return nlohmann::json::parse(in);
}

nlohmann::json ShippedSceneWith(const std::string& pointer, const nlohmann::json& value) {
    nlohmann::json scene = ShippedSceneJson();
    nlohmann::json::json_pointer at(pointer);
    if (!value.is_null()) {
        scene[at] = value;
        return scene;
    }
    auto& parent = scene[at.parent_pointer()];
    // The pointer's last token is text, so an array needs it as a number: "/slots/3" erases
    // element 3.
    if (parent.is_array())
        parent.erase(std::stoul(at.back()));
    else
        parent.erase(at.back());
    return scene;
}

std::string SceneLoadError(const nlohmann::json& scene, const std::string& whenAccepted) {
    try {
        ReadSceneData(scene.dump(), "scene.json");
    } catch (const DataError& e) {
        return e.what();
    }
    return whenAccepted;
}

}  // namespace fw::test
