// The sums over a run of headless matches, on a small hand-made run.
#include "app/MatchSummary.h"

#include "app/MatchReport.h"

#include <gtest/gtest.h>

using namespace wb;

namespace {

GoalRecord goal(double t, TeamSide scorer, const char* lastHit) {
    GoalRecord g;
    g.time = t;
    g.scorer = scorer;
    g.lastHitSide = lastHit;
    return g;
}

/// Three matches: a Blue win, a Red win and one stopped by the limit, of different lengths in frames.
std::vector<MatchResult> smallRun() {
    MatchResult blueWin;
    blueWin.finished = true;
    blueWin.winner = TeamSide::Blue;
    blueWin.length = 100;
    blueWin.frames = 6000;
    blueWin.goals = {goal(10, TeamSide::Blue, "blue"), goal(20, TeamSide::Red, "blue"),
                     goal(30, TeamSide::Blue, ""), goal(40, TeamSide::Blue, "blue")};
    blueWin.outs = 2;
    blueWin.uprightFraction = {1, 0.5, 1, 1};
    blueWin.maxBallSpeed = 9;

    MatchResult redWin;
    redWin.finished = true;
    redWin.winner = TeamSide::Red;
    redWin.length = 300;
    redWin.frames = 18000;
    redWin.goals = {goal(5, TeamSide::Red, "red"), goal(6, TeamSide::Red, "red"),
                    goal(7, TeamSide::Red, "blue")};
    redWin.outs = 1;
    redWin.uprightFraction = {0, 1, 1, 0.5};
    redWin.maxBallSpeed = 12;
    redWin.bodiesOutside = 1;

    MatchResult unfinished;
    unfinished.finished = false; // its length must not enter the medians, its frames do enter upright
    unfinished.winner = TeamSide::Blue;
    unfinished.length = 900;
    unfinished.frames = 6000;
    unfinished.uprightFraction = {1, 1, 1, 1};
    unfinished.physicsResets = 2;
    return {blueWin, redWin, unfinished};
}

} // namespace

TEST(MatchSummary, MedianOfOddAndEvenCountsInAnyOrder) {
    struct Case {
        std::vector<double> values;
        double median;
    } cases[] = {
        {{}, 0}, {{7}, 7}, {{3, 1, 2}, 2}, {{4, 1, 3, 2}, 2.5}, {{10, 10, 1}, 10}, {{5, 1}, 3},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(MatchSummary::median(c.values), c.median) << c.values.size() << " values";
}

TEST(MatchSummary, SumsWinsGoalsTouchesUprightAndFaultsOfARun) {
    const MatchSummary s = MatchSummary::of(smallRun());
    EXPECT_EQ(s.matches, 3);
    EXPECT_EQ(s.finished, 2);
    EXPECT_EQ(s.blueWins, 1);
    EXPECT_EQ(s.redWins, 1);
    EXPECT_DOUBLE_EQ(s.medianLength, 200) << "finished matches only";
    EXPECT_DOUBLE_EQ(s.maxLength, 300);
    EXPECT_EQ(s.goals, 7);
    EXPECT_EQ(s.blueGoals, 3);
    EXPECT_EQ(s.redGoals, 4);
    EXPECT_EQ(s.outs, 3);
    EXPECT_EQ(s.goalsLastTouchedByScorer, 4);
    EXPECT_EQ(s.goalsLastTouchedByConceder, 2);
    EXPECT_EQ(s.goalsUntouched, 1);
    // Frame-weighted over 30000 frames: keeper (6000 + 0 + 6000) / 30000, striker (3000 + 18000 + 6000) / ….
    EXPECT_DOUBLE_EQ(s.uprightFraction[0], 0.4);
    EXPECT_DOUBLE_EQ(s.uprightFraction[1], 0.9);
    EXPECT_DOUBLE_EQ(s.uprightFraction[2], 1.0);
    EXPECT_DOUBLE_EQ(s.uprightFraction[3], 0.7);
    EXPECT_DOUBLE_EQ(s.maxBallSpeed, 12);
    EXPECT_EQ(s.faults, 3);
    EXPECT_EQ(s.matchesWithFaults, 2);

    const MatchSummary none = MatchSummary::of({});
    EXPECT_EQ(none.matches, 0);
    EXPECT_DOUBLE_EQ(none.medianLength, 0);
    EXPECT_DOUBLE_EQ(none.uprightFraction[0], 0);
    EXPECT_DOUBLE_EQ(MatchSummary::percent(1, 0), 0);
    EXPECT_DOUBLE_EQ(MatchSummary::percent(1, 8), 12.5);
}

TEST(MatchReport, ClockShowsMinutesSecondsAndTenths) {
    struct Case {
        double seconds;
        const char* text;
    } cases[] = {{0, "0:00.0"}, {9.64, "0:09.6"}, {59.96, "1:00.0"}, {754.25, "12:34.3"}, {-3, "0:00.0"}};
    for (const Case& c : cases)
        EXPECT_EQ(MatchReport::clock(c.seconds), c.text) << c.seconds;
}
