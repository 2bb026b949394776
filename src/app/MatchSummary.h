#pragma once
// The sums over a run of headless matches: wins per side, match lengths, goals against outs, who touched
// the ball last before the goals, how much the figures stood, the fastest ball and the physics faults.

#include "app/MatchResult.h"

#include <array>
#include <vector>

namespace wb {

struct MatchSummary {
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
    std::array<double, 4>
        uprightFraction{};   // per figure (MatchResult::kFigures), over all frames of all matches
    double maxBallSpeed = 0; // m/s
    int faults = 0;
    int matchesWithFaults = 0;

    static MatchSummary of(const std::vector<MatchResult>& results);
    /// The middle value (the mean of the middle two for an even count); 0 for none.
    static double median(std::vector<double> values);
    /// Share of `part` in `whole` in percent; 0 when whole is 0.
    static double percent(int part, int whole);

    bool operator==(const MatchSummary&) const = default;
};

} // namespace wb
