#include "device/Clock.h"

#include <chrono>
#include <ctime>

namespace bb {

namespace {
// Ticks between 0001-01-01 and the Unix epoch.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
}

double RealClock::now() {
    using namespace std::chrono;
    static const auto start = steady_clock::now();
    return duration<double>(steady_clock::now() - start).count();
}

std::int64_t RealClock::localTicks() {
    using namespace std::chrono;
    const auto sinceEpoch = system_clock::now().time_since_epoch();
    const std::time_t t = system_clock::to_time_t(system_clock::now());
    std::tm local{};
    localtime_r(&t, &local);
    const std::int64_t offset = local.tm_gmtoff;
    const std::int64_t micros = duration_cast<microseconds>(sinceEpoch).count();
    return kUnixEpochTicks + micros * 10 + offset * kTicksPerSecond;
}

std::int64_t VirtualClock::localTicks() {
    return wallAtZero_ + static_cast<std::int64_t>(seconds_ * kTicksPerSecond);
}

void VirtualClock::setLocalTicks(std::int64_t ticks) {
    wallAtZero_ = ticks - static_cast<std::int64_t>(seconds_ * kTicksPerSecond);
}

}  // namespace bb
