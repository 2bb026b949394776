#include "storage/SqliteDatabase.h"

#include <csignal>
#include <mutex>
#include <pthread.h>
#include <sqlite3.h>
#include <unordered_map>

namespace wb::service {
namespace {

// Each reader's own page cache, instead of SQLite's 2000 KiB: 32 readers filled theirs with the pages of a
// million players' indexes (scattered over the allocator's per-thread arenas) and held most of the
// service's memory (219 MB); the file's pages stay in the kernel's cache either way, and the reads
// cost no more CPU at 512 KiB (measured at 1,000,000 players: 90 MB in all).
constexpr int kReaderCacheKb = 512;

[[noreturn]] void fail(sqlite3* db, const std::string& what) {
    throw StorageError(what + ": " + (db != nullptr ? sqlite3_errmsg(db) : "no connection"));
}

void exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(db, sql);
}

// SQLite's count of the memory it holds takes one lock of the whole process on every allocation, which
// the request threads would queue on; nothing here reads it. Set before SQLite's first use.
void configureOnce() {
    static std::once_flag once;
    std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

} // namespace

// One connection and its prepared statements, by their text.
struct SqliteDatabase::Connection {
    explicit Connection(const std::filesystem::path& path) {
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
            const std::string message = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
            sqlite3_close(db);
            throw StorageError("cannot open " + path.string() + ": " + message);
        }
        try {
            sqlite3_busy_timeout(db, 5000);
            exec(db, "PRAGMA journal_mode=WAL");
            exec(db, "PRAGMA synchronous=FULL");
            exec(db, "PRAGMA foreign_keys=ON");
        } catch (...) {
            sqlite3_close(db);
            throw;
        }
    }
    ~Connection() {
        for (auto& [sql, entry] : statements)
            sqlite3_finalize(entry.statement);
        sqlite3_close(db);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    struct Prepared {
        sqlite3_stmt* statement;
        // Parameters are named $1, $2, … in the SQL (as PostgreSQL numbers them); SQLite numbers them by
        // first appearance, so slot[n - 1] is where $n goes (0 when the statement has no $n).
        std::vector<int> slot;
    };

    const Prepared& prepared(const std::string& sql) {
        const auto found = statements.find(sql);
        if (found != statements.end()) return found->second;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                               &statement, nullptr) != SQLITE_OK)
            fail(db, "prepare");
        Prepared entry{statement, {}};
        for (int index = 1; index <= sqlite3_bind_parameter_count(statement); ++index) {
            const char* name = sqlite3_bind_parameter_name(statement, index);
            if (name == nullptr || name[0] != '$') continue;
            const auto number = static_cast<std::size_t>(std::stoul(name + 1));
            if (number == 0) continue;
            if (entry.slot.size() < number) entry.slot.resize(number, 0);
            entry.slot[number - 1] = index;
        }
        return statements.emplace(sql, std::move(entry)).first->second;
    }

    // Runs a statement without parameters or rows (BEGIN, COMMIT, SAVEPOINT …), prepared once.
    void run(const std::string& sql) {
        sqlite3_stmt* statement = prepared(sql).statement;
        const int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        if (rc != SQLITE_DONE) fail(db, sql);
    }
    // The same when a failure is already being handled: nothing more to report.
    void tryRun(const std::string& sql) noexcept {
        try {
            run(sql);
        } catch (...) {
        }
    }

    sqlite3* db = nullptr;
    std::unordered_map<std::string, Prepared> statements;
};

namespace {

class SqliteTransaction : public Transaction {
public:
    explicit SqliteTransaction(SqliteDatabase::Connection& connection)
        : connection_(connection), db_(connection.db) {}

    std::vector<DbRow> query(const std::string& sql, const std::vector<DbValue>& params) override {
        const auto& prepared = connection_.prepared(sql);
        sqlite3_stmt* raw = prepared.statement;
        // the statement stays prepared for the next use; only its run and its values are cleared
        const std::unique_ptr<sqlite3_stmt, void (*)(sqlite3_stmt*)> reset(raw, [](sqlite3_stmt* statement) {
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
        });
        bind(prepared, params);
        std::vector<DbRow> rows;
        for (;;) {
            const int rc = sqlite3_step(raw);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) fail(db_, "step");
            rows.push_back(row(raw));
        }
        return rows;
    }

    std::int64_t changes() override { return sqlite3_changes64(db_); }

    void script(const std::string& sql) override {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string message = error != nullptr ? error : "unknown error";
            sqlite3_free(error);
            throw StorageError("script: " + message);
        }
    }

private:
    void bind(const SqliteDatabase::Connection::Prepared& prepared, const std::vector<DbValue>& params) {
        sqlite3_stmt* statement = prepared.statement;
        for (std::size_t i = 0; i < params.size() && i < prepared.slot.size(); ++i) {
            const int index = prepared.slot[i];
            if (index == 0) continue;
            int rc = SQLITE_OK;
            if (const auto* number = std::get_if<std::int64_t>(&params[i]))
                rc = sqlite3_bind_int64(statement, index, *number);
            else if (const auto* text = std::get_if<std::string>(&params[i]))
                rc = sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()),
                                       SQLITE_TRANSIENT);
            else
                rc = sqlite3_bind_null(statement, index);
            if (rc != SQLITE_OK) fail(db_, "bind");
        }
    }

    static DbRow row(sqlite3_stmt* statement) {
        DbRow values;
        const int columns = sqlite3_column_count(statement);
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(statement, c)) {
            case SQLITE_NULL:
                values.emplace_back(std::monostate{});
                break;
            case SQLITE_INTEGER:
                values.emplace_back(std::int64_t{sqlite3_column_int64(statement, c)});
                break;
            default: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                values.emplace_back(
                    std::string(text != nullptr ? text : "",
                                static_cast<std::size_t>(sqlite3_column_bytes(statement, c))));
            }
            }
        }
        return values;
    }

    SqliteDatabase::Connection& connection_;
    sqlite3* db_;
};

} // namespace

SqliteDatabase::SqliteDatabase(const std::filesystem::path& path, int readers)
    : path_(path), writer_((configureOnce(), std::make_unique<Connection>(path))) {
    for (int i = 0; i < readers; ++i) {
        readers_.push_back(std::make_unique<Connection>(path));
        exec(readers_.back()->db, ("PRAGMA cache_size = " + std::to_string(-kReaderCacheKb)).c_str());
    }
    // The log is copied into the database by a thread of its own, beside the commits, instead of by the
    // commit that happens to fill it (which would hold every queued write through the copy and its sync).
    checkpointer_ = std::make_unique<Connection>(path);
    exec(writer_->db, "PRAGMA wal_autocheckpoint=0");
    sqlite3_wal_hook(
        writer_->db,
        [](void* self, sqlite3*, const char*, int pages) {
            if (pages >= kCheckpointPages) static_cast<SqliteDatabase*>(self)->askCheckpoint();
            return SQLITE_OK;
        },
        this);
    checkpointThread_ = std::thread([this] { checkpointLoop(); });
}

SqliteDatabase::~SqliteDatabase() {
    {
        const std::lock_guard lock(checkpointMutex_);
        stopping_ = true;
    }
    checkpointWanted_.notify_one();
    checkpointThread_.join();
}

void SqliteDatabase::askCheckpoint() {
    {
        const std::lock_guard lock(checkpointMutex_);
        checkpointDue_ = true;
    }
    checkpointWanted_.notify_one();
}

void SqliteDatabase::checkpointLoop() {
    // signals are for the program's own threads to take (a stop request must not end it here)
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    std::unique_lock lock(checkpointMutex_);
    while (true) {
        checkpointWanted_.wait(lock, [&] { return checkpointDue_ || stopping_; });
        if (stopping_) return;
        checkpointDue_ = false;
        lock.unlock();
        // passive: waits for no reader or writer; what a reader still needs is copied the next time
        sqlite3_wal_checkpoint_v2(checkpointer_->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
    }
}

void SqliteDatabase::write(const std::function<void(Transaction&)>& work) {
    PendingWrite mine{&work, nullptr};
    std::unique_lock lock(writeMutex_);
    queued_.push_back(&mine);
    written_.wait(lock, [&] { return mine.done || !committing_; });
    if (!mine.done) {
        // no commit on its way: this one takes every write queued meanwhile, its own among them
        committing_ = true;
        std::vector<PendingWrite*> batch(queued_.begin(), queued_.end());
        queued_.clear();
        lock.unlock();
        commitTogether(batch);
        lock.lock();
        committing_ = false;
        written_.notify_all();
    }
    if (mine.error) std::rethrow_exception(mine.error);
}

void SqliteDatabase::commitTogether(const std::vector<PendingWrite*>& batch) {
    Connection& writer = *writer_;
    const auto finish = [&](const std::exception_ptr& error) {
        for (auto* pending : batch) {
            if (error && !pending->error) pending->error = error;
            pending->done = true;
        }
    };
    try {
        writer.run("BEGIN IMMEDIATE");
    } catch (...) {
        return finish(std::current_exception());
    }
    for (auto* pending : batch) {
        try {
            writer.run("SAVEPOINT one_write");
            SqliteTransaction transaction(writer);
            (*pending->work)(transaction);
            writer.run("RELEASE one_write");
        } catch (...) {
            pending->error = std::current_exception();
            writer.tryRun("ROLLBACK TO one_write");
            writer.tryRun("RELEASE one_write");
        }
    }
    try {
        writer.run("COMMIT");
        finish(nullptr);
    } catch (...) {
        writer.tryRun("ROLLBACK");
        // nothing of the batch is on disk: every write in it failed, the ones that had succeeded too
        for (auto* pending : batch)
            pending->error = std::current_exception();
        finish(nullptr);
    }
}

void SqliteDatabase::read(const std::function<void(Transaction&)>& work) {
    std::unique_ptr<Connection> reader;
    {
        std::unique_lock lock(readMutex_);
        readerFree_.wait(lock, [&] { return !readers_.empty(); });
        reader = std::move(readers_.back());
        readers_.pop_back();
    }
    const auto giveBack = [&] {
        {
            const std::lock_guard lock(readMutex_);
            readers_.push_back(std::move(reader));
        }
        readerFree_.notify_one();
    };
    try {
        reader->run("BEGIN");
        SqliteTransaction transaction(*reader);
        work(transaction);
        reader->run("COMMIT");
    } catch (...) {
        reader->tryRun("ROLLBACK");
        giveBack();
        throw;
    }
    giveBack();
}

std::string SqliteDatabase::integrityCheck() {
    std::string report;
    read([&](Transaction& tx) {
        for (const auto& row : tx.query("PRAGMA integrity_check")) {
            if (!report.empty()) report += "\n";
            report += asText(row.at(0));
        }
    });
    return report;
}

} // namespace wb::service
