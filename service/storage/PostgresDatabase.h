#pragma once
// The PostgreSQL implementation of the storage interface over libpqxx: a pool of connections, so several
// requests of one process run at once, and several processes may share one database. A write that meets
// another writer (a unique key taken a moment ago, a deadlock, a serialization failure) is run again from
// the start, where it sees what the other one committed. A lost connection is dropped from the pool and
// made anew on the next use, so the service comes back by itself after the database restarts.
// Depends on storage/Database; only PostgresDatabase.cpp sees libpqxx.

#include "storage/Database.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace wb::service {

class PostgresDatabase : public Database {
public:
    /// `uri` as libpq reads it (postgresql://user@host:port/db); `poolSize` connections at most. Connects
    /// once to check the address; throws StorageError when it cannot.
    PostgresDatabase(std::string uri, int poolSize);
    ~PostgresDatabase() override;
    PostgresDatabase(const PostgresDatabase&) = delete;
    PostgresDatabase& operator=(const PostgresDatabase&) = delete;

    void write(const std::function<void(Transaction&)>& work) override;
    void read(const std::function<void(Transaction&)>& work) override;
    std::vector<DbRow> readStatement(const std::string& sql, const std::vector<DbValue>& params) override;
    void reclaim(const std::string& table) override;
    std::string integrityCheck() override;
    std::string dialect() const override { return "postgresql"; }

    struct Connection; // a pqxx::connection and its prepared statements (PostgresDatabase.cpp)

private:
    class Lease;
    enum class Mode { write, read, single }; // single: one statement, no transaction around it
    void run(Mode mode, const std::function<void(Transaction&)>& work);
    std::unique_ptr<Connection> acquire();
    void release(std::unique_ptr<Connection> connection);

    std::string uri_;
    int poolSize_;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<Connection>> idle_;
    int open_ = 0; // connections made and not dropped, idle or lent
};

} // namespace wb::service
