#pragma once

#include <cstdint>

namespace fw {

// The last second a clock set from outside (command line, automation) may show:
// 9999-12-31 23:59:59 UTC. Far enough for any player, and sums of such times never overflow.
constexpr std::int64_t kLatestClockSeconds = 253'402'300'799;

// Wall-clock time as whole seconds since 1970-01-01 00:00 UTC. Held in 64 bits, so the game's
// clock keeps counting after January 2038.
class DeviceClock {
public:
    virtual ~DeviceClock() = default;
    virtual std::int64_t NowUtcSeconds() const = 0;
};

class SystemClock final : public DeviceClock {
public:
    std::int64_t NowUtcSeconds() const override;
};

// A clock that moves only when told: tests and headless runs.
class FakeClock final : public DeviceClock {
public:
    explicit FakeClock(std::int64_t now = 0) : now_(now) {}
    std::int64_t NowUtcSeconds() const override { return now_; }
    void Set(std::int64_t now) { now_ = now; }
    void Advance(std::int64_t seconds) { now_ += seconds; }

private:
    std::int64_t now_;
};

}  // namespace fw
