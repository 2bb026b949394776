/*
 * Answers league requests from two sources: the calendar that schedule_ computes and the results
 * stored in wc_results. prepare must run before a request that concerns matches, because schedule_
 * is empty until then. Such a request opens one write transaction and calls decideUpTo first, so
 * the table and the fixtures are built on results complete up to the same moment. nextMatchDay
 * then tells which match a country has ahead, both for the fixtures shown and for the score
 * accepted. A score takes two requests: startMatch stores a session id, and sendScore spends it
 * together with the result.
 */
#include "worldcup/WorldCupService.h"

#include "RandomId.h"
#include "game/Season.h"
#include "storage/Meta.h"
#include "worldcup/Countries.h"

#include <algorithm>
#include <array>

namespace wb::service {

using nlohmann::json;

namespace {

constexpr int kFixturesShown = 7;
constexpr int kMaxGoals = 99;
// Eight seasons of 47 days fit in this span, so the season that the table sums up is not cut short
// by it.
constexpr std::int64_t kMaxDaysDecidedAtOnce = 400; // after a long stop only the recent days matter
constexpr std::size_t kSessionIdLength = 24;

// Takes one or two digits and nothing else, so std::stoi can neither throw nor overflow: "7" and
// "07" give 7, while "", "-1" and "100" give no value.
std::optional<int> goals(const std::string& text) {
    if (text.empty() || text.size() > 2 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int value = std::stoi(text);
    return value <= kMaxGoals ? std::optional<int>(value) : std::nullopt;
}

// A missing key reads as an empty value, so sendScore refuses an absent session just as it does an
// empty one.
std::string find(const std::map<std::string, std::string>& params, const std::string& key) {
    const auto it = params.find(key);
    return it == params.end() ? std::string() : it->second;
}

} // namespace

// Dividing by 60.0 keeps the fraction: 30 sessions an hour become 0.5, not 0.
WorldCupService::WorldCupService(Database& database, const Clock& clock, const ServiceConfig& config)
    : database_(database), clock_(clock), config_(config),
      sessions_(config.rate.sessionsPerHour / 60.0, config.rate.sessionsPerHour) {}

void WorldCupService::prepare() {
    const std::int64_t now = clock_.now();
    database_.write([&](Transaction& tx) {
        // Only a database without a first day is set up; a later start keeps the stored day, since
        // moving it would shift the day numbers under the stored results.
        if (metaValue(tx, "world_cup_first_day").empty()) {
            setMeta(tx, "world_cup_first_day", std::to_string(dayStart(now)));
            // Deciding starts at this moment, not at midnight: with a first start at 12:10, the
            // matches of 10:00 to 12:00 that day get no seeded result.
            setMeta(tx, "world_cup_decided_until", std::to_string(now));
        }
        schedule_.emplace(std::stoll(metaValue(tx, "world_cup_first_day")), config_.worldCupSeed);
    });
}

ServiceAnswer WorldCupService::refusal(const std::string& code) {
    return {json::array({0}), code};
}

ServiceAnswer WorldCupService::exportRequest(const std::string& operation,
                                             const std::map<std::string, std::string>& params,
                                             const std::string& address) {
    const std::int64_t now = clock_.now();
    if (operation == "countries") return {countryList()};
    if (operation == "start_match") {
        if (!sessions_.allow(address)) return refusal("rate");
        return {startMatch(address)};
    }
    const bool forTeam = operation == "now_playing" || operation == "my_matches";
    if (operation != "league" && !forTeam) return refusal("unknown_endpoint");
    std::optional<std::size_t> team;
    // The team is settled before the transaction, so the lambda can dereference it in both team
    // branches, and an unknown code costs no write.
    if (forTeam && !(team = countryIndex(find(params, "team")))) return refusal("unknown_team");
    json answer;
    // A write even though the client only asks for data, because decideUpTo may add results and
    // move its marker.
    database_.write([&](Transaction& tx) {
        decideUpTo(tx, now);
        if (operation == "league")
            answer = league(tx, now);
        else if (operation == "now_playing")
            answer = nowPlaying(tx, *team, now);
        else
            answer = myMatches(tx, *team, now);
    });
    return {answer};
}

ServiceAnswer WorldCupService::importRequest(const std::string& operation,
                                             const std::map<std::string, std::string>& params,
                                             const std::string&) {
    if (operation != "send_score") return refusal("unknown_endpoint");
    if (!sendScore(params)) return refusal("score_refused");
    return {json::array({1})};
}

json WorldCupService::countryList() const {
    json list = json::array();
    for (const auto& country : countries())
        list.push_back(json::array({country.name, country.code}));
    return list;
}

// Fills the interval after decidedUntil up to and including now. With the marker at 10:00 and now
// at 11:05, the 10:30 and 11:00 matches are decided and the 10:00 one is skipped. If the clock has
// not passed the marker, nothing changes.
void WorldCupService::decideUpTo(Transaction& tx, std::int64_t now) const {
    const std::int64_t decidedUntil = std::stoll(metaValue(tx, "world_cup_decided_until"));
    if (now <= decidedUntil) return;
    // Begins on the marker's own day, as later matches of that day may still be open. Days dropped
    // by the limit stay without results, since the marker moves past them.
    const std::int64_t firstDay = std::max(
        {std::int64_t{0}, schedule_->dayOf(decidedUntil), schedule_->dayOf(now) - kMaxDaysDecidedAtOnce});
    for (std::int64_t day = firstDay; day <= schedule_->dayOf(now); ++day) {
        for (int slot = 0; slot < kMatchesPerDay; ++slot) {
            const WorldCupMatch match = schedule_->match(day, slot);
            if (match.startsAt <= decidedUntil || match.startsAt > now) continue;
            const auto [home, away] = schedule_->decidedGoals(day, slot);
            // A score can be reported before the scheduled kick-off, so the row may already exist;
            // the conflict clause lets the reported result stand.
            tx.query("INSERT INTO wc_results (day, slot, home, away, home_goals, away_goals, reported) "
                     "VALUES ($1, "
                     "$2, $3, $4, $5, $6, 0) ON CONFLICT (day, slot) DO NOTHING",
                     {day, std::int64_t{slot}, std::string(countries()[match.home].code),
                      std::string(countries()[match.away].code), std::int64_t{home}, std::int64_t{away}});
        }
    }
    setMeta(tx, "world_cup_decided_until", std::to_string(now));
}

json WorldCupService::league(Transaction& tx, std::int64_t now) const {
    struct Row {
        std::size_t country;
        int points = 0, goalDifference = 0, goalsFor = 0;
    };
    std::array<Row, kCountryCount> rows{};
    for (std::size_t i = 0; i < kCountryCount; ++i)
        rows[i].country = i;
    // Day 100 gives 100 - 100 % 47 = 94, so the table covers days 94 to 140 and starts from zero
    // on day 141.
    const std::int64_t today = std::max<std::int64_t>(0, schedule_->dayOf(now));
    const std::int64_t seasonStart = today - today % kDaysPerWorldCupSeason;
    const auto results =
        tx.query("SELECT home, away, home_goals, away_goals FROM wc_results WHERE day >= $1 AND "
                 "day < $2",
                 {seasonStart, seasonStart + kDaysPerWorldCupSeason});
    for (const auto& result : results) {
        const auto home = countryIndex(asText(result[0]));
        const auto away = countryIndex(asText(result[1]));
        if (!home || !away) continue;
        const int h = static_cast<int>(asInt(result[2]));
        const int a = static_cast<int>(asInt(result[3]));
        rows[*home].points += h > a ? 3 : h == a ? 1 : 0;
        rows[*away].points += a > h ? 3 : h == a ? 1 : 0;
        rows[*home].goalDifference += h - a;
        rows[*away].goalDifference += a - h;
        rows[*home].goalsFor += h;
        rows[*away].goalsFor += a;
    }
    // Sorting breaks the link between a row's place and its country index, which is why Row
    // carries the index. The name comes last so that level countries keep a steady order.
    std::sort(rows.begin(), rows.end(), [](const Row& x, const Row& y) {
        if (x.points != y.points) return x.points > y.points;
        if (x.goalDifference != y.goalDifference) return x.goalDifference > y.goalDifference;
        if (x.goalsFor != y.goalsFor) return x.goalsFor > y.goalsFor;
        return countries()[x.country].name < countries()[y.country].name;
    });
    json table = json::array();
    for (const auto& row : rows)
        table.push_back(json::array({countries()[row.country].name, row.points}));
    return table;
}

// A match counts as over once it has a result or its kick-off has come, even at that very second,
// which agrees with decideUpTo.
std::int64_t WorldCupService::nextMatchDay(Transaction& tx, std::size_t team, std::int64_t now) const {
    const std::int64_t today = std::max<std::int64_t>(0, schedule_->dayOf(now));
    const WorldCupMatch match = schedule_->matchOf(team, today);
    const bool played = tx.queryOne("SELECT 1 FROM wc_results WHERE day = $1 AND slot = $2",
                                    {match.day, std::int64_t{match.slot}})
                            .has_value();
    return played || match.startsAt <= now ? today + 1 : today;
}

json WorldCupService::nowPlaying(Transaction& tx, std::size_t team, std::int64_t now) const {
    const std::int64_t today = std::max<std::int64_t>(0, schedule_->dayOf(now));
    const std::int64_t day = nextMatchDay(tx, team, now);
    const WorldCupMatch match = schedule_->matchOf(team, day);
    const std::size_t opponent = match.home == team ? match.away : match.home;
    // The opponent comes first whether at home or away, the same order in which sendScore reads
    // the goals. The last element is 0 for a match today and 1 for tomorrow.
    return json::array({countries()[opponent].code, countries()[team].code,
                        WorldCupSchedule::timeText(match.startsAt), day == today ? 0 : 1});
}

json WorldCupService::myMatches(Transaction& tx, std::size_t team, std::int64_t now) const {
    json fixtures = json::array();
    const std::int64_t first = nextMatchDay(tx, team, now);
    // Every country plays daily, so consecutive days give consecutive fixtures. They may run into
    // the next season, as the schedule derives the season from each day.
    for (std::int64_t day = first; day < first + kFixturesShown; ++day) {
        const WorldCupMatch match = schedule_->matchOf(team, day);
        const std::size_t opponent = match.home == team ? match.away : match.home;
        fixtures.push_back(json::array({countries()[opponent].code, countries()[team].code,
                                        WorldCupSchedule::timeText(match.startsAt)}));
    }
    return fixtures;
}

json WorldCupService::startMatch(const std::string&) {
    const std::int64_t now = clock_.now();
    const std::string id = randomId(kSessionIdLength);
    database_.write([&](Transaction& tx) {
        // Clears out expired sessions, used or not, by the same limit that sendScore applies; one
        // exactly at the limit is kept and still accepted.
        tx.query("DELETE FROM wc_sessions WHERE created_at < $1", {now - config_.worldCupSessionSeconds});
        tx.query("INSERT INTO wc_sessions (session_id, created_at) VALUES ($1, $2)", {id, now});
    });
    return json::array({id});
}

bool WorldCupService::sendScore(const std::map<std::string, std::string>& form) {
    const auto team = countryIndex(find(form, "team"));
    const std::string score = find(form, "score");
    const std::string session = find(form, "sess_id");
    // Splits at the first dash, opponent's goals first: "2-1" means the team lost. "1-2-3" fails
    // because "2-3" is not a number.
    const auto dash = score.find('-');
    if (!team || dash == std::string::npos || session.empty()) return false;
    const auto cpuGoals = goals(score.substr(0, dash));
    const auto playerGoals = goals(score.substr(dash + 1));
    if (!cpuGoals || !playerGoals) return false;
    const std::int64_t now = clock_.now();
    bool accepted = false;
    database_.write([&](Transaction& tx) {
        decideUpTo(tx, now);
        const auto row = tx.queryOne(
            "SELECT created_at FROM wc_sessions WHERE session_id = $1 AND used_at IS NULL", {session});
        // These early returns do not throw, so results just written by decideUpTo stay, and the
        // session remains unused for another try.
        if (!row || now - asInt(row->at(0)) > config_.worldCupSessionSeconds) return;
        const std::int64_t today = schedule_->dayOf(now);
        // Both countries share one match, so the first report takes it and the other side is
        // refused. Past this check the match has no row, and the insert needs no conflict clause.
        if (today < 0 || nextMatchDay(tx, *team, now) != today) return; // the team has no match left today
        const WorldCupMatch match = schedule_->matchOf(*team, today);
        // The score is given from the team's side but stored by home and away: "2-1" from an away
        // team is saved as home 2, away 1.
        const bool home = match.home == *team;
        tx.query("INSERT INTO wc_results (day, slot, home, away, home_goals, away_goals, reported) VALUES "
                 "($1, $2, "
                 "$3, $4, $5, $6, 1)",
                 {match.day, std::int64_t{match.slot}, std::string(countries()[match.home].code),
                  std::string(countries()[match.away].code), std::int64_t{home ? *playerGoals : *cpuGoals},
                  std::int64_t{home ? *cpuGoals : *playerGoals}});
        // Marked in the same transaction as the result, so a session is spent exactly when its
        // score is stored.
        tx.query("UPDATE wc_sessions SET used_at = $2 WHERE session_id = $1", {session, now});
        accepted = true;
    });
    return accepted;
}

} // namespace wb::service
