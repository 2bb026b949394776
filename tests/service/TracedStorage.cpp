/*
 * Runs the game service in the test's own process over a wrapped database that notes each query
 * before passing it on. A request goes from call through the service to the wrapper, which hands
 * the service's work a recording transaction in place of the real one. The wrapper, the clock and
 * the service hold or use one another by reference, so they are built from the database upwards.
 * Tests usually seed through the bare database, clear the record, make requests and then read the
 * statements.
 */
#include "service/TracedStorage.h"

#include "ServiceConfig.h"
#include "game/GameQuery.h"
#include "game/GameService.h"
#include "service/PostgresCluster.h"
#include "storage/Migrations.h"
#include "storage/PostgresDatabase.h"
#include "storage/SqliteDatabase.h"

#include <atomic>
#include <stdexcept>
#include <unistd.h>

namespace wb::service::test {

class TracedStorage::FixedClock : public Clock {
public:
    std::int64_t now() const override { return now_; }
    // Atomic, so a test can move the time while another thread reads it.
    std::atomic<std::int64_t> now_{kStartTime};
};

// Records each statement on its way to the real transaction.
class TracedStorage::Tracing : public Database {
public:
    explicit Tracing(Database& inner) : inner_(inner) {}

    void write(const std::function<void(Transaction&)>& work) override {
        inner_.write([&](Transaction& tx) { traced(tx, work); });
    }
    void read(const std::function<void(Transaction&)>& work) override {
        inner_.read([&](Transaction& tx) { traced(tx, work); });
    }
    std::vector<DbRow> readStatement(const std::string& sql, const std::vector<DbValue>& params) override {
        // Noted before it runs, so a statement that fails is on record as well.
        record(sql, params);
        return inner_.readStatement(sql, params);
    }
    bool ping() override { return inner_.ping(); }
    std::string integrityCheck() override { return inner_.integrityCheck(); }
    std::string dialect() const override { return inner_.dialect(); }

    mutable std::mutex mutex;
    std::set<TracedStatement> seen;

    void record(const std::string& sql, const std::vector<DbValue>& params) {
        const std::lock_guard lock(mutex);
        // Statements compare by their text alone, so a repeat with other parameters is not
        // inserted and the first parameters stay.
        seen.insert({sql, params});
    }

private:
    class Recorder : public Transaction {
    public:
        Recorder(Transaction& inner, Tracing& owner) : inner_(inner), owner_(owner) {}
        std::vector<DbRow> query(const std::string& sql, const std::vector<DbValue>& params) override {
            owner_.record(sql, params);
            return inner_.query(sql, params);
        }
        std::int64_t changes() override { return inner_.changes(); }
        // Scripts pass through without being recorded.
        void script(const std::string& sql) override { inner_.script(sql); }

    private:
        Transaction& inner_;
        Tracing& owner_;
    };

    void traced(Transaction& tx, const std::function<void(Transaction&)>& work) {
        // Lives only as long as this call, so the work must not keep the transaction it is given.
        Recorder recorder(tx, *this);
        work(recorder);
    }

    Database& inner_;
};

TracedStorage::TracedStorage() {
    if (currentBackend() == Backend::Postgresql) {
        postgresDatabase_ = PostgresCluster::shared().createDatabase();
        database_ = std::make_unique<PostgresDatabase>(PostgresCluster::shared().uri(postgresDatabase_), 2);
    } else {
        std::string pattern = (std::filesystem::temp_directory_path() / "wobbleball-trace-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, which is why the pattern is a
        // modifiable string.
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
        folder_ = pattern;
        database_ = std::make_unique<SqliteDatabase>(folder_ / "service.db");
    }
    // Migrations run on the bare database and stay off the record; prepare goes through the
    // wrapper, so its queries are recorded until clear is called.
    migrate(*database_);
    tracing_ = std::make_unique<Tracing>(*database_);
    clock_ = std::make_unique<FixedClock>();
    ServiceConfig config = parseServiceConfig(kGenerousLimits);
    game_ = std::make_unique<GameService>(*tracing_, *clock_, config);
    game_->prepare();
}

TracedStorage::~TracedStorage() {
    // The service goes first because it works on the database, and the database is closed before
    // it is dropped or its folder removed.
    game_.reset();
    database_.reset();
    if (!postgresDatabase_.empty()) PostgresCluster::shared().dropDatabase(postgresDatabase_);
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

nlohmann::json TracedStorage::call(const std::string& target) const {
    const auto parsed = parseGameQuery(target);
    if (!parsed.query) throw std::runtime_error("not a game request: " + target);
    return game_->handle(*parsed.query, "127.0.0.1").body;
}

std::set<TracedStatement> TracedStorage::statements() const {
    const std::lock_guard lock(tracing_->mutex);
    return tracing_->seen;
}

void TracedStorage::clear() {
    const std::lock_guard lock(tracing_->mutex);
    tracing_->seen.clear();
}

void TracedStorage::advance(std::int64_t seconds) {
    clock_->now_ += seconds;
}

} // namespace wb::service::test
