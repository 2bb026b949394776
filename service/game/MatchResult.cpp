/*
 * Turns a reported score text into an outcome with its goals, or into nothing, and gives an
 * outcome its stored word.
 */
#include "game/MatchResult.h"

namespace wb::service {
namespace {

constexpr int kGoalLimit = 3;

// Takes exactly one character, so an empty side, a sign or a second comma fails: "3,1,0" leaves
// "1,0" for the second number.
std::optional<int> digit(std::string_view text) {
    if (text.size() != 1 || text[0] < '0' || text[0] > '9') return std::nullopt;
    return text[0] - '0';
}

} // namespace

std::optional<MatchResult> parseBaskets(std::string_view baskets) {
    const auto comma = baskets.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto mine = digit(baskets.substr(0, comma));
    const auto theirs = digit(baskets.substr(comma + 1));
    if (!mine || !theirs) return std::nullopt;
    // Needs its own test because 5 is not the goal limit and would match neither case below; "3,3"
    // matches none.
    if (*mine == 0 && *theirs == 5) return MatchResult{MatchOutcome::Forfeit, 0, 5};
    if (*mine == kGoalLimit && *theirs < kGoalLimit) return MatchResult{MatchOutcome::Win, *mine, *theirs};
    if (*theirs == kGoalLimit && *mine < kGoalLimit) return MatchResult{MatchOutcome::Loss, *mine, *theirs};
    return std::nullopt;
}

const char* outcomeName(MatchOutcome outcome) {
    switch (outcome) {
    case MatchOutcome::Win:
        return "win";
    case MatchOutcome::Loss:
        return "loss";
    case MatchOutcome::Forfeit:
        return "forfeit";
    }
    return "loss";
}

} // namespace wb::service
