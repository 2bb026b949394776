#pragma once
// The game service: every endpoint the game's online mode calls, with the rules the game leaves to its
// server. The request hash is recomputed from the identity it stands for and must match; a request acts
// only for the player its hash belongs to; results are computed here from a started match, once; leavers
// are penalised here, once; seasons roll over on their own.
// Depends on storage/Database, the clock and the config; answers are JSON objects whose `status` is 1 on
// success, 0 with a `code` text otherwise.

#include "Clock.h"
#include "RateLimiter.h"
#include "ServiceAnswer.h"
#include "ServiceConfig.h"
#include "game/GameQuery.h"
#include "game/OnlinePresence.h"
#include "storage/Database.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace wb::service {

class GameService {
public:
    GameService(Database& database, const Clock& clock, const ServiceConfig& config);

    /// Seeds a fresh database (practice profiles, the first season) and checks that an old one was made
    /// with the same hash offset. Throws std::runtime_error when it was not.
    void prepare();

    ServiceAnswer handle(const GameQuery& query, const std::string& address);

    /// The refusal every failed request gets.
    static ServiceAnswer refusal(const std::string& code);
    /// The endpoint names it serves (the metrics label others "unknown").
    static bool knows(const std::string& endpoint);

private:
    struct Player;
    using Handler = nlohmann::json (GameService::*)(const GameQuery&, const std::string&);
    static const std::map<std::string, Handler>& handlers();

    nlohmann::json openGame(const GameQuery& query, const std::string& address);
    nlohmann::json saveName(const GameQuery& query, const std::string& address);
    nlohmann::json getBoard(const GameQuery& query, const std::string& address);
    nlohmann::json getMyInfo(const GameQuery& query, const std::string& address);
    nlohmann::json getSeasonInfo(const GameQuery& query, const std::string& address);
    nlohmann::json penalty(const GameQuery& query, const std::string& address);
    nlohmann::json getOnlineCount(const GameQuery& query, const std::string& address);
    nlohmann::json getUsers2(const GameQuery& query, const std::string& address);
    nlohmann::json startGame(const GameQuery& query, const std::string& address);
    nlohmann::json gameData(const GameQuery& query, const std::string& address);

    /// The player the request's hash belongs to, checked against the user id and device number it names
    /// (the device number unless empty: getBoard and getUsers2 name none).
    Player verifyPlayer(Transaction& tx, const GameQuery& query, const std::string& namedUserId,
                        const std::string& namedPhoneId, const std::string& address);
    /// The same for a row of the player's columns (Player::kColumns first) read by a request's own
    /// statement, or none when no player has the hash.
    Player checkPlayer(const DbRow* row, const GameQuery& query, const std::string& namedUserId,
                       const std::string& namedPhoneId, const std::string& address);
    void limitDevice(const std::string& hash);
    void limitUnknown(const std::string& address);
    /// Rolls the season over when it is due, and at most once a second closes the matches left unreported
    /// and writes who was seen online.
    void maintain(std::int64_t now);
    /// At most every 100 ms, PostgreSQL's pending changes of the board's counts added to the totals.
    void foldBoardCounts();
    void rollSeason(Transaction& tx, std::int64_t now);
    void closeLeftMatches(Transaction& tx, std::int64_t now);

    Database& database_;
    const Clock& clock_;
    ServiceConfig config_;
    std::int64_t seasonAnchor_ = 0;
    std::atomic<std::int64_t> maintainedAt_{INT64_MIN};
    std::atomic<std::int64_t> foldDue_{0}; // steady clock ticks
    std::atomic<int> folds_{0};
    std::atomic<std::int64_t> knownSeason_{0}; // the season this process has seen stored
    std::mutex seasonMutex_;
    OnlinePresence presence_;
    RateLimiter devices_;
    RateLimiter unknown_;
    RateLimiter registrations_;
    std::string boardStatement_;                  // getBoard's one statement, for this database
    std::string infoStatement_;                   // getMyInfo's
    std::vector<std::string> topBoardStatements_; // getBoard's on PostgreSQL for each of the top pages
};

} // namespace wb::service
