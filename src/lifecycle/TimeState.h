#pragma once

#include <nlohmann/json.hpp>

#include "time/GameClock.h"
namespace fw {

// The clock's part of the automation state: every timer, the device clock and the last save's time.
nlohmann::json DescribeTime(const GameClock& time);

}  // namespace fw
