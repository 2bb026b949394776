#pragma once
// Schema migrations: the SQL files of storage/migrations/<dialect>/, built into the program in file-name
// order, each applied once in its own transaction and recorded in schema_migrations.
// Depends on storage/Database.

#include "storage/Database.h"

#include <string>
#include <vector>

namespace wb::service {

struct Migration {
    std::string dialect; // the folder: "sqlite", "postgresql"
    std::string name;    // the file name, e.g. "0001_schema.sql"
    std::string sql;
};

/// Every migration built into the program (generated from the folders at build time).
const std::vector<Migration>& builtInMigrations();

/// Applies the migrations of the database's dialect that it has not seen; returns how many ran.
int migrate(Database& database, const std::vector<Migration>& migrations = builtInMigrations());

} // namespace wb::service
