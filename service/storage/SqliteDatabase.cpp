#include "storage/SqliteDatabase.h"

#include <sqlite3.h>

namespace wb::service {
namespace {

[[noreturn]] void fail(sqlite3* db, const std::string& what) {
    throw StorageError(what + ": " + (db != nullptr ? sqlite3_errmsg(db) : "no connection"));
}

void exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(db, sql);
}

class SqliteTransaction : public Transaction {
public:
    explicit SqliteTransaction(sqlite3* db) : db_(db) {}

    std::vector<DbRow> query(const std::string& sql, const std::vector<DbValue>& params) override {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK)
            fail(db_, "prepare");
        const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, &sqlite3_finalize);
        bind(raw, params);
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
    // Parameters are named $1, $2, … in the SQL (as PostgreSQL numbers them); SQLite numbers named
    // parameters by first appearance, so each is looked up by its name.
    void bind(sqlite3_stmt* statement, const std::vector<DbValue>& params) {
        for (std::size_t i = 0; i < params.size(); ++i) {
            const std::string name = "$" + std::to_string(i + 1);
            const int index = sqlite3_bind_parameter_index(statement, name.c_str());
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

    sqlite3* db_;
};

} // namespace

SqliteDatabase::SqliteDatabase(const std::filesystem::path& path) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        const std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw StorageError("cannot open " + path.string() + ": " + message);
    }
    try {
        sqlite3_busy_timeout(db_, 5000);
        exec(db_, "PRAGMA journal_mode=WAL");
        exec(db_, "PRAGMA synchronous=FULL");
        exec(db_, "PRAGMA foreign_keys=ON");
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

SqliteDatabase::~SqliteDatabase() {
    sqlite3_close(db_);
}

void SqliteDatabase::write(const std::function<void(Transaction&)>& work) {
    run("BEGIN IMMEDIATE", work);
}

void SqliteDatabase::read(const std::function<void(Transaction&)>& work) {
    run("BEGIN", work);
}

void SqliteDatabase::run(const char* begin, const std::function<void(Transaction&)>& work) {
    const std::lock_guard lock(mutex_);
    exec(db_, begin);
    try {
        SqliteTransaction transaction(db_);
        work(transaction);
        exec(db_, "COMMIT");
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

bool SqliteDatabase::ping() {
    try {
        bool answered = false;
        read([&](Transaction& tx) {
            const auto row = tx.queryOne("SELECT 1");
            answered = row && !row->empty() && asInt(row->front()) == 1;
        });
        return answered;
    } catch (const std::exception&) {
        return false;
    }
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
