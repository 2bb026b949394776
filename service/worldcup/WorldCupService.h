#pragma once
// The World Cup service: the league of 48 countries, its table, each country's match of the day and coming
// fixtures, single-use session ids and the one score report a session allows. Matches nobody reported are
// decided at their kick-off from the seed, so the league moves on its own. Answers are JSON arrays read by
// position; a refused request gets [0].
// Depends on storage/Database, the clock and the config.

#include "Clock.h"
#include "RateLimiter.h"
#include "ServiceAnswer.h"
#include "ServiceConfig.h"
#include "storage/Database.h"
#include "worldcup/WorldCupSchedule.h"

#include <map>
#include <optional>
#include <string>

namespace wb::service {

class WorldCupService {
public:
    WorldCupService(Database& database, const Clock& clock, const ServiceConfig& config);

    /// Fixes the league's first day in a fresh database.
    void prepare();

    /// GET /export.php?<operation>&…
    ServiceAnswer exportRequest(const std::string& operation,
                                const std::map<std::string, std::string>& params, const std::string& address);
    /// POST /import.php?<operation> with a form.
    ServiceAnswer importRequest(const std::string& operation,
                                const std::map<std::string, std::string>& params, const std::string& address);

    static ServiceAnswer refusal(const std::string& code);

private:
    nlohmann::json countryList() const;
    nlohmann::json league(Transaction& tx, std::int64_t now) const;
    nlohmann::json nowPlaying(Transaction& tx, std::size_t team, std::int64_t now) const;
    nlohmann::json myMatches(Transaction& tx, std::size_t team, std::int64_t now) const;
    nlohmann::json startMatch(const std::string& address);
    bool sendScore(const std::map<std::string, std::string>& form);

    /// The day of the country's next match still to be played: today's, or tomorrow's once today's is over.
    std::int64_t nextMatchDay(Transaction& tx, std::size_t team, std::int64_t now) const;
    /// Writes a seeded result for every match that has kicked off without one.
    void decideUpTo(Transaction& tx, std::int64_t now) const;

    Database& database_;
    const Clock& clock_;
    ServiceConfig config_;
    std::optional<WorldCupSchedule> schedule_;
    RateLimiter sessions_;
};

} // namespace wb::service
