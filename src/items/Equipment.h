#pragma once

#include "hero/Characteristic.h"

namespace fw {

// The worn items. For now only the summed bonuses the hero's characteristics read.
struct Equipment {
    CharacteristicArray itemBonusStats{};
};

}  // namespace fw
