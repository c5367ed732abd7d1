/*
 * Reads the system time as UTC ticks of 100 ns and shifts it by the zone offset in force at that
 * moment.
 */
#include "engine/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {

int SystemClock::OffsetMinutesAt(std::int64_t utcTicks) const {
    std::time_t t = static_cast<std::time_t>((utcTicks - DateTime::kUnixEpochTicks) / DateTime::kTicksPerSecond);
    std::tm local{};
    // When the conversion fails, the moment is treated as UTC.
    if (!localtime_r(&t, &local)) return 0;
    return static_cast<int>(local.tm_gmtoff / 60);
}

DateTime SystemClock::Now() const {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    std::int64_t utc = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100 + DateTime::kUnixEpochTicks;
    return ToLocal(utc);
}

}  // namespace engine
