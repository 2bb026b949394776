// The sums over a run of headless matches, on a small hand-made run.
#include "app/MatchSummary.h"

#include "app/MatchReport.h"

#include <gtest/gtest.h>

using namespace wb;

namespace {

// Builds three match results by hand and checks the totals, medians and shares that
// MatchSummary::of draws from them, so each expected number can be worked out on paper. Two tests
// share the run from smallRun, so changing a value there can move expectations in both. The other
// tests feed MatchSummary::median and MatchReport::clock directly, and the rounded figures are
// also looked up in the summary text.
GoalRecord goal(double t, TeamSide scorer, const char* lastHit, int lastFigure = -1, double since = 0) {
    GoalRecord g;
    g.time = t;
    g.scorer = scorer;
    g.lastHitSide = lastHit;
    g.lastFigure = lastFigure;
    g.sinceLastFigureTouch = since;
    return g;
}

/// Three matches: a Blue win, a Red win and one stopped by the limit, of different lengths in frames.
std::vector<MatchResult> smallRun() {
    MatchResult blueWin;
    blueWin.finished = true;
    blueWin.winner = TeamSide::Blue;
    blueWin.length = 100;
    blueWin.frames = 6000;
    // The goal at 40 s has Blue as the last side to hit the ball but figure 3, one of Red's, as
    // the last to touch it, so side and figure must be counted separately. The goal at 30 s keeps
    // the defaults: no figure (-1) and no time since a touch.
    blueWin.goals = {goal(10, TeamSide::Blue, "blue", 1, 0.5), goal(20, TeamSide::Red, "blue", 0, 2),
                     goal(30, TeamSide::Blue, ""), goal(40, TeamSide::Blue, "blue", 3, 1)};
    blueWin.falls = {std::vector<FallRecord>{{3, 0.5}, {50, 3}}, {}, {{70, 1}}, {}};
    blueWin.presses = {40, 50};
    blueWin.goalSequenceTime = 15;
    blueWin.kickOffTime = 5;
    blueWin.outs = 2;
    blueWin.uprightFraction = {1, 0.5, 1, 1};
    blueWin.maxBallSpeed = 9;

    MatchResult redWin;
    redWin.finished = true;
    redWin.winner = TeamSide::Red;
    redWin.length = 300;
    redWin.frames = 18000;
    redWin.goals = {goal(5, TeamSide::Red, "red", 2, 4), goal(6, TeamSide::Red, "red", 3, 0.1),
                    goal(200, TeamSide::Red, "blue", 1, 3)};
    redWin.falls = {std::vector<FallRecord>{{9, 2}}, {}, {}, {}};
    redWin.presses = {100, 110};
    redWin.outSequenceTime = 30;
    redWin.outs = 1;
    redWin.uprightFraction = {0, 1, 1, 0.5};
    redWin.maxBallSpeed = 12;
    redWin.bodiesOutside = 1;

    MatchResult unfinished;
    unfinished.finished = false; // its length must not enter the medians, its frames do enter upright
    // A winner is set although the match was stopped, so blueWins stays 1 only if unfinished
    // matches are left out of the wins.
    unfinished.winner = TeamSide::Blue;
    unfinished.length = 900;
    // The other two matches have 60 frames a second; 6000 frames over 900 s breaks that ratio,
    // which tells weighting by frames from weighting by length.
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
    // (100 + 300) / 2; with the 900 s match counted, the median would be 300.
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
    // One body outside in the Red win plus two physics resets in the unfinished match: faults are
    // summed, while matchesWithFaults counts a match once.
    EXPECT_EQ(s.faults, 3);
    EXPECT_EQ(s.matchesWithFaults, 2);

    // An empty run has no frames or lengths to divide by, and zeros are expected rather than NaN.
    const MatchSummary none = MatchSummary::of({});
    EXPECT_EQ(none.matches, 0);
    EXPECT_DOUBLE_EQ(none.medianLength, 0);
    EXPECT_DOUBLE_EQ(none.uprightFraction[0], 0);
    EXPECT_DOUBLE_EQ(MatchSummary::percent(1, 0), 0);
    EXPECT_DOUBLE_EQ(MatchSummary::percent(1, 8), 12.5);
}

TEST(MatchSummary, GapsBetweenGoalsLastFiguresFallsPressesAndStoppedPlayOfARun) {
    const MatchSummary s = MatchSummary::of(smallRun());
    // The last figure: Blue's striker for Blue, Blue's keeper for Red, none, Red's striker for Blue; Red's
    // keeper and striker for Red, Blue's striker for Red.
    EXPECT_EQ(s.goalsLastFigureScorer, 3);
    EXPECT_EQ(s.goalsLastFigureConceder, 3);
    EXPECT_EQ(s.goalsNoFigure, 1);
    // The goal without a figure is left out: its 0 would make seven values with a median of 1.
    EXPECT_DOUBLE_EQ(s.medianSinceLastFigureTouch, 1.5) << "of 0.5, 2, 1, 4, 0.1, 3";
    // Gaps 10, 10, 10, 10 and 5, 1, 194: one of seven longer than 90 s.
    EXPECT_EQ(s.goalGaps, 7);
    EXPECT_EQ(s.goalGapsOverLong, 1);
    EXPECT_DOUBLE_EQ(s.medianGoalGap, 10);
    EXPECT_DOUBLE_EQ(s.maxGoalGap, 194);
    // 1300 s of play, the unfinished match's too: 21.67 minutes.
    EXPECT_DOUBLE_EQ(s.playTime, 1300);
    EXPECT_DOUBLE_EQ(s.goalSequenceShare, 15.0 / 1300);
    EXPECT_DOUBLE_EQ(s.outSequenceShare, 30.0 / 1300);
    EXPECT_DOUBLE_EQ(s.kickOffShare, 5.0 / 1300);
    EXPECT_EQ(s.falls, (std::array<int, 4>{3, 0, 1, 0}));
    EXPECT_DOUBLE_EQ(s.fallsPerMinute[0], 3 / (1300.0 / 60));
    // Falls are pooled over the matches: 0.5 and 3 s from the first, 2 s from the second.
    EXPECT_DOUBLE_EQ(s.medianFall[0], 2);
    EXPECT_DOUBLE_EQ(s.quickGetUpShare[0], 2.0 / 3) << "2 s is still quick, 3 s is not";
    EXPECT_DOUBLE_EQ(s.quickGetUpShare[1], 0) << "no falls";
    EXPECT_DOUBLE_EQ(s.medianFall[2], 1);
    EXPECT_EQ(s.presses, (std::array<int, 2>{140, 160}));
    EXPECT_DOUBLE_EQ(s.pressesPerMinute[1], 160 / (1300.0 / 60));

    const std::string text = MatchReport::summaryText(MatchRunOptions{}, s);
    EXPECT_NE(text.find("last figure touch before a goal: scorer 3 (43%), conceder 3, none 1"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("over 1:30.0: 1 of 7 (14.3%)"), std::string::npos) << text;
}

// Rounding to tenths has to come before minutes are split off, or 59.96 would read 0:60.0. The
// half in 754.25 goes up to 34.3, and a negative time shows as zero.
TEST(MatchReport, ClockShowsMinutesSecondsAndTenths) {
    struct Case {
        double seconds;
        const char* text;
    } cases[] = {{0, "0:00.0"}, {9.64, "0:09.6"}, {59.96, "1:00.0"}, {754.25, "12:34.3"}, {-3, "0:00.0"}};
    for (const Case& c : cases)
        EXPECT_EQ(MatchReport::clock(c.seconds), c.text) << c.seconds;
}
