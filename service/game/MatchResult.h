#pragma once
// What a reported `baskets` text means: the player's goals, ",", the opponent's. A match is played to three
// goals, so a win is 3 against 0 to 2 and a loss 0 to 2 against 3; "0,5" is the game's forfeit, sent when
// the player leaves a running match. Anything else cannot come from a real match.
// Depends on the standard library only.

#include <optional>
#include <string_view>

namespace wb::service {

enum class MatchOutcome { Win, Loss, Forfeit };

struct MatchResult {
    MatchOutcome outcome;
    int goalsFor;
    int goalsAgainst;
};

std::optional<MatchResult> parseBaskets(std::string_view baskets);

/// The word stored for an outcome ("win", "loss", "forfeit").
const char* outcomeName(MatchOutcome outcome);

} // namespace wb::service
