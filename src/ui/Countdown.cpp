/*
 * Turns a count of seconds into clock text by integer division and remainder, after raising
 * negative input to zero.
 */
#include "ui/Countdown.h"

#include <algorithm>

namespace fw {

namespace {
std::string TwoDigits(std::int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }
}  // namespace

std::string CountdownMinutesSeconds(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(seconds, 0);
    return std::to_string(seconds / 60 % 60) + ":" + TwoDigits(seconds % 60);
}

// Hours are not capped or padded: 3725 gives "1:02:05", 360000 gives "100:00:00".
std::string CountdownHoursMinutesSeconds(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(seconds, 0);
    return std::to_string(seconds / 3600) + ":" + TwoDigits(seconds / 60 % 60) + ":" + TwoDigits(seconds % 60);
}

}  // namespace fw
