#pragma once

#include <nlohmann/json.hpp>

namespace fw {

class Game;

// Adds the bag, the equipment, the destruction queue, the main stats and the skills to the
// automation state.
void DescribeItemsState(const Game& game, nlohmann::json& state);

}  // namespace fw
