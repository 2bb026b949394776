/*
 * Turns the text of a press rhythm into a script and back, and answers from the elapsed seconds
 * alone whether the button is down, so times may be asked in any order.
 */
#include "app/HumanScript.h"

#include <charconv>
#include <cmath>

namespace wb {

namespace {

// from_chars stops at the first odd character, so ptr == end rejects "0.3s"; isfinite drops the
// "inf" it would accept.
bool parseSeconds(std::string_view text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty() && std::isfinite(out);
}

// Without a precision, to_chars writes the fewest digits that read back as the same double, so
// text() survives parse().
std::string shortest(double v) {
    char buf[32];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, ptr) : std::string();
}

} // namespace

HumanScript HumanScript::rhythm(double hold, double period) {
    HumanScript s;
    s.hold_ = hold;
    s.period_ = period;
    return s;
}

std::optional<HumanScript> HumanScript::parse(std::string_view text, std::string& error) {
    if (text == "never") return HumanScript();
    const auto colon = text.find(':');
    double hold = 0, period = 0;
    if (colon == std::string_view::npos || !parseSeconds(text.substr(0, colon), hold) ||
        !parseSeconds(text.substr(colon + 1), period)) {
        error =
            "\"" + std::string(text) + "\" is neither \"never\" nor hold:period in seconds (e.g. 0.3:0.8)";
        return std::nullopt;
    }
    // A hold as long as the period would never let the button up, so the leg would never swing back.
    if (!(hold > 0 && hold < period)) {
        error = "\"" + std::string(text) + "\": the hold must be above 0 and shorter than the period";
        return std::nullopt;
    }
    return rhythm(hold, period);
}

bool HumanScript::isDown(double seconds) const {
    // fmod keeps the sign, so a negative time would otherwise count as down.
    if (!presses() || seconds < 0) return false;
    // With 0.3:0.8, second 1.0 leaves 0.2 and is down; 1.2 leaves 0.4 and is up.
    return std::fmod(seconds, period_) < hold_;
}

std::string HumanScript::text() const {
    return presses() ? shortest(hold_) + ":" + shortest(period_) : "never";
}

} // namespace wb
