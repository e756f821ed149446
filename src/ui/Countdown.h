#pragma once

#include <cstdint>
#include <string>

namespace fw {

// Countdowns as the player reads them: minutes and seconds always two digits after the first
// component, so four minutes five seconds reads "4:05" and six hours "6:00:00". Below zero reads
// as zero.
std::string CountdownMinutesSeconds(std::int64_t seconds);
std::string CountdownHoursMinutesSeconds(std::int64_t seconds);

}  // namespace fw
