/*
 * Reports local time for the real and the virtual clock and converts it to and from text. Each
 * clock adds its elapsed seconds to a wall time tied to a known instant; the real one asks the
 * system until a time has been set. The ticks already contain the zone offset, so formatting and
 * parsing are pure calendar arithmetic. Both go through day counts from 1970, shifted by
 * kUnixEpochTicks.
 */
#include "device/Clock.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace bb {

namespace {
// Ticks between 0001-01-01 and the Unix epoch.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
}

double RealClock::now() {
    using namespace std::chrono;
    // Fixed at the first call and shared by all RealClock objects, so that first call returns
    // about 0.
    static const auto start = steady_clock::now();
    return duration<double>(steady_clock::now() - start).count();
}

std::int64_t RealClock::localTicks() {
    using namespace std::chrono;
    // Once a time is set, the system date and zone no longer count. Set to T at 5 s, the clock
    // reports T + 25,000,000 at 7.5 s.
    if (startTicks_) return *startTicks_ + static_cast<std::int64_t>((now() - startSeconds_) * kTicksPerSecond);
    const auto sinceEpoch = system_clock::now().time_since_epoch();
    const std::time_t t = system_clock::to_time_t(system_clock::now());
    std::tm local{};
    localtime_r(&t, &local);
    // The conversion to local time is needed just for this: seconds east of UTC, daylight saving
    // included. One hour east gives 3600.
    const std::int64_t offset = local.tm_gmtoff;
    // A microsecond is ten ticks of 100 ns, hence the factor below.
    const std::int64_t micros = duration_cast<microseconds>(sinceEpoch).count();
    return kUnixEpochTicks + micros * 10 + offset * kTicksPerSecond;
}

void RealClock::setLocalTicks(std::int64_t ticks) {
    startSeconds_ = now();
    startTicks_ = ticks;
}

std::int64_t VirtualClock::localTicks() {
    return wallAtZero_ + static_cast<std::int64_t>(seconds_ * kTicksPerSecond);
}

void VirtualClock::setLocalTicks(std::int64_t ticks) {
    // Works back to the wall time at second 0: setting T at 10 s stores T - 100,000,000, and
    // localTicks adds the same amount again.
    wallAtZero_ = ticks - static_cast<std::int64_t>(seconds_ * kTicksPerSecond);
}

namespace {
constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar, counting 400-year eras
// of 146097 days from 0000-03-01 so that the leap day ends each era's year.
std::int64_t daysFromCivil(int y, int m, int d) {
    // January and February belong to the year before, which puts 29 February last.
    y -= m <= 2;
    // Integer division cuts toward zero; the shift by 399 makes it round down for negative years.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    // Counts months from March as 0; (153 * month + 2) / 5 is the number of days before it: 31 for
    // April, 61 for May.
    const int dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 719468 days lie between 0000-03-01 and 1970-01-01, so that date gives 4 * 146097 + 135080 -
    // 719468 = 0.
    return static_cast<std::int64_t>(era) * 146097 + dayOfEra - 719468;
}

// The inverse of daysFromCivil: day 0 gives era 4, day 135080 of it, year 369, day 306, and so
// 1970-01-01.
void civilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int dayOfEra = static_cast<int>(z - era * 146097);
    // Takes the leap days out first, so that dividing by 365 cannot run into the next year near a
    // year's end.
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int mp = (5 * dayOfYear + 2) / 153;
    d = dayOfYear - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int>(yearOfEra + era * 400) + (m <= 2);
}

bool leapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, as it indexes the table.
int daysInMonth(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leapYear(y) ? 29 : days[m - 1];
}

// A run of 1 to `maxDigits` decimal digits at `at`, moved past.
bool digits(std::string_view text, std::size_t& at, int maxDigits, int& out) {
    // Without a digit, neither `at` nor `out` changes. The callers' limit of four digits keeps the
    // number well inside int.
    std::size_t end = at;
    while (end < text.size() && end - at < std::size_t(maxDigits) && text[end] >= '0' && text[end] <= '9') ++end;
    if (end == at) return false;
    std::from_chars(text.data() + at, text.data() + end, out);
    at = end;
    return true;
}

bool expect(std::string_view text, std::size_t& at, std::string_view oneOf) {
    if (at >= text.size() || oneOf.find(text[at]) == std::string_view::npos) return false;
    ++at;
    return true;
}
}  // namespace

std::string formatLocalTime(std::int64_t ticks) {
    // Rounds down for times before 1970: one second before it gives day -1 and second 86399,
    // printed as 1969/12/31 23:59:59.
    const std::int64_t days = (ticks - kUnixEpochTicks) / kTicksPerDay -
                              ((ticks - kUnixEpochTicks) % kTicksPerDay < 0 ? 1 : 0);
    const std::int64_t secondOfDay = (ticks - kUnixEpochTicks - days * kTicksPerDay) / kTicksPerSecond;
    int y = 0, m = 0, d = 0;
    civilFromDays(days, y, m, d);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d/%02d/%02d %02d:%02d:%02d", y, m, d, int(secondOfDay / 3600),
                  int(secondOfDay / 60 % 60), int(secondOfDay % 60));
    return buffer;
}

std::optional<std::int64_t> parseLocalTime(std::string_view text) {
    std::size_t at = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // Each step moves `at` for the next, so the order is the format. One-digit parts pass, and the
    // last test refuses trailing text.
    const bool read = digits(text, at, 4, y) && expect(text, at, "/-") && digits(text, at, 2, mo) &&
                      expect(text, at, "/-") && digits(text, at, 2, d) && expect(text, at, " T") &&
                      digits(text, at, 2, h) && expect(text, at, ":") && digits(text, at, 2, mi) &&
                      expect(text, at, ":") && digits(text, at, 2, s) && at == text.size();
    // The month is checked before daysInMonth uses it. 2023/02/29 is refused, 2024/02/29 passes.
    if (!read || y < 1 || mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo) || h > 23 || mi > 59 || s > 59)
        return std::nullopt;
    const std::int64_t seconds = (daysFromCivil(y, mo, d) * 86'400) + h * 3600 + mi * 60 + s;
    return kUnixEpochTicks + seconds * kTicksPerSecond;
}

}  // namespace bb
