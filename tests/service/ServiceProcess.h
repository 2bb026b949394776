#pragma once
// Starts the real wobbleball-service on a free loopback port with a fresh database in a temporary folder of
// its own, and talks HTTP to it. The service's clock is a file here that the test sets, so a season's end or
// a match's timeout is one write away. Every instance has its own folder and port: tests run in parallel.
// On PostgreSQL (the backend of the running test) its database is a fresh one in the tests' cluster.

#include "service/StorageBackend.h"
#include "support/ServiceLauncher.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace wb::service {
class Database;
}

namespace wb::service::test {

// For tests that send more requests in a moment than a phone ever would.
inline constexpr const char* kGenerousLimits =
    "[rate]\ndevice_burst = 100000\nregistrations_per_hour = 100000\n";

inline constexpr std::int64_t kStartTime = 1'798'156'800; // 2026-12-25 00:00:00 UTC

/// Whatever answers the game's requests: the real program over HTTP, or the services in this process.
class ServiceCaller {
public:
    virtual ~ServiceCaller() = default;
    /// GET of a game-service request that must answer HTTP 200 with JSON.
    virtual nlohmann::json call(const std::string& target) const = 0;
};

class ServiceProcess : public ServiceCaller {
public:
    /// `config` is the text of the TOML config file (none when empty).
    explicit ServiceProcess(const std::string& config = "", std::int64_t startTime = kStartTime);
    /// A second process on the database and the clock of `first` (which must outlive it), with the same
    /// config, as processes side by side behind one address run.
    struct SideBySide {};
    ServiceProcess(const ServiceProcess& first, SideBySide);
    ~ServiceProcess() override;
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;

    /// Stops the service with SIGTERM; returns its exit status (-1 when it had to be killed).
    int stop();
    /// Starts it again on the same database (after stop()).
    void start();

    void setTime(std::int64_t unixSeconds);
    void advance(std::int64_t seconds) { setTime(time() + seconds); }
    std::int64_t time() const { return first_ != nullptr ? first_->time() : time_; }

    int port() const { return process_.port(); }
    const std::filesystem::path& folder() const { return folder_; }
    Backend backend() const { return backend_; }
    /// What --db is given: the SQLite file or the PostgreSQL URI.
    std::string database() const;
    /// The first column of the first row of a query on the service's database ("" when none), read beside
    /// the running service through the service's own storage layer.
    std::string queryDatabase(const std::string& sql) const;
    /// The database's own check ("ok" when sound).
    std::string integrityCheck() const;
    /// What the service wrote to stderr so far (its request log).
    std::string log() const;

    struct Reply {
        int status = 0; // HTTP status, 0 when nothing came back
        std::string body;
        nlohmann::json json() const; // throws when the body is not JSON
    };
    Reply get(const std::string& target) const;
    Reply post(const std::string& target, const std::map<std::string, std::string>& form) const;
    /// GET of a game-service or World Cup request that must answer HTTP 200 with JSON.
    nlohmann::json call(const std::string& target) const override;

private:
    std::unique_ptr<Database> openDatabase() const;

    std::filesystem::path clockFile() const;

    std::filesystem::path folder_;
    const ServiceProcess* first_ = nullptr; // the process whose database and clock this one shares
    Backend backend_;
    std::string postgresDatabase_; // its name in the cluster, on PostgreSQL
    std::string configText_;
    std::int64_t time_;
    wb::testing::ServiceLauncher process_;
};

/// A request value escaped as the game escapes it: letters, digits and "_" pass, every other byte is %XX.
std::string escape(const std::string& value);

} // namespace wb::service::test
