#pragma once

#include <nlohmann/json.hpp>

namespace fw {

class Game;

// Adds `encounters` to the automation state: what each encounter window holds now.
void DescribeEncounters(const Game& game, nlohmann::json& state);

}  // namespace fw
