#pragma once

#include "encounters/VisitPass.h"

namespace fw {

// The wheel of fortune on the road.
class Fortune final : public PassOnClose {};

}  // namespace fw
