/*
 * Turns a raw request target into an endpoint name and a map of decoded parameters, or an error
 * code. The length, prefix and separator checks run on the raw text first; then the pairs are cut
 * one by one and each half is decoded on its own. The first fault ends the parse, so a caller gets
 * a whole query or none.
 */
#include "game/GameQuery.h"

namespace wb::service {
namespace {

constexpr std::size_t kMaxPairs = 8; // the longest request of the game has four

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isEndpointName(std::string_view name) {
    if (name.empty() || name.size() > 32) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

GameQueryParse malformed() {
    return {std::nullopt, "malformed"};
}

} // namespace

// The pointer leads into the map, so it holds only while this query lives and keeps the entry;
// null means the key is absent, while a key sent with no value gives an empty string.
const std::string* GameQuery::find(const std::string& key) const {
    const auto it = params.find(key);
    return it == params.end() ? nullptr : &it->second;
}

std::optional<std::string> percentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must lie inside the text: "%4" has size 2, and 0 + 2 >= 2 refuses it before
        // the reads below.
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        // "%4A" gives 4 * 16 + 10 = 74, the letter J; "%00" puts a zero byte into the result.
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

GameQueryParse parseGameQuery(std::string_view target) {
    if (target.size() > kMaxGameTargetLength) return {std::nullopt, "too_large"};
    if (!target.starts_with(kGamePathPrefix)) return malformed();
    std::string_view rest = target.substr(kGamePathPrefix.size());
    // This covers the values too: a literal "/" there is refused, while "%2F" passes and is
    // decoded later.
    if (rest.find('/') != std::string_view::npos || rest.find('?') != std::string_view::npos ||
        rest.find('#') != std::string_view::npos)
        return malformed();
    GameQuery query;
    const auto firstAmp = rest.find('&');
    query.endpoint = std::string(rest.substr(0, firstAmp));
    if (!isEndpointName(query.endpoint)) return malformed();
    if (firstAmp == std::string_view::npos) return {std::move(query), {}};
    std::string_view pairs = rest.substr(firstAmp + 1);
    while (true) {
        const auto amp = pairs.find('&');
        const std::string_view pair = pairs.substr(0, amp);
        const auto equals = pair.find('=');
        // An empty pair has no "=", so a trailing "&" or "&&" is refused here.
        if (equals == std::string_view::npos || equals == 0) return malformed();
        // Decoding comes after the split, so "%26" and "%3D" become data and not separators; a
        // second literal "=" stays in the value.
        auto key = percentDecode(pair.substr(0, equals));
        auto value = percentDecode(pair.substr(equals + 1));
        if (!key || !value || query.params.size() >= kMaxPairs) return malformed();
        if (!query.params.emplace(std::move(*key), std::move(*value)).second)
            return malformed(); // a repeated key
        if (amp == std::string_view::npos) break;
        pairs = pairs.substr(amp + 1);
    }
    return {std::move(query), {}};
}

} // namespace wb::service
