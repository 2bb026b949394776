#include "storage/Migrations.h"

#include <algorithm>

namespace wb::service {

namespace {

// Service processes starting side by side on one PostgreSQL migrate one at a time: each migration's
// transaction first takes this lock, held to its commit, then looks whether another applied it. (SQLite's
// write transactions take turns already.)
void takeTurn(Database& database, Transaction& tx) {
    if (database.dialect() == "postgresql") tx.query("SELECT pg_advisory_xact_lock(7302026)");
}

} // namespace

int migrate(Database& database, const std::vector<Migration>& migrations) {
    database.write([&](Transaction& tx) {
        takeTurn(database, tx);
        tx.query("CREATE TABLE IF NOT EXISTS schema_migrations (name TEXT PRIMARY KEY NOT NULL)");
    });
    std::vector<const Migration*> ours;
    for (const auto& migration : migrations)
        if (migration.dialect == database.dialect()) ours.push_back(&migration);
    std::sort(ours.begin(), ours.end(), [](const auto* a, const auto* b) { return a->name < b->name; });
    int applied = 0;
    for (const auto* migration : ours) {
        database.write([&](Transaction& tx) {
            takeTurn(database, tx);
            if (tx.queryOne("SELECT 1 FROM schema_migrations WHERE name = $1", {migration->name})) return;
            tx.script(migration->sql);
            tx.query("INSERT INTO schema_migrations (name) VALUES ($1)", {migration->name});
            ++applied;
        });
    }
    return applied;
}

} // namespace wb::service
