#pragma once

#include <cstdint>

namespace fw {

// Wall-clock time as whole seconds since 1970-01-01 00:00 UTC.
class DeviceClock {
public:
    virtual ~DeviceClock() = default;
    virtual std::int32_t NowUtcSeconds() const = 0;
};

class SystemClock final : public DeviceClock {
public:
    std::int32_t NowUtcSeconds() const override;
};

// A clock that moves only when told: tests and headless runs.
class FakeClock final : public DeviceClock {
public:
    explicit FakeClock(std::int32_t now = 0) : now_(now) {}
    std::int32_t NowUtcSeconds() const override { return now_; }
    void Set(std::int32_t now) { now_ = now; }
    void Advance(std::int32_t seconds) { now_ += seconds; }

private:
    std::int32_t now_;
};

}  // namespace fw
