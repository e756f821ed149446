#pragma once

#include "encounters/VisitPass.h"

namespace fw {

// The chest on the road.
class Chest final : public PassOnClose {};

}  // namespace fw
