/*
 * Turns the text of a press script into a time-ordered list and hands it out as the clock
 * advances. Parsing stops at the first bad entry and returns no script, so a partly read one never
 * gets out. The sort at its end lets a single cursor, moved on by due(), mark which presses are
 * still to come.
 */
#include "app/PressScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

namespace wb {

namespace {

constexpr double kMaxTime = 24 * 3600; // a day: beyond any screenshot or demo

bool validName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-' || c == '.' || c == ' ';
    });
}

} // namespace

std::optional<PressScript> PressScript::parse(const std::string& text, std::string& error) {
    PressScript script;
    std::stringstream entries(text);
    std::string entry;
    int index = 0;
    while (std::getline(entries, entry, ',')) {
        ++index;
        const std::string where = "entry " + std::to_string(index) + " (\"" + entry + "\")";
        const auto first = entry.find(':');
        if (first == std::string::npos) {
            error = where + " is not TIME:NAME[:ACTION]";
            return std::nullopt;
        }
        // For "1.2:kick:up" first is 3 and second is 8, which gives the time "1.2", the name
        // "kick" and the action "up". A third colon stays in the action, which is then refused.
        const auto second = entry.find(':', first + 1);
        const std::string timeText = entry.substr(0, first);
        Press p;
        p.name =
            entry.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
        const std::string action = second == std::string::npos ? "click" : entry.substr(second + 1);
        const char* end = timeText.data() + timeText.size();
        // from_chars skips no blanks, so a space after a comma is refused; ptr != end catches
        // "1.0s". It does read "nan", which would slip past both range comparisons without
        // isfinite.
        auto [ptr, ec] = std::from_chars(timeText.data(), end, p.time);
        if (timeText.empty() || ec != std::errc() || ptr != end || !std::isfinite(p.time) || p.time < 0 ||
            p.time > kMaxTime) {
            error = where + ": the time \"" + timeText + "\" is not a number of seconds from 0 to 86400";
            return std::nullopt;
        }
        if (!validName(p.name)) {
            error = where + ": \"" + p.name + "\" is not a button name";
            return std::nullopt;
        }
        if (action == "down")
            p.action = Action::Down;
        else if (action == "up")
            p.action = Action::Up;
        else if (action == "click")
            p.action = Action::Click;
        else {
            error = where + ": the action \"" + action + "\" is not down, up or click";
            return std::nullopt;
        }
        script.presses_.push_back(std::move(p));
    }
    if (script.presses_.empty()) {
        error = "the script has no presses";
        return std::nullopt;
    }
    std::stable_sort(script.presses_.begin(), script.presses_.end(),
                     [](const Press& a, const Press& b) { return a.time < b.time; });
    return script;
}

std::vector<PressScript::Press> PressScript::due(double now) {
    std::vector<Press> out;
    // A late call returns everything overdue at once: with times 1.0 and 1.2, due(1.5) gives both
    // and a second due(1.5) none.
    while (next_ < presses_.size() && presses_[next_].time <= now)
        out.push_back(presses_[next_++]);
    return out;
}

} // namespace wb
