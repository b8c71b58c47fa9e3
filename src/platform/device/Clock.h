#pragma once
// Where time comes from. The window runs on the real clock; tests and the headless simulator
// on a virtual one that advances exactly as told, so every run is repeatable.
#include <cstdint>

namespace bb {

class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds since an arbitrary start, monotonic.
    virtual double now() = 0;
    /// Local wall-clock time as ticks of 100 ns since 0001-01-01 00:00 (the calendar the
    /// daily reward and the prize wheel store).
    virtual std::int64_t localTicks() = 0;
};

class RealClock final : public Clock {
public:
    double now() override;
    std::int64_t localTicks() override;
};

/// Advances only when told. Its wall clock starts at a fixed local date and moves with it.
class VirtualClock final : public Clock {
public:
    double now() override { return seconds_; }
    std::int64_t localTicks() override;

    void advance(double seconds) { seconds_ += seconds; }
    /// Sets the local date and time the clock reports at its current instant.
    void setLocalTicks(std::int64_t ticks);

private:
    double seconds_ = 0;
    std::int64_t wallAtZero_ = 638'712'864'000'000'000;  // 2025-01-01 00:00
};

inline constexpr std::int64_t kTicksPerSecond = 10'000'000;

}  // namespace bb
