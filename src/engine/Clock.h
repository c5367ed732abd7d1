#pragma once
#include <cstdint>

#include "engine/DateTime.h"

namespace engine {

/// The device clock: the local date and time, and the zone's offset at any moment.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;
    /// The local zone's offset from UTC, in minutes, at the given UTC moment.
    virtual int OffsetMinutesAt(std::int64_t utcTicks) const = 0;
    /// The local time of a UTC moment.
    DateTime ToLocal(std::int64_t utcTicks) const {
        int off = OffsetMinutesAt(utcTicks);
        return {utcTicks + off * DateTime::kTicksPerMinute, off};
    }
};

/// The real clock of the machine and its time zone.
class SystemClock final : public Clock {
public:
    DateTime Now() const override;
    int OffsetMinutesAt(std::int64_t utcTicks) const override;
};

/// A clock that stands where it is told: tests set it, and seeded headless runs advance it
/// with game time so that they repeat exactly. Its zone has one fixed offset.
class ManualClock final : public Clock {
public:
    explicit ManualClock(DateTime start = DateTime::FromCivil({2026, 1, 1, 12, 0, 0, 0}, 0)) : now_(start) {}
    DateTime Now() const override { return now_; }
    int OffsetMinutesAt(std::int64_t) const override { return now_.offsetMinutes; }
    void Set(DateTime t) { now_ = t; }
    void Advance(std::int64_t ticks) { now_.ticks += ticks; }

private:
    DateTime now_;
};

}  // namespace engine
