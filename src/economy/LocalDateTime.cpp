/*
 * Keeps a date-time as one count of 100 ns ticks on the local wall clock plus the offset that
 * leads back to UTC. fromCivil lays the base that both the clock reading and the parser add their
 * ticks to, and toRoundTrip splits the count back into days and time of day by division. Only the
 * parser checks ranges. Differences first take the offset out of both sides, so they compare
 * instants rather than wall clocks.
 */
#include "economy/LocalDateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace wb {

namespace {

constexpr std::int64_t kTicksPerMinute = 60 * LocalDateTime::kTicksPerSecond;
constexpr std::int64_t kTicksPerDay = 24 * 60 * kTicksPerMinute;

/// Days from 0001-01-01 to the date (proleptic Gregorian).
std::int64_t daysFromCivil(int y, int m, int d) {
    using namespace std::chrono;
    constexpr sys_days kEpoch = year{1} / January / 1;
    return (sys_days{year{y} / m / d} - kEpoch).count();
}

bool validDate(int y, int m, int d) {
    using namespace std::chrono;
    // The year bounds keep the date within the four digits of the text form; ok() then refuses
    // days the month lacks, such as 30 February.
    return y >= 1 && y <= 9999 &&
           year_month_day{year{y}, month(static_cast<unsigned>(m)), day(static_cast<unsigned>(d))}.ok();
}

/// Reads exactly `count` digits at `pos` and moves past them.
bool digits(std::string_view s, std::size_t& pos, std::size_t count, int& out) {
    // Checking the length first keeps every index below inside the text. On failure pos stays
    // where it was, but out may already hold part of a number.
    if (pos + count > s.size()) return false;
    out = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = s[pos + i];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    pos += count;
    return true;
}

bool expect(std::string_view s, std::size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

} // namespace

LocalDateTime LocalDateTime::now() {
    using namespace std::chrono;
    const auto since = system_clock::now().time_since_epoch();
    const std::time_t seconds = duration_cast<std::chrono::seconds>(since).count();
    std::tm local{};
    localtime_r(&seconds, &local);
    // The system clock counts from 1970-01-01 UTC, so the base is that date and the elapsed ticks
    // are added to it. Adding the offset turns UTC into wall time: 60 minutes east puts the count
    // 36,000,000,000 ticks ahead.
    LocalDateTime t = fromCivil(1970, 1, 1, 0, 0, 0, static_cast<int>(local.tm_gmtoff / 60));
    const std::int64_t utcTicks =
        duration_cast<duration<std::int64_t, std::ratio<1, kTicksPerSecond>>>(since).count();
    t.localTicks_ += utcTicks + t.offsetMinutes_ * kTicksPerMinute;
    return t;
}

LocalDateTime LocalDateTime::fromCivil(int year, int month, int day, int hour, int minute, int second,
                                       int offsetMinutes) {
    LocalDateTime t;
    // Nothing is checked here, so callers must pass a real date and time; the parser does so
    // before it calls.
    t.localTicks_ = daysFromCivil(year, month, day) * kTicksPerDay +
                    ((hour * 60 + minute) * 60 + second) * kTicksPerSecond;
    t.offsetMinutes_ = offsetMinutes;
    t.utc_ = false;
    return t;
}

std::optional<LocalDateTime> LocalDateTime::parseRoundTrip(std::string_view s) {
    std::size_t p = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    if (!digits(s, p, 4, y) || !expect(s, p, '-') || !digits(s, p, 2, mo) || !expect(s, p, '-') ||
        !digits(s, p, 2, d) || !expect(s, p, 'T') || !digits(s, p, 2, h) || !expect(s, p, ':') ||
        !digits(s, p, 2, mi) || !expect(s, p, ':') || !digits(s, p, 2, sec))
        return std::nullopt;
    // Hour 24 and a leap second written as 60 are refused too.
    if (!validDate(y, mo, d) || h > 23 || mi > 59 || sec > 59) return std::nullopt;
    std::int64_t fraction = 0; // ticks
    if (p < s.size() && s[p] == '.') {
        ++p;
        int count = 0;
        // Seven digits make whole ticks, and further ones are read but dropped. Shorter fractions
        // are padded below: ".5" gives 5, then 5,000,000 ticks, which is half a second.
        for (; p < s.size() && s[p] >= '0' && s[p] <= '9'; ++p, ++count)
            if (count < 7) fraction = fraction * 10 + (s[p] - '0');
        if (count == 0) return std::nullopt;
        for (; count < 7; ++count)
            fraction *= 10;
    }
    LocalDateTime t = fromCivil(y, mo, d, h, mi, sec);
    t.localTicks_ += fraction;
    // The offset stays 0 and utc_ false, so such a value is written back with "+00:00", not "Z".
    if (p == s.size()) return t; // no zone written: taken as it stands
    if (s[p] == 'Z' && p + 1 == s.size()) {
        t.utc_ = true;
        return t;
    }
    if (s[p] != '+' && s[p] != '-') return std::nullopt;
    const int sign = s[p] == '-' ? -1 : 1;
    ++p;
    int oh = 0, om = 0;
    if (!digits(s, p, 2, oh) || !expect(s, p, ':') || !digits(s, p, 2, om) || p != s.size() || oh > 14 ||
        om > 59)
        return std::nullopt;
    // The sign covers hours and minutes together: "-05:30" becomes -330.
    t.offsetMinutes_ = sign * (oh * 60 + om);
    return t;
}

std::string LocalDateTime::toRoundTrip() const {
    using namespace std::chrono;
    constexpr sys_days kEpoch = year{1} / January / 1;
    const std::int64_t days = localTicks_ / kTicksPerDay;
    const std::int64_t inDay = localTicks_ % kTicksPerDay;
    const year_month_day date{kEpoch + std::chrono::days{days}};
    const std::int64_t secondsInDay = inDay / kTicksPerSecond;
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%07lld", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(secondsInDay / 3600), static_cast<int>(secondsInDay / 60 % 60),
                  static_cast<int>(secondsInDay % 60), static_cast<long long>(inDay % kTicksPerSecond));
    std::string out = text;
    if (utc_) return out + "Z";
    // Splitting the absolute value keeps the minus out of both parts and saves it when the hours
    // are 0: -30 prints as "-00:30".
    const int offset = offsetMinutes_ < 0 ? -offsetMinutes_ : offsetMinutes_;
    std::snprintf(text, sizeof text, "%c%02d:%02d", offsetMinutes_ < 0 ? '-' : '+', offset / 60, offset % 60);
    return out + text;
}

LocalDateTime LocalDateTime::plusSeconds(double seconds) const {
    LocalDateTime t = *this;
    t.localTicks_ += static_cast<std::int64_t>(std::llround(seconds * kTicksPerSecond));
    return t;
}

double LocalDateTime::secondsSince(const LocalDateTime& earlier) const {
    // Subtracting as integers first keeps single ticks; present-day counts are too large for a
    // double to hold each one exactly.
    return static_cast<double>(utcTicks() - earlier.utcTicks()) / kTicksPerSecond;
}

std::int64_t LocalDateTime::utcTicks() const {
    return localTicks_ - offsetMinutes_ * kTicksPerMinute;
}

} // namespace wb
