#include "storage/PostgresDatabase.h"

#include <chrono>
#include <pqxx/pqxx>
#include <thread>
#include <unordered_map>

namespace wb::service {
namespace {

constexpr int kWriteAttempts = 6;
constexpr auto kPoolWait = std::chrono::seconds(5);

// Type oids of the columns read back as integers.
constexpr pqxx::oid kInt2 = 21, kInt4 = 23, kInt8 = 20, kNumeric = 1700;

// The statements name parameters $1, $2, … without types, as SQLite reads them. PostgreSQL must know each
// one's type ("SELECT $1" or "ELSE $1" alone tell it nothing), so every parameter is cast to the type of
// the value it is given; a NULL keeps the type its place gives it.
std::string typedParameters(const std::string& sql, const std::vector<DbValue>& params) {
    std::string out;
    out.reserve(sql.size() + params.size() * 8);
    for (std::size_t i = 0; i < sql.size(); ++i) {
        out += sql[i];
        if (sql[i] != '$' || i + 1 >= sql.size() || sql[i + 1] < '0' || sql[i + 1] > '9') continue;
        std::size_t end = i + 1;
        while (end < sql.size() && sql[end] >= '0' && sql[end] <= '9')
            ++end;
        const std::size_t number = std::stoul(sql.substr(i + 1, end - i - 1));
        out += sql.substr(i + 1, end - i - 1);
        i = end - 1;
        if (number == 0 || number > params.size()) continue;
        const DbValue& value = params[number - 1];
        if (std::holds_alternative<std::int64_t>(value))
            out += "::bigint";
        else if (std::holds_alternative<std::string>(value))
            out += "::text";
    }
    return out;
}

DbValue valueOf(const pqxx::field& field) {
    if (field.is_null()) return std::monostate{};
    const pqxx::oid type = field.type();
    if (type == kInt2 || type == kInt4 || type == kInt8) return field.as<std::int64_t>();
    const std::string text(field.c_str(), field.size());
    // sums of bigints come back as numeric; ours are whole numbers
    if (type == kNumeric && text.find('.') == std::string::npos) return std::int64_t{std::stoll(text)};
    return text;
}

} // namespace

// A connection and the statements it has prepared (by their text): a statement is parsed and planned once
// per connection, not once per run.
struct PostgresDatabase::Connection {
    explicit Connection(const std::string& uri) : link(uri) {}

    const std::string& prepared(const std::string& sql) {
        const auto found = statements.find(sql);
        if (found != statements.end()) return found->second;
        const std::string name = "wb" + std::to_string(statements.size() + 1);
        link.prepare(name, sql);
        return statements.emplace(sql, name).first->second;
    }

    pqxx::connection link;
    std::unordered_map<std::string, std::string> statements;
};

namespace {

bool isConflict(const pqxx::sql_error& error) {
    const std::string& state = error.sqlstate();
    return state == "40001" || state == "40P01" || state == "23505";
}

class PostgresTransaction : public Transaction {
public:
    PostgresTransaction(pqxx::transaction_base& tx, PostgresDatabase::Connection& connection)
        : tx_(tx), connection_(connection) {}

    std::vector<DbRow> query(const std::string& sql, const std::vector<DbValue>& params) override {
        std::vector<const char*> values;
        values.reserve(params.size());
        std::vector<std::string> texts(params.size());
        for (std::size_t i = 0; i < params.size(); ++i) {
            if (const auto* number = std::get_if<std::int64_t>(&params[i]))
                texts[i] = std::to_string(*number);
            else if (const auto* text = std::get_if<std::string>(&params[i]))
                texts[i] = *text;
            values.push_back(std::holds_alternative<std::monostate>(params[i]) ? nullptr : texts[i].c_str());
        }
        const pqxx::result result = tx_.exec_prepared(connection_.prepared(typedParameters(sql, params)),
                                                      pqxx::prepare::make_dynamic_params(values));
        changes_ = static_cast<std::int64_t>(result.affected_rows());
        std::vector<DbRow> rows;
        rows.reserve(result.size());
        for (const auto& row : result) {
            DbRow columns;
            columns.reserve(row.size());
            for (const auto& field : row)
                columns.push_back(valueOf(field));
            rows.push_back(std::move(columns));
        }
        return rows;
    }

    std::int64_t changes() override { return changes_; }

    void script(const std::string& sql) override { tx_.exec(sql); }

private:
    pqxx::transaction_base& tx_;
    PostgresDatabase::Connection& connection_;
    std::int64_t changes_ = 0;
};

} // namespace

// A connection borrowed from the pool; it goes back when the lease ends unless it was found broken.
class PostgresDatabase::Lease {
public:
    explicit Lease(PostgresDatabase& pool) : pool_(pool), connection_(pool.acquire()) {}
    ~Lease() {
        if (connection_ && connection_->link.is_open())
            pool_.release(std::move(connection_));
        else
            pool_.release(nullptr);
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Connection& operator*() { return *connection_; }
    void drop() { connection_.reset(); }

private:
    PostgresDatabase& pool_;
    std::unique_ptr<Connection> connection_;
};

PostgresDatabase::PostgresDatabase(std::string uri, int poolSize)
    : uri_(std::move(uri)), poolSize_(poolSize) {
    release(acquire()); // fails now, at the start, when the address is wrong
}

PostgresDatabase::~PostgresDatabase() = default;

std::unique_ptr<PostgresDatabase::Connection> PostgresDatabase::acquire() {
    {
        std::unique_lock lock(mutex_);
        if (!returned_.wait_for(lock, kPoolWait, [&] { return !idle_.empty() || open_ < poolSize_; }))
            throw StorageError("every database connection is busy");
        if (!idle_.empty()) {
            auto connection = std::move(idle_.back());
            idle_.pop_back();
            return connection;
        }
        ++open_;
    }
    try {
        return std::make_unique<Connection>(uri_);
    } catch (const std::exception& error) {
        release(nullptr);
        throw StorageError(std::string("cannot connect to the database: ") + error.what());
    }
}

void PostgresDatabase::release(std::unique_ptr<Connection> connection) {
    {
        const std::lock_guard lock(mutex_);
        if (connection)
            idle_.push_back(std::move(connection));
        else
            --open_;
    }
    returned_.notify_one();
}

void PostgresDatabase::write(const std::function<void(Transaction&)>& work) {
    run(Mode::write, work);
}

void PostgresDatabase::read(const std::function<void(Transaction&)>& work) {
    run(Mode::read, work);
}

std::vector<DbRow> PostgresDatabase::readStatement(const std::string& sql,
                                                   const std::vector<DbValue>& params) {
    std::vector<DbRow> rows;
    run(Mode::single, [&](Transaction& tx) { rows = tx.query(sql, params); });
    return rows;
}

void PostgresDatabase::run(Mode mode, const std::function<void(Transaction&)>& work) {
    // Every idle connection may have died with a restarted server: each broken one is dropped and the work
    // starts again on the next, which is safe since nothing of it was committed.
    const int attempts = kWriteAttempts + poolSize_;
    for (int attempt = 1;; ++attempt) {
        Lease lease(*this);
        try {
            if (mode == Mode::write) {
                pqxx::work tx((*lease).link);
                PostgresTransaction transaction(tx, *lease);
                work(transaction);
                tx.commit();
            } else if (mode == Mode::single) {
                pqxx::nontransaction tx((*lease).link);
                PostgresTransaction transaction(tx, *lease);
                work(transaction);
            } else {
                pqxx::transaction<pqxx::repeatable_read, pqxx::read_only> tx((*lease).link);
                PostgresTransaction transaction(tx, *lease);
                work(transaction);
                tx.commit();
            }
            return;
        } catch (const pqxx::in_doubt_error& error) {
            lease.drop();
            throw StorageError(std::string("the commit's outcome is unknown: ") + error.what());
        } catch (const pqxx::broken_connection& error) {
            lease.drop();
            if (attempt >= attempts)
                throw StorageError(std::string("database connection lost: ") + error.what());
        } catch (const pqxx::sql_error& error) {
            if (mode != Mode::write || !isConflict(error) || attempt >= attempts)
                throw StorageError(error.what());
            // another writer took the key or the lock first: start again and see what it committed
            std::this_thread::sleep_for(std::chrono::microseconds(200 * attempt));
        } catch (const pqxx::failure& error) {
            lease.drop();
            throw StorageError(error.what());
        }
    }
}

void PostgresDatabase::reclaim(const std::string& table) {
    // VACUUM runs outside any transaction; one already running on the table is left to finish alone. The
    // table's emptied end is kept: cutting it off waits for a lock that stops every reader of the table.
    run(Mode::single, [&](Transaction& tx) { tx.script("VACUUM (SKIP_LOCKED, TRUNCATE false) " + table); });
}

std::string PostgresDatabase::integrityCheck() {
    // PostgreSQL keeps its own pages checked; what can go wrong here is ours: the board's counts must agree
    // with the players they count.
    std::string report = "ok";
    read([&](Transaction& tx) {
        const auto row = tx.queryOne(
            "SELECT (SELECT COUNT(*) FROM users), (SELECT COALESCE(SUM(n), 0) FROM board_scores), "
            "(SELECT COALESCE(SUM(n), 0) FROM board_blocks), (SELECT COALESCE(SUM(n), 0) FROM "
            "board_span_totals) + (SELECT COALESCE(SUM(delta), 0) FROM board_pending)");
        for (std::size_t count = 1; count < row->size(); ++count)
            if (asInt(row->at(0)) != asInt(row->at(count)))
                report = "the board's counts disagree with the players";
    });
    return report;
}

} // namespace wb::service
