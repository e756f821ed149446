#pragma once

#include <nlohmann/json.hpp>

#include "time/ManagerTime.h"

namespace fw {

// The clock's part of the automation state: every timer, the device clock and the last save's time.
nlohmann::json DescribeTime(const ManagerTime& time);

}  // namespace fw
