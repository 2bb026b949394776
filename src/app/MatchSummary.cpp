#include "app/MatchSummary.h"

#include <algorithm>

namespace wb {

double MatchSummary::median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

double MatchSummary::percent(int part, int whole) {
    return whole > 0 ? 100.0 * part / whole : 0;
}

MatchSummary MatchSummary::of(const std::vector<MatchResult>& results) {
    MatchSummary s;
    s.matches = static_cast<int>(results.size());
    std::vector<double> lengths;
    std::array<double, 4> uprightFrames{};
    long frames = 0;
    for (const MatchResult& r : results) {
        if (r.finished) {
            ++s.finished;
            ++(r.winner == TeamSide::Blue ? s.blueWins : s.redWins);
            lengths.push_back(r.length);
        }
        for (const GoalRecord& g : r.goals) {
            ++s.goals;
            ++(g.scorer == TeamSide::Blue ? s.blueGoals : s.redGoals);
            if (g.lastHitSide.empty())
                ++s.goalsUntouched;
            else if (g.lastHitSide == teamSideName(g.scorer))
                ++s.goalsLastTouchedByScorer;
            else
                ++s.goalsLastTouchedByConceder;
        }
        s.outs += r.outs;
        // Weighted by frames: a long match says more about how the figures stand than a short one.
        for (std::size_t i = 0; i < uprightFrames.size(); ++i)
            uprightFrames[i] += r.uprightFraction[i] * static_cast<double>(r.frames);
        frames += r.frames;
        s.maxBallSpeed = std::max(s.maxBallSpeed, r.maxBallSpeed);
        s.faults += r.faults();
        s.matchesWithFaults += r.faults() > 0;
    }
    s.medianLength = median(lengths);
    s.maxLength = lengths.empty() ? 0 : *std::max_element(lengths.begin(), lengths.end());
    for (std::size_t i = 0; i < uprightFrames.size(); ++i)
        s.uprightFraction[i] = frames > 0 ? uprightFrames[i] / static_cast<double>(frames) : 0;
    return s;
}

} // namespace wb
