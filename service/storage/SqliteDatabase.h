#pragma once
// The SQLite implementation of the storage interface, in WAL mode with synchronous=FULL, so a commit that
// answers success is on disk. Reads run on a pool of reader connections, side by side and beside the
// writer (WAL lets them). Writes take turns on one writer connection with a group commit: the writes that
// arrive while one commit is on its way to disk run next, each in a savepoint of its own (one that throws
// is undone alone), and share one commit, so a slow disk limits the commits a second, not the writes.
// Every connection keeps its statements prepared; the log is copied into the database by a thread of its own.
// Depends on storage/Database; only SqliteDatabase.cpp sees SQLite.

#include "storage/Database.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace wb::service {

class SqliteDatabase : public Database {
public:
    /// Opens the file, creating it (and nothing else) when missing. Throws StorageError.
    explicit SqliteDatabase(const std::filesystem::path& path, int readers = 32);
    ~SqliteDatabase() override;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    void write(const std::function<void(Transaction&)>& work) override;
    void read(const std::function<void(Transaction&)>& work) override;
    std::string integrityCheck() override;
    std::string dialect() const override { return "sqlite"; }

    struct Connection; // one SQLite connection and its prepared statements (SqliteDatabase.cpp)

private:
    struct PendingWrite {
        const std::function<void(Transaction&)>* work;
        std::exception_ptr error;
        bool done = false;
    };
    void commitTogether(const std::vector<PendingWrite*>& batch);
    void askCheckpoint();
    void checkpointLoop();

    static constexpr int kCheckpointPages = 1000; // SQLite's own default

    std::filesystem::path path_;
    std::unique_ptr<Connection> writer_;
    std::mutex writeMutex_;
    std::condition_variable written_;
    std::deque<PendingWrite*> queued_;
    bool committing_ = false;

    std::mutex readMutex_;
    std::condition_variable readerFree_;
    std::vector<std::unique_ptr<Connection>> readers_; // the idle ones

    std::unique_ptr<Connection> checkpointer_;
    std::mutex checkpointMutex_;
    std::condition_variable checkpointWanted_;
    bool checkpointDue_ = false;
    bool stopping_ = false;
    std::thread checkpointThread_;
};

} // namespace wb::service
