#pragma once
// The game service run inside the test on a fresh database of the running test's backend, every statement
// it runs recorded with its parameters: the query-plan test looks at each one. The database is reachable
// beside it for seeding and for EXPLAIN.

#include "service/ServiceProcess.h"
#include "storage/Database.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <set>

namespace wb::service {
class GameService;
}

namespace wb::service::test {

struct TracedStatement {
    std::string sql;
    std::vector<DbValue> params;
    bool operator<(const TracedStatement& other) const { return sql < other.sql; }
};

class TracedStorage : public ServiceCaller {
public:
    TracedStorage();
    ~TracedStorage() override;

    /// The game service in this process, with the built-in config and generous rate limits.
    nlohmann::json call(const std::string& target) const override;
    /// The database itself (not traced).
    Database& database() { return *database_; }
    /// Every distinct statement the service ran since the last clear, with the parameters of its first run.
    std::set<TracedStatement> statements() const;
    void clear();
    void advance(std::int64_t seconds);

private:
    class Tracing;
    class FixedClock;
    std::filesystem::path folder_;
    std::string postgresDatabase_;
    std::unique_ptr<Database> database_;
    std::unique_ptr<Tracing> tracing_;
    std::unique_ptr<FixedClock> clock_;
    std::unique_ptr<GameService> game_;
};

} // namespace wb::service::test
