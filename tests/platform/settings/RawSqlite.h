#pragma once
// Direct SQLite access for tests that inspect or tamper with a store file behind the store's back.

#include <filesystem>
#include <sqlite3.h>
#include <string>

namespace wb::test {

/// One connection to a file, closed at the end of the scope.
class RawSqlite {
public:
    explicit RawSqlite(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db_); }
    ~RawSqlite() { sqlite3_close(db_); }
    RawSqlite(const RawSqlite&) = delete;
    RawSqlite& operator=(const RawSqlite&) = delete;

    /// Runs statements; returns "" on success, else SQLite's message.
    std::string exec(const std::string& sql) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return {};
        std::string text = message != nullptr ? message : "error";
        sqlite3_free(message);
        return text;
    }

    /// The first column of the first row, as text ("" when there is no row or on error).
    std::string scalar(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            if (text != nullptr) out = reinterpret_cast<const char*>(text);
        }
        sqlite3_finalize(statement);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

inline std::string integrityCheck(const std::filesystem::path& file) {
    RawSqlite db(file);
    return db.scalar("PRAGMA integrity_check");
}

} // namespace wb::test
