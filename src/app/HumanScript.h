#pragma once
// How a human side presses its one button in a headless match: never, or a rhythm of `hold` seconds down
// out of every `period` seconds, from the kick-off of the match on. The rhythm runs on the player's clock
// (frames of real time), not on game time: a finger does not slow down in the slow motion after a goal.

#include <optional>
#include <string>
#include <string_view>

namespace wb {

class HumanScript {
public:
    /// The script that never presses.
    HumanScript() = default;
    /// A rhythm; hold and period in seconds, 0 < hold < period.
    static HumanScript rhythm(double hold, double period);

    /// "never", or "hold:period" in seconds (for example "0.3:0.8"). nullopt and `error` when malformed.
    static std::optional<HumanScript> parse(std::string_view text, std::string& error);

    bool presses() const { return period_ > 0; }
    double hold() const { return hold_; }
    double period() const { return period_; }
    /// Whether the button is down `seconds` of real time after the match started.
    bool isDown(double seconds) const;
    /// The text parse() reads back into this script.
    std::string text() const;

    bool operator==(const HumanScript&) const = default;

private:
    double hold_ = 0;
    double period_ = 0; // 0: never presses
};

} // namespace wb
