#pragma once
// Seasons follow one another every `seasonDays` days from the first day of the database (midnight UTC);
// season 1 starts there.
// Depends on the standard library only.

#include <cstdint>

namespace wb::service {

inline constexpr std::int64_t kSecondsPerDay = 86400;

struct Season {
    std::int64_t number;   // 1, 2, …
    std::int64_t startsAt; // Unix seconds
    std::int64_t endsAt;
    /// Whole days left after the current one: 0 on a season's last day.
    std::int64_t daysLeft(std::int64_t now) const;
};

/// The season running at `now` (season 1 for a time before the anchor).
Season seasonAt(std::int64_t anchor, int seasonDays, std::int64_t now);

/// Midnight UTC at or before `time`.
std::int64_t dayStart(std::int64_t time);

} // namespace wb::service
