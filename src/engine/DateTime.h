#pragma once
#include <cstdint>

namespace engine {

/// A local calendar date and time of day in 100-nanosecond ticks since 0001-01-01 00:00,
/// with the UTC offset of the zone it was read in.
struct DateTime {
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

    std::int64_t ticks = 0;    // local time
    int offsetMinutes = 0;     // local minus UTC

    std::int64_t utcTicks() const { return ticks - offsetMinutes * kTicksPerMinute; }
    DateTime AddTicks(std::int64_t t) const { return {ticks + t, offsetMinutes}; }
    DateTime AddMinutes(double m) const { return AddTicks(static_cast<std::int64_t>(m * kTicksPerMinute)); }
    DateTime AddSeconds(double s) const { return AddTicks(static_cast<std::int64_t>(s * kTicksPerSecond)); }
    /// Elapsed ticks from `earlier` to this moment.
    std::int64_t TicksSince(const DateTime& earlier) const { return utcTicks() - earlier.utcTicks(); }
    bool operator==(const DateTime& o) const = default;

    struct Civil {
        int year, month, day, hour, minute, second;
        std::int64_t fraction;  // ticks within the second, 0 to 9,999,999
    };
    Civil ToCivil() const;
    static DateTime FromCivil(const Civil& c, int offsetMinutes);
    /// Ticks since 0001-01-01 of a Unix time in 100-ns units.
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000LL;
};

}  // namespace engine
