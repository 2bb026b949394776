/*
 * Renders match results and their summary as indented text or as one JSON document, and returns it
 * as a string for the caller to print. The text side joins pieces made by format(), with small
 * helpers for the lists that run over the four figures. The JSON side fills nlohmann objects,
 * rounding measured values first. Both sides use the same figure numbers 0 to 3, so kFigureShort
 * has to stay in step with MatchResult::kFigures. Nothing is kept between calls.
 */
#include "app/MatchReport.h"

#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace wb {

namespace {

// The attribute lets the compiler check the arguments against the pattern. vsnprintf cuts the
// result at 511 characters, so one call must stay below that; longer text is joined from several
// calls.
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
    // With 2 decimals, 1.236 becomes 123.6, then 124, then 1.24.
    const double scale = std::pow(10.0, decimals);
    return std::round(v * scale) / scale;
}

// Indexed by figure number, as the arrays of MatchResult and GoalRecord::lastFigure are: the blue
// pair first, then the red.
constexpr std::array<const char*, 4> kFigureShort{"blue keeper", "blue striker", "red keeper", "red striker"};

// Takes fractions from 0 to 1 and prints whole percents, so 0.934 reads 93%.
std::string uprightText(const std::array<double, 4>& fractions) {
    std::string out;
    for (std::size_t i = 0; i < fractions.size(); ++i)
        out += format("%s%s %.0f%%", i ? ", " : "", kFigureShort[i], 100 * fractions[i]);
    return out;
}

// A negative lastFigure has to be caught before the cast, which would turn -1 into a huge index.
std::string lastFigureText(const GoalRecord& g) {
    if (g.lastFigure < 0) return "no figure";
    return format("%s %s %.1f s before", kFigureShort[static_cast<std::size_t>(g.lastFigure)],
                  g.lastFigurePart.c_str(), g.sinceLastFigureTouch);
}

// Gives only the number of falls; their times and lengths go into the JSON.
std::string fallsText(const std::array<std::vector<FallRecord>, 4>& falls) {
    std::string out;
    for (std::size_t i = 0; i < falls.size(); ++i)
        out += format("%s%s %zu", i ? ", " : "", kFigureShort[i], falls[i].size());
    return out;
}

// Pads to 16 hex digits. The cast matches %llx, since uint64_t may be a plain unsigned long. The
// JSON writes the same seed as a decimal number: 255 there is 00000000000000ff here.
std::string seedText(std::uint64_t seed) {
    return format("%016llx", static_cast<unsigned long long>(seed));
}

} // namespace

std::string MatchReport::clock(double seconds) {
    // Written as a negation so that NaN, which fails every comparison, becomes 0 along with
    // negative times.
    if (!(seconds >= 0)) seconds = 0;
    // Rounding to tenths before splitting lets the carry reach the minutes: 59.96 gives 600 tenths
    // and reads 1:00.0, not 0:60.0. Likewise 75.34 gives 753 tenths and reads 1:15.3.
    const long tenths = std::lround(seconds * 10);
    return format("%ld:%02ld.%ld", tenths / 600, (tenths / 10) % 60, tenths % 10);
}

std::string MatchReport::matchText(const MatchResult& r, bool replays) {
    // The index counts from 0 and is printed from 1, while the JSON keeps it as it is.
    std::string out = format("match %d (seed %s): ", r.index + 1, seedText(r.seed).c_str());
    // The winner is read only for a finished match; the JSON writes null for it otherwise.
    if (r.finished)
        out += format("%s wins %d-%d", r.winner == TeamSide::Blue ? "Blue" : "Red", r.blueScore, r.redScore);
    else
        out += format("unfinished at %d-%d", r.blueScore, r.redScore);
    out += " after " + clock(r.length) + "\n";
    out += "  goals:";
    if (r.goals.empty()) out += " none";
    for (const GoalRecord& g : r.goals) {
        out += format(" %s %s", clock(g.time).c_str(), teamSideName(g.scorer));
        // An empty side reads "nobody", and the comma appears only when a tag follows. With no
        // touch recorded at all the text is "(last touch nobody; last figure no figure)".
        out += format(" (last touch %s%s%s; last figure %s)",
                      g.lastHitSide.empty() ? "nobody" : g.lastHitSide.c_str(),
                      g.lastHitTag.empty() ? "" : ", ", g.lastHitTag.c_str(), lastFigureText(g).c_str());
    }
    out += "\n";
    // This line depends on there being kicks, not on the mode, so a penalty match without kicks
    // has no line here but an empty list in the JSON.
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
    out += "\n";
    // MatchProbe books a frame under one of the three stopped times at most, goals before outs
    // before kick-offs, so they don't overlap. In the presses, side 0 is Blue and side 1 Red.
    out += format(
        "  falls: %s; presses Blue %d, Red %d; stopped in goals %.1f s, outs %.1f s, kick-offs %.1f s\n",
        fallsText(r.falls).c_str(), r.presses[0], r.presses[1], r.goalSequenceTime, r.outSequenceTime,
        r.kickOffTime);
    // Replay seconds come on top of the match length, because MatchProbe skips the frames of a
    // suspended scene.
    if (replays) out += format("  replays %d, %.1f s of real time\n", r.replays, r.replaySeconds);
    return out;
}

std::string MatchReport::summaryText(const MatchRunOptions& o, const MatchSummary& s) {
    // The count is that of the matches summarised, not the number asked for in the options. The
    // temporary strings behind the c_str() pointers live until the whole expression ends, after
    // format() has copied them. The limit is converted from minutes for clock(): 2.5 reads 2:30.0.
    std::string out = format("summary: %d %s match%s, seed %llu%s%s%s, human %s, limit %s\n", s.matches,
                             std::string(matchModeName(o.mode)).c_str(), s.matches == 1 ? "" : "es",
                             static_cast<unsigned long long>(o.seed), o.endless ? ", endless" : "",
                             o.powerUps ? ", power-ups" : "", o.replays ? ", replays" : "",
                             o.human.text().c_str(), clock(o.maxMinutes * 60).c_str());
    // All three shares are of all matches, unfinished ones included: with 10 matches, 5 and 3 wins
    // and 8 finished, they read 50%, 30% and 20%.
    out += format("  wins: Blue %d (%.0f%%), Red %d (%.0f%%), unfinished %d (%.0f%%)\n", s.blueWins,
                  MatchSummary::percent(s.blueWins, s.matches), s.redWins,
                  MatchSummary::percent(s.redWins, s.matches), s.matches - s.finished,
                  MatchSummary::percent(s.matches - s.finished, s.matches));
    out += "  length of finished matches: median " + clock(s.medianLength) + ", max " + clock(s.maxLength) +
           "\n";
    out += format("  goals %d (Blue %d, Red %d) vs outs %d\n", s.goals, s.blueGoals, s.redGoals, s.outs);
    out += format("  last touch before a goal: scorer %d, conceder %d, nobody %d\n",
                  s.goalsLastTouchedByScorer, s.goalsLastTouchedByConceder, s.goalsUntouched);
    // The percentage is taken over all goals, those that no figure touched included.
    out +=
        format("  last figure touch before a goal: scorer %d (%.0f%%), conceder %d, none %d; median %.1f s "
               "before the goal\n",
               s.goalsLastFigureScorer, MatchSummary::percent(s.goalsLastFigureScorer, s.goals),
               s.goalsLastFigureConceder, s.goalsNoFigure, s.medianSinceLastFigureTouch);
    // The threshold is printed from the constant, so the text follows when it changes. The
    // percentage is of the gaps, not of the goals.
    out += "  gaps between goals: median " + clock(s.medianGoalGap) + ", max " + clock(s.maxGoalGap) +
           format(", over %s: %d of %d (%.1f%%)\n", clock(MatchSummary::kLongGoalGap).c_str(),
                  s.goalGapsOverLong, s.goalGaps, MatchSummary::percent(s.goalGapsOverLong, s.goalGaps));
    // The shares are stored as fractions, hence the factor 100: 0.125 reads 12.5%. Results of
    // percent() are printed unscaled.
    out += format("  play stopped: goal sequences %.1f%%, outs %.1f%%, kick-offs %.1f%% of %s\n",
                  100 * s.goalSequenceShare, 100 * s.outSequenceShare, 100 * s.kickOffShare,
                  clock(s.playTime).c_str());
    out += "  upright: " + uprightText(s.uprightFraction) + "\n";
    out += "  falls:";
    // kQuickGetUp is printed without decimals, so a fractional limit would show up rounded.
    for (std::size_t i = 0; i < s.falls.size(); ++i)
        out += format("%s %s %.2f/min (median %.1f s, %.0f%% up within %.0f s)", i ? "," : "",
                      kFigureShort[i], s.fallsPerMinute[i], s.medianFall[i], 100 * s.quickGetUpShare[i],
                      MatchSummary::kQuickGetUp);
    out += "\n";
    out += format("  presses: Blue %d (%.1f/min), Red %d (%.1f/min)\n", s.presses[0], s.pressesPerMinute[0],
                  s.presses[1], s.pressesPerMinute[1]);
    out += format("  top ball speed %.1f m/s\n", s.maxBallSpeed);
    out += format("  physics faults %d (in %d match%s)\n", s.faults, s.matchesWithFaults,
                  s.matchesWithFaults == 1 ? "" : "es");
    if (o.replays) out += format("  replays %d, %.1f s of real time\n", s.replays, s.replaySeconds);
    return out;
}

std::string MatchReport::json(const MatchRunOptions& o, const std::vector<MatchResult>& results,
                              const MatchSummary& s) {
    using nlohmann::json;
    // Keys the values by figure name. Fractions stay fractions here: 0.93418 is written as 0.9342,
    // not as a percentage.
    const auto figures = [](const std::array<double, 4>& values) {
        json j = json::object();
        for (std::size_t i = 0; i < values.size(); ++i)
            j[MatchResult::kFigures[i]] = rounded(values[i], 4);
        return j;
    };
    // Starting from json::array() makes a figure without falls print as [] rather than null.
    const auto fallList = [](const std::array<std::vector<FallRecord>, 4>& falls) {
        json j = json::object();
        for (std::size_t i = 0; i < falls.size(); ++i) {
            json list = json::array();
            // A braced list whose items are all pairs led by a string becomes an object, so each
            // fall is one object in the array.
            for (const FallRecord& f : falls[i])
                list.push_back({{"time", rounded(f.time, 2)}, {"length", rounded(f.length, 2)}});
            j[MatchResult::kFigures[i]] = std::move(list);
        }
        return j;
    };
    // nlohmann's json sorts object keys by name, so the order of the assignments below doesn't
    // show in the output; arrays keep their order.
    json doc;
    // Here "matches" is the number asked for, and "human" is text that HumanScript::parse()
    // accepts again.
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
        // Both branches of lastFigure are wrapped in json to give the conditional one type. The
        // part and the seconds are written even when the figure is null, so a reader must look at
        // lastFigure first.
        for (const GoalRecord& g : r.goals)
            goals.push_back(
                {{"time", rounded(g.time, 2)},
                 {"scorer", teamSideName(g.scorer)},
                 {"lastHitSide", g.lastHitSide},
                 {"lastHitTag", g.lastHitTag},
                 {"lastFigure", g.lastFigure < 0
                                    ? json(nullptr)
                                    : json(MatchResult::kFigures[static_cast<std::size_t>(g.lastFigure)])},
                 {"lastFigurePart", g.lastFigurePart},
                 {"sinceLastFigureTouch", rounded(g.sinceLastFigureTouch, 2)}});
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
                      {"falls", fallList(r.falls)},
                      {"presses", {{"blue", r.presses[0]}, {"red", r.presses[1]}}},
                      {"stopped",
                       {{"goals", rounded(r.goalSequenceTime, 2)},
                        {"outs", rounded(r.outSequenceTime, 2)},
                        {"kickOffs", rounded(r.kickOffTime, 2)}}},
                      {"faults",
                       {{"total", r.faults()},
                        {"physicsResets", r.physicsResets},
                        {"bodiesOutside", r.bodiesOutside}}}};
        // The key depends on the mode, so a penalty match has it even with an empty list and other
        // modes never do.
        if (o.mode == MatchMode::Penalty) match["kicks"] = std::move(kicks);
        if (o.replays) match["replays"] = {{"count", r.replays}, {"seconds", rounded(r.replaySeconds, 2)}};
        matches.push_back(std::move(match));
    }
    doc["matches"] = std::move(matches);
    // Names ending in "Percent" hold 0 to 100 with one decimal, while the shares hold fractions
    // with four. The figures() helper also serves rates and seconds, as it only rounds and names
    // them.
    doc["summary"] = {
        {"matches", s.matches},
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
        {"lastFigureBeforeGoal",
         {{"scorer", s.goalsLastFigureScorer},
          {"conceder", s.goalsLastFigureConceder},
          {"none", s.goalsNoFigure},
          {"scorerPercent", rounded(MatchSummary::percent(s.goalsLastFigureScorer, s.goals), 1)},
          {"medianSecondsBefore", rounded(s.medianSinceLastFigureTouch, 2)}}},
        {"goalGaps",
         {{"count", s.goalGaps},
          {"median", rounded(s.medianGoalGap, 2)},
          {"max", rounded(s.maxGoalGap, 2)},
          {"overLong", s.goalGapsOverLong}}},
        {"playTime", rounded(s.playTime, 2)},
        {"stoppedShare",
         {{"goals", rounded(s.goalSequenceShare, 4)},
          {"outs", rounded(s.outSequenceShare, 4)},
          {"kickOffs", rounded(s.kickOffShare, 4)}}},
        {"upright", figures(s.uprightFraction)},
        {"fallsPerMinute", figures(s.fallsPerMinute)},
        {"medianFall", figures(s.medianFall)},
        {"quickGetUpShare", figures(s.quickGetUpShare)},
        {"presses",
         {{"blue", s.presses[0]},
          {"red", s.presses[1]},
          {"bluePerMinute", rounded(s.pressesPerMinute[0], 2)},
          {"redPerMinute", rounded(s.pressesPerMinute[1], 2)}}},
        {"maxBallSpeed", rounded(s.maxBallSpeed, 3)},
        {"faults", {{"total", s.faults}, {"matchesWithFaults", s.matchesWithFaults}}}};
    // Without replays the keys are left out rather than set to false or zero. This has to follow
    // the assignments of "run" and "summary", which replace the whole value.
    if (o.replays) {
        doc["run"]["replays"] = true;
        doc["summary"]["replays"] = {{"count", s.replays}, {"seconds", rounded(s.replaySeconds, 2)}};
    }
    // dump() indents by two spaces and throws if a string isn't valid UTF-8.
    return doc.dump(2) + "\n";
}

} // namespace wb
