#pragma once
// Where time comes from. The window runs on the real clock; tests and the headless simulator
// on a virtual one that advances exactly as told, so every run is repeatable.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bb {

class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds since an arbitrary start, monotonic.
    virtual double now() = 0;
    /// Local wall-clock time as ticks of 100 ns since 0001-01-01 00:00 (the calendar the
    /// daily reward and the prize wheel store).
    virtual std::int64_t localTicks() = 0;
    /// Sets the local date and time reported now; from here it runs on with this clock's own
    /// time (--clock, tests of the date rules).
    virtual void setLocalTicks(std::int64_t ticks) = 0;
};

class RealClock final : public Clock {
public:
    double now() override;
    std::int64_t localTicks() override;
    void setLocalTicks(std::int64_t ticks) override;

private:
    std::optional<std::int64_t> startTicks_;  ///< the local time set, at startSeconds_
    double startSeconds_ = 0;
};

/// Advances only when told. Its wall clock starts at a fixed local date and moves with it.
class VirtualClock final : public Clock {
public:
    double now() override { return seconds_; }
    std::int64_t localTicks() override;

    void advance(double seconds) { seconds_ += seconds; }
    /// Sets the local date and time the clock reports at its current instant.
    void setLocalTicks(std::int64_t ticks) override;

private:
    double seconds_ = 0;
    std::int64_t wallAtZero_ = 638'712'864'000'000'000;  // 2025-01-01 00:00
};

inline constexpr std::int64_t kTicksPerSecond = 10'000'000;

/// Local date and time as written by the game: "yyyy/MM/dd HH:mm:ss" (e.g. "2027/01/02 11:00:00").
std::string formatLocalTime(std::int64_t ticks);
/// Reads a local date and time: year/month/day (or year-month-day), a space (or "T"), then
/// hours:minutes:seconds, all of them there and in range (years 1 to 9999). Nothing else is
/// accepted; nullopt for text that is not such a time.
std::optional<std::int64_t> parseLocalTime(std::string_view text);

}  // namespace bb
