/*
 * Walks the schedule day by day through two seasons, gathering who plays and who meets whom in
 * sets, whose sizes then show that nobody was left out.
 */
#include "worldcup/WorldCupSchedule.h"

#include "worldcup/Countries.h"

#include <gtest/gtest.h>
#include <set>

namespace wb::service {
namespace {

TEST(WorldCupSchedule, everyCountryPlaysDailyAndMeetsEveryOtherOnceASeason) {
    const WorldCupSchedule schedule(0, 2026);
    for (std::int64_t season : {0, 3}) {
        std::set<std::pair<std::size_t, std::size_t>> pairs;
        for (std::int64_t day = season * kDaysPerWorldCupSeason; day < (season + 1) * kDaysPerWorldCupSeason;
             ++day) {
            std::set<std::size_t> playing;
            std::int64_t lastKickOff = -1;
            for (int slot = 0; slot < kMatchesPerDay; ++slot) {
                const WorldCupMatch match = schedule.match(day, slot);
                // Kick-offs must rise strictly within a day; starting from -1 admits a first one
                // at time 0.
                EXPECT_GT(match.startsAt, lastKickOff);
                lastKickOff = match.startsAt;
                playing.insert(match.home);
                playing.insert(match.away);
                // Lower index first, so home and away swapped count as one pair; four countries
                // would make 4 * 3 / 2 = 6.
                pairs.insert({std::min(match.home, match.away), std::max(match.home, match.away)});
            }
            EXPECT_EQ(playing.size(), kCountryCount) << day;
        }
        EXPECT_EQ(pairs.size(), kCountryCount * (kCountryCount - 1) / 2);
    }
    EXPECT_EQ(WorldCupSchedule::timeText(1'798'156'800 + 10 * 3600 + 1800), "2026-12-25 10:30");
}

} // namespace
} // namespace wb::service
