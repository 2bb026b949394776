#include "worldcup/WorldCupSchedule.h"

#include "SeededBits.h"
#include "game/Season.h"
#include "worldcup/Countries.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <numeric>

namespace wb::service {
namespace {

constexpr std::int64_t kFirstKickOff = 10 * 3600;
constexpr std::int64_t kBetweenMatches = 1800;
constexpr std::size_t kRotating = kCountryCount - 1; // one country stays put while the others turn

// Goals of a decided match: mostly low scores, as in a real league.
int goalsFrom(std::uint64_t bits) {
    constexpr std::array<int, 5> kUpTo = {30, 60, 80, 92, 100}; // cumulative per cent for 0 … 4 goals
    const int roll = static_cast<int>(bits % 100);
    return static_cast<int>(
        std::find_if(kUpTo.begin(), kUpTo.end(), [&](int limit) { return roll < limit; }) - kUpTo.begin());
}

} // namespace

std::int64_t WorldCupSchedule::dayOf(std::int64_t time) const {
    return (dayStart(time) - firstDay_) / kSecondsPerDay;
}

std::size_t WorldCupSchedule::seasonOrder(std::int64_t season, std::size_t position) const {
    // a seeded Fisher–Yates shuffle of the countries for this season
    std::array<std::size_t, kCountryCount> order{};
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::uint64_t state =
        seededBits(static_cast<std::uint64_t>(seed_) ^ seededBits(static_cast<std::uint64_t>(season)));
    for (std::size_t i = kCountryCount - 1; i > 0; --i) {
        state = seededBits(state);
        std::swap(order[i], order[state % (i + 1)]);
    }
    return order[position];
}

WorldCupMatch WorldCupSchedule::match(std::int64_t day, int slot) const {
    const std::int64_t season = day >= 0 ? day / kDaysPerWorldCupSeason : 0;
    const auto round = static_cast<std::size_t>(((day % kDaysPerWorldCupSeason) + kDaysPerWorldCupSeason) %
                                                kDaysPerWorldCupSeason);
    // the circle method: position 47 stays, 0 … 46 turn one step a day
    const auto s = static_cast<std::size_t>(slot);
    std::size_t a = kRotating;
    std::size_t b = round;
    if (s > 0) {
        a = (round + s) % kRotating;
        b = (round + kRotating - s) % kRotating;
    }
    if ((round + s) % 2 == 1) std::swap(a, b); // home and away take turns
    const std::int64_t startsAt = firstDay_ + day * kSecondsPerDay + kFirstKickOff + slot * kBetweenMatches;
    return {day, slot, seasonOrder(season, a), seasonOrder(season, b), startsAt};
}

WorldCupMatch WorldCupSchedule::matchOf(std::size_t country, std::int64_t day) const {
    for (int slot = 0; slot < kMatchesPerDay; ++slot) {
        const WorldCupMatch candidate = match(day, slot);
        if (candidate.home == country || candidate.away == country) return candidate;
    }
    return match(day, 0); // every country plays every day, so this is never reached
}

std::pair<int, int> WorldCupSchedule::decidedGoals(std::int64_t day, int slot) const {
    const std::uint64_t bits =
        seededBits(static_cast<std::uint64_t>(seed_) ^
                   seededBits(static_cast<std::uint64_t>(day) * 64 + static_cast<std::uint64_t>(slot)));
    return {goalsFrom(bits), goalsFrom(seededBits(bits))};
}

std::string WorldCupSchedule::timeText(std::int64_t time) {
    const auto seconds = static_cast<std::time_t>(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &utc);
    return text;
}

} // namespace wb::service
