#pragma once
// A date and time on the device's local clock, to the tenth of a microsecond, with the offset from UTC it was
// read in: the daily reward calendar's clock and its stored claim time. The stored text is the round-trip
// form "2026-12-23T00:49:21.0000000+01:00" (seven fraction digits, then the offset, or "Z" for UTC), so a
// claim written by one launch reads back exactly in the next. Differences are taken between the instants, so
// a change of the device's time zone between two launches does not move a claim.
//
// Only now() reads the device clock; everything else is arithmetic. Depends on the standard library only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wb {

class LocalDateTime {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000; // one tick is 100 ns

    /// The smallest date-time: 0001-01-01T00:00:00, UTC.
    LocalDateTime() = default;
    /// The device's local time now.
    static LocalDateTime now();
    /// A date and time of the proleptic Gregorian calendar at that offset from UTC (minutes, east positive).
    static LocalDateTime fromCivil(int year, int month, int day, int hour, int minute, int second,
                                   int offsetMinutes = 0);
    /// The round-trip text back into a date-time; nothing when the text is not in that form.
    static std::optional<LocalDateTime> parseRoundTrip(std::string_view text);

    std::string toRoundTrip() const;
    LocalDateTime plusSeconds(double seconds) const;
    /// Seconds from `earlier` to this (negative when this comes first).
    double secondsSince(const LocalDateTime& earlier) const;
    bool operator==(const LocalDateTime&) const = default;

private:
    std::int64_t localTicks_ = 0; // ticks since 0001-01-01T00:00 on the local wall clock
    int offsetMinutes_ = 0;       // local minus UTC
    bool utc_ = true;             // written with "Z" rather than an offset

    std::int64_t utcTicks() const;
};

} // namespace wb
