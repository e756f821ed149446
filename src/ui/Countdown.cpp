#include "ui/Countdown.h"

#include <algorithm>

namespace fw {

std::string CountdownMinutesSeconds(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(seconds, 0);
    return std::to_string(seconds / 60 % 60) + ":" + std::to_string(seconds % 60);
}

std::string CountdownHoursMinutesSeconds(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(seconds, 0);
    return std::to_string(seconds / 3600) + ":" + std::to_string(seconds / 60 % 60) + ":" +
           std::to_string(seconds % 60);
}

}  // namespace fw
