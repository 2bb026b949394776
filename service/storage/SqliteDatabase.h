#pragma once
// The SQLite implementation of the storage interface: one connection in WAL mode with synchronous=FULL, so
// a commit that answers success is on disk; one transaction at a time (the service's threads take turns).
// Depends on storage/Database; only SqliteDatabase.cpp sees SQLite.

#include "storage/Database.h"

#include <filesystem>
#include <memory>
#include <mutex>

struct sqlite3;

namespace wb::service {

class SqliteDatabase : public Database {
public:
    /// Opens the file, creating it (and nothing else) when missing. Throws StorageError.
    explicit SqliteDatabase(const std::filesystem::path& path);
    ~SqliteDatabase() override;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    void write(const std::function<void(Transaction&)>& work) override;
    void read(const std::function<void(Transaction&)>& work) override;
    bool ping() override;
    std::string integrityCheck() override;
    std::string dialect() const override { return "sqlite"; }

private:
    void run(const char* begin, const std::function<void(Transaction&)>& work);

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
};

} // namespace wb::service
