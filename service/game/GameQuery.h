#pragma once
// A game-service request as the game forms it: "/games/Tamblor/import/" + endpoint + "&" + pairs, with no
// "?"; the pairs are split at "&" and "=", and keys and values percent-decoded. The "," inside user_ids and
// baskets arrives literal and stays in the value.
// Depends on the standard library only.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace wb::service {

inline constexpr std::string_view kGamePathPrefix = "/games/Tamblor/import/";
inline constexpr std::size_t kMaxGameTargetLength = 2048; // the longest real request is under 200

struct GameQuery {
    std::string endpoint;
    std::map<std::string, std::string> params;

    /// The value of a key, if the request has it.
    const std::string* find(const std::string& key) const;
};

struct GameQueryParse {
    std::optional<GameQuery> query;
    std::string error; // "too_large" or "malformed" when query is empty
};

/// Reads a raw request target (path and all, as it came off the wire).
GameQueryParse parseGameQuery(std::string_view target);

/// Strict percent-decoding: "%" must be followed by two hexadecimal digits; "+" stays "+".
std::optional<std::string> percentDecode(std::string_view text);

} // namespace wb::service
