/*
 * Converts between tick counts and calendar fields by way of a day number counted from 1970-01-01.
 * ToCivil splits the ticks into whole days and a rest within the day; FromCivil puts the two back
 * together. Both work in local time, so the UTC offset is only carried along.
 */
#include "engine/DateTime.h"

namespace engine {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's algorithms).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years run from March here, so a leap day comes last: 2024-02-29 counts in year 2023, and 1
    // March has doy 0.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down: -1 gives
    // era -1 and yoe 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t yy = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

// 719162, the days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kEpochDays = DateTime::kUnixEpochTicks / DateTime::kTicksPerDay;

}  // namespace

DateTime::Civil DateTime::ToCivil() const {
    std::int64_t days = ticks / kTicksPerDay;
    std::int64_t rest = ticks % kTicksPerDay;
    Civil c{};
    CivilFromDays(days - kEpochDays, c.year, c.month, c.day);
    std::int64_t secs = rest / kTicksPerSecond;
    c.fraction = rest % kTicksPerSecond;
    c.hour = static_cast<int>(secs / 3600);
    c.minute = static_cast<int>(secs / 60 % 60);
    c.second = static_cast<int>(secs % 60);
    return c;
}

DateTime DateTime::FromCivil(const Civil& c, int offsetMinutes) {
    std::int64_t days = DaysFromCivil(c.year, static_cast<unsigned>(c.month), static_cast<unsigned>(c.day)) + kEpochDays;
    // A plain sum, so a second of 75 runs on into the next minute.
    std::int64_t t = days * kTicksPerDay + (static_cast<std::int64_t>(c.hour) * 3600 + c.minute * 60 + c.second) * kTicksPerSecond +
                     c.fraction;
    return {t, offsetMinutes};
}

}  // namespace engine
