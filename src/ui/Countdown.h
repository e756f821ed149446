#pragma once

#include <cstdint>
#include <string>

namespace fw {

// Countdowns as the player reads them: components joined by ":" without leading zeros, so four
// minutes five seconds reads "4:5" and six hours "6:0:0". Below zero reads as zero.
std::string CountdownMinutesSeconds(std::int64_t seconds);
std::string CountdownHoursMinutesSeconds(std::int64_t seconds);

}  // namespace fw
