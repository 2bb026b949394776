#pragma once
// The World Cup's calendar: a league of 48 countries where every country plays once a day. A season is 47
// days, one round of a round robin each (every pair meets once), with the order of the rounds drawn anew
// each season from the seed. A day's 24 matches start every half hour from 10:00 UTC.
// Depends on the standard library only.

#include <cstdint>
#include <string>

namespace wb::service {

inline constexpr int kMatchesPerDay = 24;
inline constexpr int kDaysPerWorldCupSeason = 47;

struct WorldCupMatch {
    std::int64_t day; // counted from the league's first day
    int slot;         // 0 … 23, the match's place in the day
    std::size_t home; // indexes into countries()
    std::size_t away;
    std::int64_t startsAt; // Unix seconds
};

class WorldCupSchedule {
public:
    /// `firstDay` is midnight UTC of the league's first day.
    WorldCupSchedule(std::int64_t firstDay, std::int64_t seed) : firstDay_(firstDay), seed_(seed) {}

    std::int64_t dayOf(std::int64_t time) const;
    WorldCupMatch match(std::int64_t day, int slot) const;
    /// The match of `country` on `day`.
    WorldCupMatch matchOf(std::size_t country, std::int64_t day) const;
    /// The goals of a match nobody reported, the same for every run with the same seed.
    std::pair<int, int> decidedGoals(std::int64_t day, int slot) const;

    /// "2026-12-25 10:30", UTC.
    static std::string timeText(std::int64_t time);

private:
    std::size_t seasonOrder(std::int64_t season, std::size_t position) const;

    std::int64_t firstDay_;
    std::int64_t seed_;
};

} // namespace wb::service
