#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace fw::test {

// The scene file the game ships with, as JSON to edit before it is read back.
nlohmann::json ShippedSceneJson();
// The shipped scene with `value` at `pointer`, or with the entry there removed when `value` is
// null (an array element by its index, an object field by its name).
nlohmann::json ShippedSceneWith(const std::string& pointer, const nlohmann::json& value);
// The message the scene loader stops with on `scene`, or `whenAccepted` when the scene loads.
std::string SceneLoadError(const nlohmann::json& scene, const std::string& whenAccepted = "");

}  // namespace fw::test
