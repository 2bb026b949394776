#include "platform/settings/SqliteSettingsStore.h"

#include "platform/log/Log.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <limits>
#include <sqlite3.h>
#include <system_error>
#include <utility>

namespace wb {
namespace {

// The value column has no declared type, so SQLite keeps each value as the int or text it was bound as;
// typeof(value) tells the two apart on load.
constexpr const char* createSchemaSql = "CREATE TABLE IF NOT EXISTS settings ("
                                        " key TEXT PRIMARY KEY NOT NULL,"
                                        " value NOT NULL CHECK (typeof(value) IN ('integer', 'text'))"
                                        ") WITHOUT ROWID";
constexpr const char* putSql = "INSERT INTO settings (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO "
                               "UPDATE SET value = excluded.value";
constexpr const char* deleteSql = "DELETE FROM settings WHERE key = ?1";
constexpr const char* loadSql = "SELECT key, value, typeof(value) FROM settings";

// A default-constructed string_view has a null data pointer, which SQLite would bind as NULL, not as "".
const char* bytesOf(std::string_view text) {
    return text.data() != nullptr ? text.data() : "";
}

std::string quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = sqlite3_column_text(statement, column);
    if (text == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

/// Owns a prepared statement for the duration of one query.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool prepared() const { return rc_ == SQLITE_OK; }
    int prepareCode() const { return rc_; }
    sqlite3_stmt* get() const { return statement_; }

private:
    sqlite3_stmt* statement_ = nullptr;
    int rc_ = SQLITE_OK;
};

/// Closes the connection unless it is handed on.
class Connection {
public:
    Connection() = default;
    ~Connection() { sqlite3_close(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3** out() { return &db_; }
    sqlite3* get() const { return db_; }
    sqlite3* release() { return std::exchange(db_, nullptr); }
    void close() { sqlite3_close(std::exchange(db_, nullptr)); }

private:
    sqlite3* db_ = nullptr;
};

enum class Health { Healthy, Fresh, Damaged, Unusable };

struct Diagnosis {
    Health health = Health::Unusable;
    std::string detail; // why it is damaged or unusable, for the log
};

std::string sqliteError(sqlite3* db, int rc) {
    std::string text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return text + " (code " + std::to_string(rc) + ")";
}

bool executeOn(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc == SQLITE_OK) return true;
    error =
        std::string(message != nullptr ? message : sqlite3_errstr(rc)) + " (code " + std::to_string(rc) + ")";
    sqlite3_free(message);
    return false;
}

// Only these codes say the file itself is bad. Anything else (a lock held by another copy of the game, a
// permission problem, a full disk) is no reason to move the player's file away.
bool meansDamaged(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Diagnosis failure(sqlite3* db, int rc) {
    return Diagnosis{meansDamaged(rc) ? Health::Damaged : Health::Unusable, sqliteError(db, rc)};
}

Diagnosis diagnose(sqlite3* db) {
    {
        // The full check: the quick one misses an index out of step with its table (a truncated page can
        // rename keys), and on a file of a few hundred keys the difference costs well under a millisecond.
        Statement check(db, "PRAGMA integrity_check");
        if (!check.prepared()) return failure(db, check.prepareCode());
        int rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) return failure(db, rc);
        const std::string verdict = columnText(check.get(), 0);
        if (verdict != "ok") {
            // A badly damaged file yields a page-by-page list; its start is enough for the log.
            constexpr std::size_t shown = 200;
            const std::string brief = verdict.size() > shown ? verdict.substr(0, shown) + " ..." : verdict;
            return Diagnosis{Health::Damaged, "integrity check: " + brief};
        }
    }
    int version = 0;
    {
        Statement pragma(db, "PRAGMA user_version");
        if (!pragma.prepared()) return failure(db, pragma.prepareCode());
        int rc = sqlite3_step(pragma.get());
        if (rc != SQLITE_ROW) return failure(db, rc);
        version = sqlite3_column_int(pragma.get(), 0);
    }
    std::vector<std::string> objects;
    {
        Statement schema(db, "SELECT name FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
        if (!schema.prepared()) return failure(db, schema.prepareCode());
        int rc = SQLITE_OK;
        while ((rc = sqlite3_step(schema.get())) == SQLITE_ROW)
            objects.push_back(columnText(schema.get(), 0));
        if (rc != SQLITE_DONE) return failure(db, rc);
    }
    if (version == 0) {
        if (objects.empty()) return Diagnosis{Health::Fresh, {}};
        return Diagnosis{Health::Damaged, "not a settings store: it holds \"" + objects.front() + "\""};
    }
    if (version > SqliteSettingsStore::schemaVersion) {
        return Diagnosis{Health::Damaged,
                         "written by a newer version of the game (schema " + std::to_string(version) + ")"};
    }
    if (version != SqliteSettingsStore::schemaVersion) {
        return Diagnosis{Health::Damaged, "unknown schema version " + std::to_string(version)};
    }
    Statement probe(db, loadSql);
    if (!probe.prepared()) {
        if ((probe.prepareCode() & 0xff) == SQLITE_ERROR) {
            return Diagnosis{Health::Damaged,
                             "schema " + std::to_string(version) + " without its settings table"};
        }
        return failure(db, probe.prepareCode());
    }
    if (sqlite3_db_readonly(db, "main") == 1) return Diagnosis{Health::Unusable, "the file is read-only"};
    return Diagnosis{Health::Healthy, {}};
}

/// diagnose() in one read transaction: another copy of the game creating the store at this very moment is
/// then seen either not at all (fresh) or completely, never as a table without its schema version.
Diagnosis diagnoseConsistently(sqlite3* db) {
    std::string error;
    if (!executeOn(db, "BEGIN", error)) return Diagnosis{Health::Unusable, error};
    Diagnosis diagnosis = diagnose(db);
    std::string ignored;
    executeOn(db, "ROLLBACK", ignored); // it only read
    return diagnosis;
}

std::string timestampNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return text.data();
}

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path out = file;
    out += suffix;
    return out;
}

// The companions SQLite may keep next to a database. They belong to the damaged file: left behind, a stale
// WAL would be replayed into the fresh store.
constexpr std::array<std::string_view, 3> companionSuffixes{"-wal", "-shm", "-journal"};

/// Moves the file and its companions aside; returns the new path of the file, or nothing (with `error` set).
std::optional<std::filesystem::path> quarantine(const std::filesystem::path& file, std::string& error) {
    const std::filesystem::path base = withSuffix(file, ".damaged-" + timestampNow());
    std::filesystem::path target = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(target, ec) || ec; ++n)
        target = withSuffix(base, "-" + std::to_string(n));
    std::filesystem::rename(file, target, ec);
    if (ec) {
        error = "could not move it to " + quoted(target) + ": " + ec.message();
        return std::nullopt;
    }
    for (std::string_view suffix : companionSuffixes) {
        const std::filesystem::path companion = withSuffix(file, suffix);
        if (!std::filesystem::exists(companion, ec)) continue;
        std::filesystem::rename(companion, withSuffix(target, suffix), ec);
        if (ec) {
            error = "moved it to " + quoted(target) + " but could not move " + quoted(companion) + ": " +
                    ec.message();
            return std::nullopt;
        }
    }
    return target;
}

bool openConnection(const std::filesystem::path& file, std::chrono::milliseconds busyTimeout,
                    Connection& connection, std::string& error) {
    const int rc =
        sqlite3_open_v2(file.c_str(), connection.out(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error = sqliteError(connection.get(), rc);
        return false;
    }
    sqlite3_extended_result_codes(connection.get(), 1);
    sqlite3_busy_timeout(connection.get(), static_cast<int>(busyTimeout.count()));
    // While we only look at the file, closing must not checkpoint a WAL into it: a damaged file is to be kept
    // exactly as found.
    sqlite3_db_config(connection.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return true;
}

bool switchToWal(sqlite3* db, std::chrono::milliseconds patience, std::string& error) {
    // Switching needs the file to itself for a moment, and SQLite does not wait for that through the busy
    // timeout (it gives up at once where waiting could deadlock). Two copies of the game opening the same
    // fresh file then collide here for a few milliseconds, so retry until the timeout.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        Statement journal(db, "PRAGMA journal_mode = WAL");
        const int rc = journal.prepared() ? sqlite3_step(journal.get()) : journal.prepareCode();
        if (rc == SQLITE_ROW) {
            const std::string mode = columnText(journal.get(), 0);
            if (mode == "wal") return true;
            error = "the file refuses WAL (journal mode " + mode + ")";
            return false;
        }
        const int primary = rc & 0xff;
        if ((primary == SQLITE_BUSY || primary == SQLITE_LOCKED) &&
            std::chrono::steady_clock::now() < deadline) {
            sqlite3_sleep(5);
            continue;
        }
        error = "could not switch to WAL: " + sqliteError(db, rc);
        return false;
    }
}

/// Journal mode, schema for a fresh file. Safe when another copy of the game does the same at the same time.
bool prepareForUse(sqlite3* db, Health health, std::chrono::milliseconds busyTimeout, std::string& error) {
    if (!switchToWal(db, busyTimeout, error)) return false;
    if (!executeOn(db, "PRAGMA synchronous = FULL", error)) return false;
    if (health == Health::Fresh) {
        const std::string create =
            std::string("BEGIN IMMEDIATE; ") + createSchemaSql +
            "; PRAGMA user_version = " + std::to_string(SqliteSettingsStore::schemaVersion) + "; COMMIT";
        if (!executeOn(db, create.c_str(), error)) {
            std::string ignored;
            executeOn(db, "ROLLBACK", ignored);
            return false;
        }
    }
    return true;
}

bool load(sqlite3* db, MemorySettingsStore& into, std::string& error) {
    Statement rows(db, loadSql);
    if (!rows.prepared()) {
        error = sqliteError(db, rows.prepareCode());
        return false;
    }
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        const std::string key = columnText(rows.get(), 0);
        const std::string type = columnText(rows.get(), 2);
        if (type == "text") {
            into.setString(key, columnText(rows.get(), 1));
            continue;
        }
        const sqlite3_int64 number = sqlite3_column_int64(rows.get(), 1);
        if (type != "integer" || number < std::numeric_limits<int>::min() ||
            number > std::numeric_limits<int>::max()) {
            // Kept, as a text no int read accepts: the key is there (no first launch runs over it) but
            // holds nothing the game can use, and it stays in the file as it was until written.
            log::warning("settings: key \"" + key + "\" holds " + columnText(rows.get(), 1) + " (" + type +
                         "), which is no int; it reads as a value of the wrong type");
            into.setString(key, columnText(rows.get(), 1));
            continue;
        }
        into.setInt(key, static_cast<int>(number));
    }
    if (rc != SQLITE_DONE) {
        error = sqliteError(db, rc);
        return false;
    }
    return true;
}

SqliteSettingsStore::OpenResult unusable(const std::filesystem::path& file, const std::string& reason,
                                         std::optional<std::filesystem::path> quarantinedTo = std::nullopt) {
    log::error("settings: cannot use " + quoted(file) + ": " + reason);
    return SqliteSettingsStore::OpenResult{nullptr, std::move(quarantinedTo),
                                           "Your progress cannot be saved (" + reason +
                                               "). Anything you do now is lost when the game closes.",
                                           "cannot use " + quoted(file) + ": " + reason};
}

} // namespace

SqliteSettingsStore::OpenResult SqliteSettingsStore::open(const std::filesystem::path& file,
                                                          std::chrono::milliseconds busyTimeout) {
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            return unusable(file, "could not create the folder " + quoted(file.parent_path()) + ": " +
                                      ec.message());
        }
    }

    std::optional<std::filesystem::path> quarantinedTo;
    Connection connection;
    std::string error;
    Diagnosis diagnosis;
    // At most two rounds: the file as found, and, if that was damaged and moved aside, a fresh one.
    for (int round = 0; round < 2; ++round) {
        if (!openConnection(file, busyTimeout, connection, error)) {
            return unusable(file, error, quarantinedTo);
        }
        diagnosis = diagnoseConsistently(connection.get());
        if (diagnosis.health != Health::Damaged || quarantinedTo) break;
        connection.close();
        quarantinedTo = quarantine(file, error);
        if (!quarantinedTo) {
            return unusable(file, "it is damaged (" + diagnosis.detail + ") and " + error);
        }
        log::error("settings: " + quoted(file) + " is damaged (" + diagnosis.detail + "); moved it to " +
                   quoted(*quarantinedTo) + " and started a fresh store");
    }
    if (diagnosis.health == Health::Damaged || diagnosis.health == Health::Unusable) {
        return unusable(file, diagnosis.detail, quarantinedTo);
    }
    if (!prepareForUse(connection.get(), diagnosis.health, busyTimeout, error)) {
        return unusable(file, error, quarantinedTo);
    }

    MemorySettingsStore loaded;
    if (!load(connection.get(), loaded, error)) return unusable(file, error, quarantinedTo);
    sqlite3_db_config(connection.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    std::unique_ptr<SqliteSettingsStore> store(
        new SqliteSettingsStore(connection.release(), file, std::move(loaded)));
    store->busyTimeout_ = busyTimeout;
    if (store->putStatement_ == nullptr || store->deleteStatement_ == nullptr) {
        return unusable(file, "could not prepare its statements: " + std::string(sqlite3_errmsg(store->db_)),
                        quarantinedTo);
    }
    OpenResult result{std::move(store), quarantinedTo, {}, {}};
    if (quarantinedTo) {
        result.message = "Your saved progress was damaged and could not be read, so the game starts afresh. "
                         "The damaged file was kept as " +
                         quarantinedTo->string() + ".";
    }
    return result;
}

SqliteSettingsStore::SqliteSettingsStore(sqlite3* db, std::filesystem::path file, MemorySettingsStore loaded)
    : db_(db), file_(std::move(file)), cache_(std::move(loaded)) {
    if (sqlite3_prepare_v3(db_, putSql, -1, SQLITE_PREPARE_PERSISTENT, &putStatement_, nullptr) !=
        SQLITE_OK) {
        putStatement_ = nullptr;
    }
    if (sqlite3_prepare_v3(db_, deleteSql, -1, SQLITE_PREPARE_PERSISTENT, &deleteStatement_, nullptr) !=
        SQLITE_OK) {
        deleteStatement_ = nullptr;
    }
}

void SqliteSettingsStore::setBusyTimeout(std::chrono::milliseconds timeout) {
    busyTimeout_ = timeout;
    if (!heldElsewhere_) sqlite3_busy_timeout(db_, static_cast<int>(timeout.count()));
}

void SqliteSettingsStore::setTroubleListener(std::function<void(const std::string& message)> listener) {
    troubleListener_ = std::move(listener);
}

void SqliteSettingsStore::noteWrite(int rc) {
    const int primary = rc & 0xff;
    if (primary == SQLITE_OK || primary == SQLITE_DONE) {
        if (heldElsewhere_) {
            sqlite3_busy_timeout(db_, static_cast<int>(busyTimeout_.count()));
            log::info("settings: " + quoted(file_) + " takes writes again");
        }
        failing_ = heldElsewhere_ = false;
        return;
    }
    if ((primary == SQLITE_BUSY || primary == SQLITE_LOCKED) && !heldElsewhere_) {
        heldElsewhere_ = true;
        sqlite3_busy_timeout(db_, 0);
        log::error("settings: another program holds " + quoted(file_) +
                   "; until it lets go, writes fail at once instead of waiting");
    }
    if (failing_) return;
    failing_ = true;
    if (troubleListener_)
        troubleListener_(heldElsewhere_
                             ? "Your progress cannot be saved right now: another program is using the "
                               "saved game. What you do until it lets go is lost when the game closes."
                             : "Your progress cannot be saved right now (" + sqliteError(db_, rc) +
                                   "). What you do now may be lost when the game closes.");
}

SqliteSettingsStore::~SqliteSettingsStore() {
    sqlite3_finalize(putStatement_);
    sqlite3_finalize(deleteStatement_);
    sqlite3_close(db_);
}

void SqliteSettingsStore::setInt(std::string_view key, int value) {
    sqlite3_bind_text(putStatement_, 1, bytesOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(putStatement_, 2, value);
    if (runWrite(putStatement_, key)) cache_.setInt(key, value);
}

void SqliteSettingsStore::setString(std::string_view key, std::string_view value) {
    sqlite3_bind_text(putStatement_, 1, bytesOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(putStatement_, 2, bytesOf(value), static_cast<int>(value.size()), SQLITE_STATIC);
    if (runWrite(putStatement_, key)) cache_.setString(key, value);
}

void SqliteSettingsStore::deleteKey(std::string_view key) {
    sqlite3_bind_text(deleteStatement_, 1, bytesOf(key), static_cast<int>(key.size()), SQLITE_STATIC);
    if (runWrite(deleteStatement_, key)) cache_.deleteKey(key);
}

bool SqliteSettingsStore::runWrite(sqlite3_stmt* statement, std::string_view key) {
    if (batchUnavailable_) {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        log::error("settings: could not save key \"" + std::string(key) + "\" in " + quoted(file_) +
                   ": its batch could not start; it keeps its previous value");
        return false;
    }
    const int rc = sqlite3_step(statement);
    const std::string why = rc == SQLITE_DONE ? std::string() : sqliteError(db_, rc);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    // Inside a batch a write only counts once its commit has gone through.
    if (rc != SQLITE_DONE || transactionDepth_ == 0) noteWrite(rc);
    if (rc == SQLITE_DONE) return true;
    log::error("settings: could not save key \"" + std::string(key) + "\" in " + quoted(file_) + ": " + why +
               "; it keeps its previous value");
    // Some errors (a full disk, an I/O error) make SQLite roll back the whole open batch. Its earlier writes
    // are gone from the file, so they must go from the cache too; the rest of the batch continues in a new
    // one.
    if (transactionDepth_ > 0 && cacheBeforeBatch_ && sqlite3_get_autocommit(db_) != 0) {
        log::error("settings: the batch of writes before key \"" + std::string(key) + "\" was rolled back");
        cache_ = *cacheBeforeBatch_;
        beginBatch();
    }
    return false;
}

bool SqliteSettingsStore::execute(const char* sql) {
    std::string error;
    if (executeOn(db_, sql, error)) return true;
    log::error("settings: " + std::string(sql) + " failed in " + quoted(file_) + ": " + error);
    return false;
}

void SqliteSettingsStore::beginBatch() {
    // IMMEDIATE takes the write lock now, so waiting for another copy of the game happens once, here, under
    // the busy timeout. If even that fails, the batch's writes fail at once (each logged): letting each of
    // them wait out the timeout again would freeze the game for minutes on a 160-key batch.
    if (execute("BEGIN IMMEDIATE")) {
        cacheBeforeBatch_ = cache_;
        batchUnavailable_ = false;
    } else {
        noteWrite(sqlite3_extended_errcode(db_));
        cacheBeforeBatch_.reset();
        batchUnavailable_ = true;
    }
}

void SqliteSettingsStore::finishBatch() {
    batchUnavailable_ = false;
    if (sqlite3_get_autocommit(db_) != 0) {
        cacheBeforeBatch_.reset();
        return;
    }
    if (execute("COMMIT")) {
        noteWrite(SQLITE_OK);
    } else {
        noteWrite(sqlite3_extended_errcode(db_));
        abandonBatch();
    }
    cacheBeforeBatch_.reset();
}

void SqliteSettingsStore::abandonBatch() {
    batchUnavailable_ = false;
    if (sqlite3_get_autocommit(db_) == 0) execute("ROLLBACK");
    if (cacheBeforeBatch_) cache_ = *cacheBeforeBatch_;
    cacheBeforeBatch_.reset();
}

void SqliteSettingsStore::transaction(const std::function<void()>& writes) {
    if (joinOpenBatch(transactionDepth_, writes)) return;
    beginBatch();
    transactionDepth_ = 1;
    try {
        writes();
    } catch (...) {
        transactionDepth_ = 0;
        abandonBatch();
        throw;
    }
    transactionDepth_ = 0;
    finishBatch();
}

} // namespace wb
