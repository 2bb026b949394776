#pragma once
// The settings store on disk: one SQLite file (settings.db in the data folder).
//
// Reads come from an in-memory copy loaded at open, since the game reads keys every frame. Writes go to
// SQLite first and reach the copy only once SQLite has accepted them, so a failed write (logged as an error)
// never looks as if it happened.
//
// Durability: WAL journal with synchronous=FULL. Every write outside a batch is its own transaction and its
// WAL frame is fsynced before the call returns; a batch (transaction()) costs one fsync for all its writes.
// WAL over a rollback journal because a commit costs one fsync instead of several. Measured on the
// development VM (ext4): one write 0.2 ms with WAL+FULL against 0.7 ms with DELETE+FULL; the first launch's
// 160 lock keys as one batch 0.4 to 0.6 ms, against about 32 ms written one by one. On a slow laptop disk an
// fsync can take 10 ms or more, which is why batches matter. A read from the cache takes about 0.04 us.
//
// Two copies of the game on one file: SQLite's file locks keep the file consistent, and a writer waits up to
// defaultBusyTimeout for the other copy's lock. Each copy only sees the other's writes after it reopens the
// file, because reads come from the copy loaded at open; the last writer of a key wins.
//
// A file that is not a database, is corrupt, or holds a schema this game does not know is never overwritten:
// open() moves it (with its -wal/-shm/-journal companions) to "<file>.damaged-YYYYMMDD-HHMMSS" and starts a
// fresh store, telling the caller so it can tell the player.

#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/SettingsStore.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace wb {

class SqliteSettingsStore final : public SettingsStore {
public:
    /// How long a write waits for another process's lock before it fails (and is logged).
    static constexpr std::chrono::milliseconds defaultBusyTimeout{5000};
    /// Kept in PRAGMA user_version; a file with a higher number was written by a newer game.
    static constexpr int schemaVersion = 1;

    struct OpenResult {
        std::unique_ptr<SqliteSettingsStore> store;         // null when no store file could be used
        std::optional<std::filesystem::path> quarantinedTo; // where a damaged file was moved, if one was
        std::string message;                                // for the player; empty when all went well
        std::string problem;                                // why no store could be used, for tools
        bool ok() const { return store != nullptr; }
    };

    /// Creates the file's folders, opens the file (creating it if absent) and checks it. See the top of this
    /// file for what happens to a damaged file. A file locked by another process past `busyTimeout` is not
    /// damaged: open() then fails without touching it.
    static OpenResult open(const std::filesystem::path& file,
                           std::chrono::milliseconds busyTimeout = defaultBusyTimeout);

    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    int getInt(std::string_view key) const override { return cache_.getInt(key); }
    std::string getString(std::string_view key) const override { return cache_.getString(key); }
    bool hasKey(std::string_view key) const override { return cache_.hasKey(key); }
    std::optional<int> findInt(std::string_view key) const override { return cache_.findInt(key); }
    std::vector<Entry> entries() const override { return cache_.entries(); }

    void setInt(std::string_view key, int value) override;
    void setString(std::string_view key, std::string_view value) override;
    void deleteKey(std::string_view key) override;
    void transaction(const std::function<void()>& writes) override;

    const std::filesystem::path& file() const { return file_; }
    /// How long later writes wait for another process's lock (open() waits by its own argument). Once a
    /// write has waited it out in vain, later ones fail at once (logged) until one gets through again, so a
    /// file held for long costs one wait, not one per write.
    void setBusyTimeout(std::chrono::milliseconds timeout);
    /// Told, with a message for the player, when writes start failing (once until one succeeds again).
    void setTroubleListener(std::function<void(const std::string& message)> listener);

private:
    SqliteSettingsStore(sqlite3* db, std::filesystem::path file, MemorySettingsStore loaded);

    /// Steps a bound write statement; on failure logs it and repairs a batch SQLite has rolled back.
    bool runWrite(sqlite3_stmt* statement, std::string_view key);
    /// Follows whether writes get through: stops waiting on a held file, and tells the listener.
    void noteWrite(int rc);
    bool execute(const char* sql);
    void beginBatch();
    void finishBatch();
    void abandonBatch();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* putStatement_ = nullptr;
    sqlite3_stmt* deleteStatement_ = nullptr;
    std::filesystem::path file_;
    MemorySettingsStore cache_;
    int transactionDepth_ = 0;
    // The cache as it was when the open batch began, to undo it if the batch does not commit.
    std::optional<MemorySettingsStore> cacheBeforeBatch_;
    // The open batch could not take the write lock; its writes fail without waiting (see beginBatch).
    bool batchUnavailable_ = false;
    std::chrono::milliseconds busyTimeout_ = defaultBusyTimeout;
    bool failing_ = false;       // the last write failed
    bool heldElsewhere_ = false; // … because another process holds the file: writes do not wait
    std::function<void(const std::string&)> troubleListener_;
};

} // namespace wb
