#include "platform/DeviceClock.h"

#include <chrono>

namespace fw {

std::int32_t SystemClock::NowUtcSeconds() const {
    using namespace std::chrono;
    return static_cast<std::int32_t>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

}  // namespace fw
