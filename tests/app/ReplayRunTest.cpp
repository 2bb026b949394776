// The headless runner with the replays toggle on: every goal but the deciding one shows again, and the
// matches themselves (results, goal times, frames, every measure) are those of the same seed without it;
// only the replays' own count and real time are added, and without --replays nothing of them is printed.
#include "app/CupRunner.h"
#include "app/MatchReport.h"
#include "app/MatchRunner.h"
#include "app/MatchSummary.h"
#include "content/LoadedAssets.h"

#include <gtest/gtest.h>

using namespace wb;

namespace {

TEST(ReplayRun, ReplaysChangeNothingOfTheMatchesAndOnlyAddTheirOwnTime) {
    MatchRunOptions off;
    off.mode = MatchMode::CpuVsCpu;
    off.matches = 2;
    off.seed = 12;
    off.maxMinutes = 4;
    off.jobs = 2;
    MatchRunOptions on = off;
    on.replays = true;
    const std::vector<MatchResult> plain = MatchRunner(off, test::loadedAssets()).run();
    const std::vector<MatchResult> replayed = MatchRunner(on, test::loadedAssets()).run();
    ASSERT_EQ(plain.size(), replayed.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        SCOPED_TRACE("match " + std::to_string(i));
        EXPECT_EQ(plain[i].replays, 0);
        MatchResult same = replayed[i];
        ASSERT_FALSE(same.goals.empty());
        // One replay a goal, the deciding goal's excepted; each the full 4 s at half speed.
        const int expected = static_cast<int>(same.goals.size()) - (same.finished ? 1 : 0);
        EXPECT_EQ(same.replays, expected);
        EXPECT_NEAR(same.replaySeconds, expected * 199 / 50.0 / 0.5, 0.02 * expected);
        same.replays = 0;
        same.replaySeconds = 0;
        EXPECT_TRUE(same == plain[i]) << "the same match, goal for goal and frame for frame";
    }
    const std::string text =
        MatchReport::matchText(plain[0]) + MatchReport::summaryText(off, MatchSummary::of(plain));
    const std::string json = MatchReport::json(off, plain, MatchSummary::of(plain));
    EXPECT_EQ(text.find("replays"), std::string::npos);
    EXPECT_EQ(json.find("replays"), std::string::npos);
    EXPECT_NE(MatchReport::json(on, replayed, MatchSummary::of(replayed)).find("\"replays\""),
              std::string::npos);
    EXPECT_NE(MatchReport::summaryText(on, MatchSummary::of(replayed)).find("  replays "), std::string::npos);
}

TEST(ReplayRun, ACupPlaysTheSameWithItsGoalsReplayed) {
    MatchRunOptions off;
    off.cupTier = 1;
    off.seed = 12;
    off.maxMinutes = 2;
    MatchRunOptions on = off;
    on.replays = true;
    const CupResult plain = CupRunner(off, test::loadedAssets()).playCup(0);
    const CupResult replayed = CupRunner(on, test::loadedAssets()).playCup(0);
    EXPECT_EQ(plain.replays, 0);
    EXPECT_GT(replayed.replays, 0);
    EXPECT_EQ(CupRunner::text(replayed), CupRunner::text(plain));
    EXPECT_EQ(CupRunner::json(off, {plain}).find("replays"), std::string::npos);
}

} // namespace
