/*
 * Reads the system clock in whole seconds, dropping the fraction, as a 64-bit count.
 */
#include "platform/DeviceClock.h"

#include <chrono>

namespace fw {

std::int64_t SystemClock::NowUtcSeconds() const {
    using namespace std::chrono;
    return static_cast<std::int64_t>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

}  // namespace fw
