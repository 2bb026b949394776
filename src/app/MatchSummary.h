#pragma once
// The sums over a run of headless matches: wins per side, match lengths, the gaps between goals, goals
// against outs, who touched the ball last before the goals (anything, and the last figure), how much the
// figures stood and how often they fell, the presses per side, the time play stood still in sequences, the
// fastest ball and the physics faults.

#include "app/MatchResult.h"

#include <array>
#include <vector>

namespace wb {

struct MatchSummary {
    static constexpr double kLongGoalGap = 90; // s: a gap between goals longer than this drags
    static constexpr double kQuickGetUp = 2;   // s: a fall shorter than this is a stumble, not a lie-down

    int matches = 0;
    int finished = 0;
    int blueWins = 0;
    int redWins = 0;
    double medianLength = 0; // s of game time, over finished matches (0 when none finished)
    double maxLength = 0;    // s, over finished matches
    int goals = 0;
    int blueGoals = 0;
    int redGoals = 0;
    int outs = 0;
    int goalsLastTouchedByScorer = 0;   // the scoring side touched the ball last
    int goalsLastTouchedByConceder = 0; // the conceding side did: an own goal, or a deflection
    int goalsUntouched = 0;             // no player touched it since the kick-off
    int goalsLastFigureScorer = 0;      // the last figure to touch the ball was the scorer's
    int goalsLastFigureConceder = 0;
    int goalsNoFigure = 0;
    double medianSinceLastFigureTouch = 0; // s from the last figure touch to the goal, over goals with one
    // Gaps between goals: from a match's start, or the goal before, to each goal (s of game time).
    int goalGaps = 0;
    int goalGapsOverLong = 0; // longer than kLongGoalGap
    double medianGoalGap = 0;
    double maxGoalGap = 0;
    double playTime = 0; // s of game time of all matches
    // Shares of playTime, 0..1.
    double goalSequenceShare = 0;
    double outSequenceShare = 0;
    double kickOffShare = 0;
    // Per figure (MatchResult::kFigures): falls past 45°, falls per minute of play, the median length of a
    // fall (s) and the share of falls over within kQuickGetUp.
    std::array<int, 4> falls{};
    std::array<double, 4> fallsPerMinute{};
    std::array<double, 4> medianFall{};
    std::array<double, 4> quickGetUpShare{};
    std::array<int, 2> presses{}; // Blue, Red
    std::array<double, 2> pressesPerMinute{};
    std::array<double, 4>
        uprightFraction{};   // per figure (MatchResult::kFigures), over all frames of all matches
    double maxBallSpeed = 0; // m/s
    int faults = 0;
    int matchesWithFaults = 0;
    int replays = 0;          // goal replays shown, all matches
    double replaySeconds = 0; // s of real time they showed for

    static MatchSummary of(const std::vector<MatchResult>& results);
    /// The middle value (the mean of the middle two for an even count); 0 for none.
    static double median(std::vector<double> values);
    /// Share of `part` in `whole` in percent; 0 when whole is 0.
    static double percent(int part, int whole);

    bool operator==(const MatchSummary&) const = default;
};

} // namespace wb
