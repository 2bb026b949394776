#include "game/GameService.h"

#include "RandomId.h"
#include "Refusal.h"
#include "game/BoardRank.h"
#include "game/MatchResult.h"
#include "game/Nickname.h"
#include "game/PracticeProfiles.h"
#include "game/Season.h"
#include "platform/digest/RequestHash.h"
#include "storage/Meta.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <random>

namespace wb::service {

using nlohmann::json;

namespace {

constexpr int kBoardPageRows = 10;
constexpr int kCandidates = 24;                         // a room shows at most 24 opponents
constexpr std::int64_t kRegistrationRetrySeconds = 600; // a lost registration answer may be asked again
constexpr std::size_t kUserIdLength = 20;
constexpr std::size_t kTokenLength = 16;

bool isDeviceNumber(const std::string& text) {
    if (text.size() != 6 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    return text[0] != '0' && text != "999999"; // at least 100000, below 999999
}

// Compares without stopping at the first difference, so the time taken tells nothing about a hash.
bool sameSecret(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

const std::string& need(const GameQuery& query, const std::string& key) {
    const std::string* value = query.find(key);
    if (value == nullptr) throw Refusal("missing_param");
    return *value;
}

std::optional<std::int64_t> wholeNumber(const std::string& text, std::int64_t least, std::int64_t most) {
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const std::int64_t value = std::stoll(text);
    if (value < least || value > most) return std::nullopt;
    return value;
}

// The next board order number: PostgreSQL draws it from a sequence, so processes side by side never take
// the same one; SQLite has one writer at a time, so the highest plus one is free.
const char* nextSeq(const Database& database) {
    return database.dialect() == "postgresql" ? "nextval('users_seq')"
                                              : "(SELECT COALESCE(MAX(seq), 0) + 1 FROM users)";
}

void insertUser(Transaction& tx, const char* seq, const std::string& userId, const std::string& name,
                const std::string& nameKey, const DbValue& phoneId, const DbValue& userHash, int score,
                std::int64_t now) {
    tx.query(std::string("INSERT INTO users (user_id, seq, name, name_key, phone_id, user_hash, practice, "
                         "season_start_score, score, created_at) VALUES ($1, ") +
                 seq + ", $2, $3, $4, $5, $6, $7, $7, $8)",
             {userId, name, nameKey, phoneId, userHash,
              std::int64_t{std::holds_alternative<std::monostate>(phoneId)}, std::int64_t{score}, now});
}

// The kCandidates players nearest `score`, never `userId`: three index ranges (the same score, the next
// higher, the next lower), each at most kCandidates + 1 rows, merged by distance.
std::vector<DbRow> nearestPlayers(Transaction& tx, const std::string& userId, std::int64_t score) {
    const std::int64_t limit = kCandidates + 1;
    // no order within the tie: any order would let the planner walk another index past the range
    auto rows =
        tx.query("SELECT user_id, name, score, seq FROM users WHERE score = $1 AND user_id <> $2 LIMIT $3",
                 {score, userId, limit});
    for (const char* range : {"score > $1 AND user_id <> $2 ORDER BY score ASC",
                              "score < $1 AND user_id <> $2 ORDER BY score DESC"}) {
        auto more =
            tx.query(std::string("SELECT user_id, name, score, seq FROM users WHERE ") + range + " LIMIT $3",
                     {score, userId, limit});
        rows.insert(rows.end(), more.begin(), more.end());
    }
    std::sort(rows.begin(), rows.end(), [&](const DbRow& a, const DbRow& b) {
        const auto distance = [&](const DbRow& row) { return std::abs(asInt(row[2]) - score); };
        return std::pair(distance(a), asInt(a[3])) < std::pair(distance(b), asInt(b[3]));
    });
    if (rows.size() > static_cast<std::size_t>(kCandidates)) rows.resize(kCandidates);
    return rows;
}

// getBoard's one statement, around the board's common table expressions: the player, everyone's count and
// the page (none past the last) as one view of the board. Each row is the player's columns and the count,
// then one player of the page. The player is found first (MATERIALIZED), so no planner walks the players
// to meet the page.
std::string boardStatement(const std::string& pageTables, const char* playerColumns) {
    return std::string("WITH board_me AS MATERIALIZED (SELECT ") + playerColumns +
           " FROM users WHERE user_hash = $1), " + pageTables +
           " SELECT board_me.*, board_total.players, board_page.user_id, board_page.name, board_page.score, "
           "board_page.win, board_page.loss FROM board_me CROSS JOIN board_total LEFT JOIN board_page ON 1 = "
           "1 "
           "ORDER BY board_page.score DESC, board_page.seq ASC";
}

} // namespace

struct GameService::Player {
    std::string userId;
    std::string phoneId;
    std::string name;
    std::int64_t score = 0;
    std::int64_t win = 0;
    std::int64_t loss = 0;
    std::int64_t userStatus = 0;
    std::int64_t seq = 0;

    static constexpr const char* kColumns = "user_id, phone_id, name, score, win, loss, user_status, seq";
    static Player from(const DbRow& row) {
        return {asText(row[0]), asText(row[1]), asText(row[2]), asInt(row[3]),
                asInt(row[4]),  asInt(row[5]),  asInt(row[6]),  asInt(row[7])};
    }
};

GameService::GameService(Database& database, const Clock& clock, const ServiceConfig& config)
    : database_(database), clock_(clock), config_(config), presence_(config.onlineWindowSeconds, kCandidates),
      devices_(config.rate.devicePerMinute, config.rate.deviceBurst),
      unknown_(config.rate.unknownPerMinute, config.rate.unknownPerMinute),
      registrations_(config.rate.registrationsPerHour / 60.0, config.rate.registrationsPerHour),
      // The page's length is written in, not a parameter: PostgreSQL plans a LIMIT of unknown length as a
      // tenth of the players and would plan the statement anew on every run (about 1 ms of its CPU at a
      // million players), where a plan for any player and page now serves every run.
      boardStatement_(boardStatement(
          BoardRank::pageTables(database.dialect(), "$2", std::to_string(kBoardPageRows)), Player::kColumns)),
      // one statement: the player and its position
      infoStatement_(std::string("SELECT ") + Player::kColumns + ", " +
                     BoardRank::positionOf(database.dialect(), "me.score", "me.seq") +
                     " FROM users me WHERE user_hash = $1") {
    // the top pages' statements, one a page, made once: most getBoard requests ask for one of them
    for (std::int64_t offset = 0; BoardRank::onTopPages(offset, kBoardPageRows); offset += kBoardPageRows)
        topBoardStatements_.push_back(
            boardStatement(BoardRank::topPageTables(offset, kBoardPageRows), Player::kColumns));
}

void GameService::prepare() {
    const std::int64_t now = clock_.now();
    database_.write([&](Transaction& tx) {
        const std::string offset = metaValue(tx, "hash_offset");
        if (offset.empty()) {
            const std::int64_t anchor = dayStart(now);
            setMeta(tx, "hash_offset", std::to_string(config_.hashOffset));
            setMeta(tx, "season_anchor", std::to_string(anchor));
            tx.query("INSERT INTO seasons (season, started_at) VALUES (1, $1)", {anchor});
            for (const auto& profile : practiceProfiles(config_.practiceProfiles, config_.startScore))
                insertUser(tx, nextSeq(database_), "p" + randomId(kUserIdLength - 1), profile.name,
                           *nicknameKey(profile.name), std::monostate{}, std::monostate{}, profile.score,
                           now);
        } else if (offset != std::to_string(config_.hashOffset)) {
            throw std::runtime_error("the database was made with hash_offset " + offset +
                                     ", the config says " + std::to_string(config_.hashOffset) +
                                     ": every stored hash would be wrong");
        }
        seasonAnchor_ = std::stoll(metaValue(tx, "season_anchor"));
    });
}

const std::map<std::string, GameService::Handler>& GameService::handlers() {
    static const std::map<std::string, Handler> kHandlers = {{"openGame", &GameService::openGame},
                                                             {"saveName", &GameService::saveName},
                                                             {"getBoard", &GameService::getBoard},
                                                             {"getMyInfo", &GameService::getMyInfo},
                                                             {"getSeasonInfo", &GameService::getSeasonInfo},
                                                             {"penalty", &GameService::penalty},
                                                             {"getOnlineCount", &GameService::getOnlineCount},
                                                             {"getUsers2", &GameService::getUsers2},
                                                             {"startGame", &GameService::startGame},
                                                             {"gameData", &GameService::gameData}};
    return kHandlers;
}

bool GameService::knows(const std::string& endpoint) {
    return handlers().count(endpoint) != 0;
}

ServiceAnswer GameService::refusal(const std::string& code) {
    return {json{{"status", 0}, {"code", code}}, code};
}

ServiceAnswer GameService::handle(const GameQuery& query, const std::string& address) {
    const auto handler = handlers().find(query.endpoint);
    if (handler == handlers().end()) return refusal("unknown_endpoint");
    try {
        maintain(clock_.now());
        json body = (this->*handler->second)(query, address);
        body["status"] = 1;
        return {std::move(body), "ok"};
    } catch (const Refusal& refused) {
        return refusal(refused.code());
    }
}

void GameService::limitDevice(const std::string& hash) {
    if (!devices_.allow(hash)) throw Refusal("rate");
}

void GameService::limitUnknown(const std::string& address) {
    if (!unknown_.allow(address)) throw Refusal("rate");
}

GameService::Player GameService::verifyPlayer(Transaction& tx, const GameQuery& query,
                                              const std::string& namedUserId, const std::string& namedPhoneId,
                                              const std::string& address) {
    const auto row =
        tx.queryOne(std::string("SELECT ") + Player::kColumns + " FROM users WHERE user_hash = $1",
                    {need(query, "hash")});
    return checkPlayer(row ? &*row : nullptr, query, namedUserId, namedPhoneId, address);
}

GameService::Player GameService::checkPlayer(const DbRow* row, const GameQuery& query,
                                             const std::string& namedUserId, const std::string& namedPhoneId,
                                             const std::string& address) {
    const std::string& hash = need(query, "hash");
    if (row == nullptr) {
        limitUnknown(address);
        throw Refusal("bad_hash");
    }
    Player player = Player::from(*row);
    // the stored hash was made from the same identity; recomputing it guards against a stale row
    if (!sameSecret(requestHash(player.userId + "_" + player.phoneId, config_.hashOffset), hash))
        throw Refusal("bad_hash");
    if (namedUserId != player.userId || (!namedPhoneId.empty() && namedPhoneId != player.phoneId))
        throw Refusal("identity_mismatch");
    limitDevice(hash);
    presence_.seen(player.phoneId, clock_.now());
    return player;
}

void GameService::maintain(std::int64_t now) {
    // A new season must be in place before any request of it is answered, in every process: the first
    // request to see it due rolls it (or finds that another process has) while the others wait.
    const std::int64_t season = seasonAt(seasonAnchor_, config_.seasonDays, now).number;
    if (season > knownSeason_.load()) {
        const std::lock_guard lock(seasonMutex_);
        if (season > knownSeason_.load()) {
            database_.write([&](Transaction& tx) { rollSeason(tx, now); });
            knownSeason_ = season;
        }
    }
    if (database_.dialect() == "postgresql") foldBoardCounts();
    if (maintainedAt_.exchange(now) == now) return;
    database_.write([&](Transaction& tx) {
        closeLeftMatches(tx, now);
        presence_.flush(tx, now);
    });
}

void GameService::foldBoardCounts() {
    // PostgreSQL's writers append their changes of the board's counts, and every read of the board adds up
    // what is appended beside the totals: folded every 100 ms (by one process at a time), that stays the
    // changes of a tenth of a second. Their deleted rows are given back every second, or each read would
    // also step over the deleted rows of the last minute.
    using Steady = std::chrono::steady_clock;
    constexpr auto kFoldEvery = std::chrono::milliseconds(100);
    constexpr int kFoldsAReclaim = 10;
    const auto now = Steady::now().time_since_epoch().count();
    auto due = foldDue_.load();
    if (now < due || !foldDue_.compare_exchange_strong(due, now + Steady::duration(kFoldEvery).count()))
        return;
    database_.write([](Transaction& tx) { tx.query("SELECT board_fold_unless_busy()"); });
    if (++folds_ % kFoldsAReclaim == 0) database_.reclaim("board_pending");
}

void GameService::rollSeason(Transaction& tx, std::int64_t now) {
    const Season current = seasonAt(seasonAnchor_, config_.seasonDays, now);
    const std::int64_t stored = asInt(tx.queryOne("SELECT MAX(season) FROM seasons")->at(0));
    if (stored >= current.number) return;
    // the ended season's table is kept as it stood; the new season starts everyone from their start points
    tx.query(
        "INSERT INTO season_results (season, user_id, name, position, score, win, loss) SELECT $1, user_id, "
        "name, ROW_NUMBER() OVER (ORDER BY score DESC, seq ASC), score, win, loss FROM users",
        {stored});
    tx.query("UPDATE seasons SET ended_at = $2 WHERE season = $1",
             {stored, seasonAnchor_ + stored * config_.seasonDays * kSecondsPerDay});
    tx.query(
        "UPDATE users SET season_start_score = CASE WHEN practice = 1 THEN season_start_score ELSE $1 END, "
        "win = 0, loss = 0",
        {std::int64_t{config_.startScore}});
    tx.query("UPDATE users SET score = season_start_score");
    tx.query("INSERT INTO seasons (season, started_at) VALUES ($1, $2)", {current.number, current.startsAt});
}

namespace {

// Applies a match's points and counts to the player; points never go below 0. Returns the change made.
// The counts are written first: that takes the player's row, so the points read back cannot move under
// another process's write before this one commits.
std::int64_t applyResult(Transaction& tx, const std::string& userId, std::int64_t change, bool won) {
    const std::int64_t score = asInt(
        tx.queryOne("UPDATE users SET win = win + $2, loss = loss + $3 WHERE user_id = $1 RETURNING score",
                    {userId, std::int64_t{won}, std::int64_t{!won}})
            ->at(0));
    const std::int64_t next = std::max<std::int64_t>(0, score + change);
    tx.query("UPDATE users SET score = $2 WHERE user_id = $1", {userId, next});
    return next - score;
}

// Closes a match that is still open and answers whether this call closed it. The condition is checked by
// the write itself, under the match's row: of two processes closing one match at once, the second finds
// it closed and changes nothing, so a result or a leaver's penalty counts once.
bool claimMatch(Transaction& tx, std::int64_t matchId, std::int64_t now, const std::string& outcome) {
    tx.query("UPDATE matches SET closed_at = $2, outcome = $3 WHERE match_id = $1 AND closed_at IS NULL",
             {matchId, now, outcome});
    return tx.changes() == 1;
}

void closeAsLeft(Transaction& tx, std::int64_t matchId, const std::string& player, int scoreChange,
                 std::int64_t now) {
    if (!claimMatch(tx, matchId, now, "left")) return;
    const std::int64_t change = applyResult(tx, player, -scoreChange, false);
    tx.query("UPDATE users SET user_status = 1 WHERE user_id = $1", {player});
    tx.query("UPDATE matches SET score_change = $2 WHERE match_id = $1", {matchId, change});
}

} // namespace

void GameService::closeLeftMatches(Transaction& tx, std::int64_t now) {
    const auto rows =
        tx.query("SELECT match_id, player FROM matches WHERE closed_at IS NULL AND started_at <= $1",
                 {now - config_.leaverTimeoutSeconds});
    for (const auto& row : rows)
        closeAsLeft(tx, asInt(row[0]), asText(row[1]), config_.scoreChange, now);
}

json GameService::openGame(const GameQuery& query, const std::string& address) {
    const std::string& identity = need(query, "phone_id");
    const std::string& hash = need(query, "hash");
    const std::int64_t now = clock_.now();
    if (isDeviceNumber(identity)) {
        if (!sameSecret(requestHash(identity, config_.hashOffset), hash)) {
            limitUnknown(address);
            throw Refusal("bad_hash");
        }
        limitDevice(hash);
        database_.write([&](Transaction& tx) {
            if (tx.queryOne("SELECT 1 FROM devices WHERE phone_id = $1", {identity})) return;
            limitUnknown(address); // a new device is an unknown caller until it registers
            tx.query("INSERT INTO devices (phone_id, phone_hash, created_at) VALUES ($1, $2, $3)",
                     {identity, hash, now});
        });
        presence_.seen(identity, now);
        return json::object();
    }
    const auto separator = identity.rfind('_');
    if (separator == std::string::npos) throw Refusal("bad_param");
    database_.write([&](Transaction& tx) {
        const Player player =
            verifyPlayer(tx, query, identity.substr(0, separator), identity.substr(separator + 1), address);
        tx.query("UPDATE users SET confirmed_at = $2 WHERE user_id = $1 AND confirmed_at IS NULL",
                 {player.userId, now});
    });
    return json::object();
}

json GameService::saveName(const GameQuery& query, const std::string& address) {
    const std::string& name = need(query, "username");
    const std::string& hash = need(query, "hash");
    if (!registrations_.allow(address)) throw Refusal("rate");
    const auto key = nicknameKey(name);
    if (!key) throw Refusal("bad_name");
    const std::int64_t now = clock_.now();
    std::string userId;
    database_.write([&](Transaction& tx) {
        const auto device = tx.queryOne("SELECT phone_id FROM devices WHERE phone_hash = $1", {hash});
        if (!device) {
            limitUnknown(address);
            throw Refusal("bad_hash");
        }
        const std::string phoneId = asText(device->at(0));
        // Only the answer of a registration that never arrived is given again: the same name on the same
        // device, soon after, and before the player has used its new identity once. Anything else is a new
        // player, since two phones may have drawn the same device number.
        const auto lost = tx.queryOne("SELECT user_id FROM users WHERE phone_id = $1 AND name_key = $2 AND "
                                      "confirmed_at IS NULL AND created_at >= $3",
                                      {phoneId, *key, now - kRegistrationRetrySeconds});
        if (lost) {
            userId = asText(lost->at(0));
            return;
        }
        if (tx.queryOne("SELECT 1 FROM users WHERE name_key = $1", {*key})) throw Refusal("name_taken");
        userId = randomId(kUserIdLength);
        insertUser(tx, nextSeq(database_), userId, name, *key, phoneId,
                   requestHash(userId + "_" + phoneId, config_.hashOffset), config_.startScore, now);
    });
    return json{{"user_id", userId}};
}

json GameService::getBoard(const GameQuery& query, const std::string& address) {
    const std::string& userId = need(query, "user_id");
    const auto page = wholeNumber(need(query, "page"), 1, 100'000'000);
    const std::string& hash = need(query, "hash");
    const std::int64_t offset = page ? (*page - 1) * kBoardPageRows : 0;
    std::optional<Player> me;
    std::int64_t players = 0;
    std::vector<DbRow> rows; // user_id, name, score, win, loss
    if (database_.dialect() == "postgresql") {
        // across the network: one statement, one round trip
        constexpr std::size_t kCount = 8, kPage = 9;
        const auto found =
            BoardRank::onTopPages(offset, kBoardPageRows)
                ? database_.readStatement(
                      topBoardStatements_[static_cast<std::size_t>(offset / kBoardPageRows)], {hash})
                : database_.readStatement(boardStatement_, {hash, offset});
        me = checkPlayer(found.empty() ? nullptr : &found.front(), query, userId, {}, address);
        players = asInt(found.front()[kCount]);
        for (const auto& row : found)
            if (!std::holds_alternative<std::monostate>(row[kPage])) // else a page of no one
                rows.emplace_back(row.begin() + kPage, row.end());
    } else {
        database_.read([&](Transaction& tx) {
            me = verifyPlayer(tx, query, userId, {}, address);
            const BoardRank::Scores scores = BoardRank::scores(tx);
            players = scores.count();
            if (page && offset < players) rows = BoardRank::page(tx, scores, offset, kBoardPageRows);
        });
    }
    const std::int64_t pageCount = std::max<std::int64_t>(1, (players + kBoardPageRows - 1) / kBoardPageRows);
    if (!page || *page > pageCount) throw Refusal("page");
    json users = json::array();
    for (const auto& row : rows)
        users.push_back({{"username", asText(row[1])},
                         {"score", asInt(row[2])},
                         {"win", asInt(row[3])},
                         {"loss", asInt(row[4])},
                         {"is_me", asText(row[0]) == me->userId ? 1 : 0}});
    return json{{"users", users}, {"page_count", pageCount}};
}

json GameService::getMyInfo(const GameQuery& query, const std::string& address) {
    const std::string& userId = need(query, "user_id");
    const std::string& phoneId = need(query, "phone_id");
    const auto rows = database_.readStatement(infoStatement_, {need(query, "hash")});
    const Player me = checkPlayer(rows.empty() ? nullptr : &rows.front(), query, userId, phoneId, address);
    return json{{"user_status", me.userStatus},
                {"win", me.win},
                {"loss", me.loss},
                {"score", me.score},
                {"position", asInt(rows.front()[8])}};
}

json GameService::getSeasonInfo(const GameQuery& query, const std::string& address) {
    const std::string& userId = need(query, "user_id");
    database_.read(
        [&](Transaction& tx) { verifyPlayer(tx, query, userId, need(query, "phone_id"), address); });
    const std::int64_t now = clock_.now();
    const Season season = seasonAt(seasonAnchor_, config_.seasonDays, now);
    return json{{"season", std::to_string(season.number)}, {"days_left", season.daysLeft(now)}};
}

json GameService::penalty(const GameQuery& query, const std::string& address) {
    const std::string& userId = need(query, "user_id");
    // The points were taken when the match was found left; this only acknowledges, so a repeat changes
    // nothing.
    database_.write([&](Transaction& tx) {
        const Player me = verifyPlayer(tx, query, userId, need(query, "phone_id"), address);
        tx.query("UPDATE users SET user_status = 0 WHERE user_id = $1", {me.userId});
    });
    return json::object();
}

json GameService::getOnlineCount(const GameQuery& query, const std::string& address) {
    const auto room = wholeNumber(need(query, "room_id"), 1, 3);
    const std::string& phoneId = need(query, "phone_id");
    const std::string& hash = need(query, "hash");
    if (!room) throw Refusal("bad_param");
    bool known = false;
    database_.read([&](Transaction& tx) {
        // before registration the device's own hash, after it the player's
        known =
            tx.queryOne("SELECT 1 FROM devices WHERE phone_id = $1 AND phone_hash = $2", {phoneId, hash}) ||
            tx.queryOne("SELECT 1 FROM users WHERE phone_id = $1 AND user_hash = $2", {phoneId, hash});
    });
    if (!known) {
        limitUnknown(address);
        throw Refusal("bad_hash");
    }
    limitDevice(hash);
    const std::int64_t now = clock_.now();
    presence_.seen(phoneId, now);
    return json{{"online_count", presence_.roomCount(static_cast<int>(*room), now)}};
}

json GameService::getUsers2(const GameQuery& query, const std::string& address) {
    const std::string& userId = need(query, "user_id");
    if (!wholeNumber(need(query, "score_limit"), 0, 100'000'000)) throw Refusal("bad_param");
    const std::int64_t now = clock_.now();
    json users = json::array();
    database_.write([&](Transaction& tx) {
        const Player me = verifyPlayer(tx, query, userId, {}, address);
        auto rows = nearestPlayers(tx, me.userId, me.score);
        std::shuffle(rows.begin(), rows.end(), std::mt19937(std::random_device{}()));
        // Each candidate hides behind an id of this search only: the game never learns another player's id.
        tx.query("DELETE FROM search_candidates WHERE owner = $1", {me.userId});
        if (rows.empty()) return;
        // one statement for all of them: across a network each statement is a round trip
        std::string insert = "INSERT INTO search_candidates (token, owner, candidate, created_at) VALUES ";
        std::vector<DbValue> params{me.userId, now};
        for (const auto& row : rows) {
            const std::string token = "o" + randomId(kTokenLength);
            insert += (params.size() > 2 ? ", ($" : "($") + std::to_string(params.size() + 1) + ", $1, $" +
                      std::to_string(params.size() + 2) + ", $2)";
            params.emplace_back(token);
            params.emplace_back(asText(row[0]));
            users.push_back(json::array({token, asText(row[1]), asInt(row[2])}));
        }
        tx.query(insert, params);
    });
    return json{{"users", users}};
}

json GameService::startGame(const GameQuery& query, const std::string& address) {
    const std::string& userId = need(query, "user_id");
    const std::string& token = need(query, "other_user");
    const std::int64_t now = clock_.now();
    database_.write([&](Transaction& tx) {
        const Player me = verifyPlayer(tx, query, userId, need(query, "phone_id"), address);
        const auto opponent = tx.queryOne(
            "SELECT candidate FROM search_candidates WHERE token = $1 AND owner = $2", {token, me.userId});
        if (!opponent) throw Refusal("unknown_opponent");
        const auto open = tx.queryOne(
            "SELECT match_id, opponent_token FROM matches WHERE player = $1 AND closed_at IS NULL",
            {me.userId});
        if (open && asText(open->at(1)) == token)
            return; // the same start asked again: the match is already on
        // a new match while another is still open: that one was left
        if (open) closeAsLeft(tx, asInt(open->at(0)), me.userId, config_.scoreChange, now);
        tx.query(
            "INSERT INTO matches (player, opponent, opponent_token, season, started_at) VALUES ($1, $2, $3, "
            "(SELECT MAX(season) FROM seasons), $4)",
            {me.userId, asText(opponent->at(0)), token, now});
    });
    return json::object();
}

json GameService::gameData(const GameQuery& query, const std::string& address) {
    const std::string& ids = need(query, "user_ids");
    const std::string& baskets = need(query, "baskets");
    const auto comma = ids.find(',');
    if (comma == std::string::npos) throw Refusal("bad_param");
    const std::string userId = ids.substr(0, comma);
    const std::string token = ids.substr(comma + 1);
    const auto result = parseBaskets(baskets);
    if (!result) throw Refusal("bad_result");
    const std::int64_t now = clock_.now();
    database_.write([&](Transaction& tx) {
        const Player me = verifyPlayer(tx, query, userId, need(query, "phone_id"), address);
        const auto open = tx.queryOne("SELECT match_id, opponent_token, started_at FROM matches WHERE player "
                                      "= $1 AND closed_at IS NULL",
                                      {me.userId});
        if (!open) throw Refusal("no_match");
        if (asText(open->at(1)) != token) throw Refusal("wrong_opponent");
        // three goals cannot be scored sooner; a forfeit may come at any moment
        if (result->outcome != MatchOutcome::Forfeit && now - asInt(open->at(2)) < config_.minMatchSeconds)
            throw Refusal("too_early");
        const std::int64_t matchId = asInt(open->at(0));
        // a duplicate report that came in at the same moment closed it first
        if (!claimMatch(tx, matchId, now, outcomeName(result->outcome))) throw Refusal("no_match");
        const bool won = result->outcome == MatchOutcome::Win;
        const std::int64_t change =
            applyResult(tx, me.userId, won ? config_.scoreChange : -config_.scoreChange, won);
        tx.query(
            "UPDATE matches SET goals_for = $2, goals_against = $3, score_change = $4 WHERE match_id = $1",
            {matchId, std::int64_t{result->goalsFor}, std::int64_t{result->goalsAgainst}, change});
    });
    return json::object();
}

} // namespace wb::service
