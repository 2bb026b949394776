#pragma once
// The service's one storage interface: SQL run inside transactions. The game and World Cup stores write
// SQL that SQLite and PostgreSQL both read (parameters $1, $2, …), so a second database is one more
// implementation of this class with its own folder of migrations.
// Depends on the standard library only.

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace wb::service {

/// A column value or a parameter: NULL, an integer or a text.
using DbValue = std::variant<std::monostate, std::int64_t, std::string>;
using DbRow = std::vector<DbValue>;

std::int64_t asInt(const DbValue& value); // NULL reads 0; a text is not converted
std::string asText(const DbValue& value); // an integer is written in decimal

/// A statement failed, or the database cannot be reached. The HTTP layer answers it as a refusal.
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One transaction: every statement run through it commits together or not at all.
class Transaction {
public:
    virtual ~Transaction() = default;
    /// Runs a statement and returns every row it yields (none for most writes).
    virtual std::vector<DbRow> query(const std::string& sql, const std::vector<DbValue>& params = {}) = 0;
    /// The first row, if any.
    std::optional<DbRow> queryOne(const std::string& sql, const std::vector<DbValue>& params = {});
    /// Rows changed by the last write.
    virtual std::int64_t changes() = 0;
    /// Runs several statements without parameters (a migration file).
    virtual void script(const std::string& sql) = 0;
};

class Database {
public:
    virtual ~Database() = default;
    /// Runs `work` in a write transaction: commits when it returns, rolls back when it throws (and
    /// rethrows). A commit that answers is on disk.
    virtual void write(const std::function<void(Transaction&)>& work) = 0;
    /// Runs `work` in a read-only view of one moment.
    virtual void read(const std::function<void(Transaction&)>& work) = 0;
    /// Runs one read statement, which is a view of one moment by itself: a database reached over a
    /// network runs it without a transaction around it (no BEGIN and COMMIT to wait for).
    virtual std::vector<DbRow> readStatement(const std::string& sql, const std::vector<DbValue>& params = {});
    /// Gives the room of a table's deleted rows back to it now, where the database leaves that to a
    /// background task that may come round only once a minute (PostgreSQL's VACUUM); nothing elsewhere.
    virtual void reclaim(const std::string& table);
    /// The database answers a trivial query.
    virtual bool ping();
    /// "ok" or the database's own list of faults.
    virtual std::string integrityCheck() = 0;
    /// Which migrations folder fits this database ("sqlite", "postgresql").
    virtual std::string dialect() const = 0;
};

} // namespace wb::service
