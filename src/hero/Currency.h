#pragma once

namespace fw {

// The hero's three currencies; indexes Character::currencies.
enum class Currency { Energy = 0, Gems = 1, Wood = 2 };

}  // namespace fw
