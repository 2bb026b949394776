#pragma once
// How the headless match runner prints: a text block per match and a summary, or one JSON object with
// both. Numbers are printed to fixed precision, so the same results print the same bytes.

#include "app/MatchResult.h"
#include "app/MatchRunOptions.h"
#include "app/MatchSummary.h"

#include <string>
#include <vector>

namespace wb {

class MatchReport {
public:
    /// "m:ss.s" of game time.
    static std::string clock(double seconds);
    /// A few lines on one match, ending in a newline.
    /// With replays, a line of the goal replays it showed too.
    static std::string matchText(const MatchResult& result, bool replays = false);
    static std::string summaryText(const MatchRunOptions& options, const MatchSummary& summary);
    /// {"run": the options, "matches": [...], "summary": {...}}, indented, ending in a newline.
    static std::string json(const MatchRunOptions& options, const std::vector<MatchResult>& results,
                            const MatchSummary& summary);
};

} // namespace wb
