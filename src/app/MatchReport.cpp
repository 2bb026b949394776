#include "app/MatchReport.h"

#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace wb {

namespace {

[[gnu::format(printf, 1, 2)]] std::string format(const char* pattern, ...) {
    char buf[512];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(buf, sizeof buf, pattern, args);
    va_end(args);
    return buf;
}

/// Rounded to a fixed number of decimals, so that JSON prints the same digits as the text does.
double rounded(double v, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(v * scale) / scale;
}

constexpr std::array<const char*, 4> kFigureShort{"blue keeper", "blue striker", "red keeper", "red striker"};

std::string uprightText(const std::array<double, 4>& fractions) {
    std::string out;
    for (std::size_t i = 0; i < fractions.size(); ++i)
        out += format("%s%s %.0f%%", i ? ", " : "", kFigureShort[i], 100 * fractions[i]);
    return out;
}

std::string seedText(std::uint64_t seed) {
    return format("%016llx", static_cast<unsigned long long>(seed));
}

} // namespace

std::string MatchReport::clock(double seconds) {
    if (!(seconds >= 0)) seconds = 0;
    const long tenths = std::lround(seconds * 10);
    return format("%ld:%02ld.%ld", tenths / 600, (tenths / 10) % 60, tenths % 10);
}

std::string MatchReport::matchText(const MatchResult& r) {
    std::string out = format("match %d (seed %s): ", r.index + 1, seedText(r.seed).c_str());
    if (r.finished)
        out += format("%s wins %d-%d", r.winner == TeamSide::Blue ? "Blue" : "Red", r.blueScore, r.redScore);
    else
        out += format("unfinished at %d-%d", r.blueScore, r.redScore);
    out += " after " + clock(r.length) + "\n";
    out += "  goals:";
    if (r.goals.empty()) out += " none";
    for (const GoalRecord& g : r.goals) {
        out += format(" %s %s", clock(g.time).c_str(), teamSideName(g.scorer));
        out += format(" (last touch %s%s%s)", g.lastHitSide.empty() ? "nobody" : g.lastHitSide.c_str(),
                      g.lastHitTag.empty() ? "" : ", ", g.lastHitTag.c_str());
    }
    out += "\n";
    if (!r.kicks.empty()) {
        out += "  kicks:";
        for (const KickRecord& k : r.kicks)
            out += format(" %s %s %s", clock(k.time).c_str(), teamSideName(k.taker), k.end.c_str());
        out += "\n";
    }
    out += format("  outs %d; upright: %s; top ball speed %.1f m/s; physics faults %d", r.outs,
                  uprightText(r.uprightFraction).c_str(), r.maxBallSpeed, r.faults());
    if (r.faults() > 0)
        out += format(" (%d resets, %d bodies out of the world)", r.physicsResets, r.bodiesOutside);
    return out + "\n";
}

std::string MatchReport::summaryText(const MatchRunOptions& o, const MatchSummary& s) {
    std::string out =
        format("summary: %d %s match%s, seed %llu%s%s, human %s, limit %s\n", s.matches,
               std::string(matchModeName(o.mode)).c_str(), s.matches == 1 ? "" : "es",
               static_cast<unsigned long long>(o.seed), o.endless ? ", endless" : "",
               o.powerUps ? ", power-ups" : "", o.human.text().c_str(), clock(o.maxMinutes * 60).c_str());
    out += format("  wins: Blue %d (%.0f%%), Red %d (%.0f%%), unfinished %d (%.0f%%)\n", s.blueWins,
                  MatchSummary::percent(s.blueWins, s.matches), s.redWins,
                  MatchSummary::percent(s.redWins, s.matches), s.matches - s.finished,
                  MatchSummary::percent(s.matches - s.finished, s.matches));
    out += "  length of finished matches: median " + clock(s.medianLength) + ", max " + clock(s.maxLength) +
           "\n";
    out += format("  goals %d (Blue %d, Red %d) vs outs %d\n", s.goals, s.blueGoals, s.redGoals, s.outs);
    out += format("  last touch before a goal: scorer %d, conceder %d, nobody %d\n",
                  s.goalsLastTouchedByScorer, s.goalsLastTouchedByConceder, s.goalsUntouched);
    out += "  upright: " + uprightText(s.uprightFraction) + "\n";
    out += format("  top ball speed %.1f m/s\n", s.maxBallSpeed);
    out += format("  physics faults %d (in %d match%s)\n", s.faults, s.matchesWithFaults,
                  s.matchesWithFaults == 1 ? "" : "es");
    return out;
}

std::string MatchReport::json(const MatchRunOptions& o, const std::vector<MatchResult>& results,
                              const MatchSummary& s) {
    using nlohmann::json;
    const auto figures = [](const std::array<double, 4>& values) {
        json j = json::object();
        for (std::size_t i = 0; i < values.size(); ++i)
            j[MatchResult::kFigures[i]] = rounded(values[i], 4);
        return j;
    };
    json doc;
    doc["run"] = {{"mode", std::string(matchModeName(o.mode))},
                  {"matches", o.matches},
                  {"seed", o.seed},
                  {"endless", o.endless},
                  {"powerUps", o.powerUps},
                  {"human", o.human.text()},
                  {"maxMinutes", o.maxMinutes}};
    json matches = json::array();
    for (const MatchResult& r : results) {
        json goals = json::array();
        for (const GoalRecord& g : r.goals)
            goals.push_back({{"time", rounded(g.time, 2)},
                             {"scorer", teamSideName(g.scorer)},
                             {"lastHitSide", g.lastHitSide},
                             {"lastHitTag", g.lastHitTag}});
        json kicks = json::array();
        for (const KickRecord& k : r.kicks)
            kicks.push_back({{"time", rounded(k.time, 2)}, {"taker", teamSideName(k.taker)}, {"end", k.end}});
        json match = {{"index", r.index},
                      {"seed", r.seed},
                      {"finished", r.finished},
                      {"winner", r.finished ? json(teamSideName(r.winner)) : json(nullptr)},
                      {"score", {{"blue", r.blueScore}, {"red", r.redScore}}},
                      {"length", rounded(r.length, 2)},
                      {"frames", r.frames},
                      {"goals", std::move(goals)},
                      {"outs", r.outs},
                      {"upright", figures(r.uprightFraction)},
                      {"maxBallSpeed", rounded(r.maxBallSpeed, 3)},
                      {"faults",
                       {{"total", r.faults()},
                        {"physicsResets", r.physicsResets},
                        {"bodiesOutside", r.bodiesOutside}}}};
        if (o.mode == MatchMode::Penalty) match["kicks"] = std::move(kicks);
        matches.push_back(std::move(match));
    }
    doc["matches"] = std::move(matches);
    doc["summary"] = {{"matches", s.matches},
                      {"finished", s.finished},
                      {"unfinished", s.matches - s.finished},
                      {"wins", {{"blue", s.blueWins}, {"red", s.redWins}}},
                      {"winPercent",
                       {{"blue", rounded(MatchSummary::percent(s.blueWins, s.matches), 1)},
                        {"red", rounded(MatchSummary::percent(s.redWins, s.matches), 1)}}},
                      {"medianLength", rounded(s.medianLength, 2)},
                      {"maxLength", rounded(s.maxLength, 2)},
                      {"goals", {{"total", s.goals}, {"blue", s.blueGoals}, {"red", s.redGoals}}},
                      {"outs", s.outs},
                      {"lastTouchBeforeGoal",
                       {{"scorer", s.goalsLastTouchedByScorer},
                        {"conceder", s.goalsLastTouchedByConceder},
                        {"nobody", s.goalsUntouched}}},
                      {"upright", figures(s.uprightFraction)},
                      {"maxBallSpeed", rounded(s.maxBallSpeed, 3)},
                      {"faults", {{"total", s.faults}, {"matchesWithFaults", s.matchesWithFaults}}}};
    return doc.dump(2) + "\n";
}

} // namespace wb
