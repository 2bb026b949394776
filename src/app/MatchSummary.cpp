/*
 * Folds the results of a run into one summary. A single pass over the matches adds up counts and
 * times and collects the separate match lengths, goal gaps, touch delays and falls. The medians,
 * shares and rates follow after that pass, because they need the values of the whole run. Figures
 * with nothing to divide by come out as 0.
 */
#include "app/MatchSummary.h"

#include <algorithm>

namespace wb {

double MatchSummary::median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    // Of 1, 3, 4, 10 the size is 4 and mid is 2, so the result is (3 + 4) / 2 = 3.5; of 1, 3, 10
    // mid is 1 and picks 3.
    return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

double MatchSummary::percent(int part, int whole) {
    // The 100.0 keeps the arithmetic in floating point: 1 of 8 gives 12.5.
    return whole > 0 ? 100.0 * part / whole : 0;
}

MatchSummary MatchSummary::of(const std::vector<MatchResult>& results) {
    MatchSummary s;
    s.matches = static_cast<int>(results.size());
    std::vector<double> lengths, gaps, sinceTouch;
    std::array<std::vector<double>, 4> falls;
    std::array<double, 4> uprightFrames{};
    long frames = 0;
    double goalSequences = 0, outSequences = 0, kickOffs = 0;
    for (const MatchResult& r : results) {
        // A match stopped by the time limit still carries a winner value, so its win and length
        // are left out here; its goals, falls and play time below do count.
        if (r.finished) {
            ++s.finished;
            ++(r.winner == TeamSide::Blue ? s.blueWins : s.redWins);
            lengths.push_back(r.length);
        }
        for (const GoalRecord& g : r.goals) {
            ++s.goals;
            ++(g.scorer == TeamSide::Blue ? s.blueGoals : s.redGoals);
            // The last hit and the last figure are recorded separately, so each goal is counted
            // once in this group of three and once in the next.
            if (g.lastHitSide.empty())
                ++s.goalsUntouched;
            else if (g.lastHitSide == teamSideName(g.scorer))
                ++s.goalsLastTouchedByScorer;
            else
                ++s.goalsLastTouchedByConceder;
            if (g.lastFigure < 0) {
                ++s.goalsNoFigure;
            } else {
                ++(MatchResult::sideOf(g.lastFigure) == g.scorer ? s.goalsLastFigureScorer
                                                                 : s.goalsLastFigureConceder);
                sinceTouch.push_back(g.sinceLastFigureTouch);
            }
        }
        // Goals at 30, 50 and 140 s give gaps of 30, 20 and 90; the stretch after the last goal
        // adds none.
        double previousGoal = 0;
        for (const GoalRecord& g : r.goals) {
            gaps.push_back(g.time - previousGoal);
            previousGoal = g.time;
        }
        s.playTime += r.length;
        goalSequences += r.goalSequenceTime;
        outSequences += r.outSequenceTime;
        kickOffs += r.kickOffTime;
        for (std::size_t i = 0; i < falls.size(); ++i)
            for (const FallRecord& f : r.falls[i])
                falls[i].push_back(f.length);
        for (std::size_t side = 0; side < s.presses.size(); ++side)
            s.presses[side] += r.presses[side];
        s.outs += r.outs;
        // Weighted by frames: a long match says more about how the figures stand than a short one.
        for (std::size_t i = 0; i < uprightFrames.size(); ++i)
            uprightFrames[i] += r.uprightFraction[i] * static_cast<double>(r.frames);
        frames += r.frames;
        s.maxBallSpeed = std::max(s.maxBallSpeed, r.maxBallSpeed);
        s.faults += r.faults();
        // Adds at most 1, however many faults the match had.
        s.matchesWithFaults += r.faults() > 0;
        s.replays += r.replays;
        s.replaySeconds += r.replaySeconds;
    }
    s.medianLength = median(lengths);
    s.maxLength = lengths.empty() ? 0 : *std::max_element(lengths.begin(), lengths.end());
    // Shares of 0.9 over 1000 frames and 0.5 over 3000 give (900 + 1500) / 4000 = 0.6, not the
    // plain mean of 0.7.
    for (std::size_t i = 0; i < uprightFrames.size(); ++i)
        s.uprightFraction[i] = frames > 0 ? uprightFrames[i] / static_cast<double>(frames) : 0;

    s.medianSinceLastFigureTouch = median(sinceTouch);
    s.goalGaps = static_cast<int>(gaps.size());
    s.goalGapsOverLong =
        static_cast<int>(std::count_if(gaps.begin(), gaps.end(), [](double g) { return g > kLongGoalGap; }));
    s.medianGoalGap = median(gaps);
    s.maxGoalGap = gaps.empty() ? 0 : *std::max_element(gaps.begin(), gaps.end());
    const auto share = [&](double t) { return s.playTime > 0 ? t / s.playTime : 0; };
    s.goalSequenceShare = share(goalSequences);
    s.outSequenceShare = share(outSequences);
    s.kickOffShare = share(kickOffs);
    const double minutes = s.playTime / 60;
    const auto perMinute = [&](int n) { return minutes > 0 ? n / minutes : 0; };
    for (std::size_t i = 0; i < falls.size(); ++i) {
        s.falls[i] = static_cast<int>(falls[i].size());
        s.fallsPerMinute[i] = perMinute(s.falls[i]);
        s.medianFall[i] = median(falls[i]);
        // The bound is inclusive: a fall of exactly 2 s still counts as quick.
        const auto quick =
            std::count_if(falls[i].begin(), falls[i].end(), [](double f) { return f <= kQuickGetUp; });
        s.quickGetUpShare[i] =
            falls[i].empty() ? 0 : static_cast<double>(quick) / static_cast<double>(falls[i].size());
    }
    for (std::size_t side = 0; side < s.presses.size(); ++side)
        s.pressesPerMinute[side] = perMinute(s.presses[side]);
    return s;
}

} // namespace wb
