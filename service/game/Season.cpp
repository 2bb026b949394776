/*
 * Computes day and season boundaries in Unix seconds by whole-number division.
 */
#include "game/Season.h"

#include <algorithm>

namespace wb::service {

std::int64_t dayStart(std::int64_t time) {
    std::int64_t day = time / kSecondsPerDay;
    // Division rounds toward zero, so -1 would give day 0 instead of -1.
    if (time < 0 && time % kSecondsPerDay != 0) --day;
    return day * kSecondsPerDay;
}

Season seasonAt(std::int64_t anchor, int seasonDays, std::int64_t now) {
    const std::int64_t length = static_cast<std::int64_t>(seasonDays) * kSecondsPerDay;
    const std::int64_t index = std::max<std::int64_t>(0, (now - anchor) / length);
    const std::int64_t start = anchor + index * length;
    return {index + 1, start, start + length};
}

std::int64_t Season::daysLeft(std::int64_t now) const {
    // The 1 makes exactly 86400 seconds left count as 0 days, and 86401 as 1.
    return std::max<std::int64_t>(0, (endsAt - now - 1) / kSecondsPerDay);
}

} // namespace wb::service
