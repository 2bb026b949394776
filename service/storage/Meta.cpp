/*
 * Reads and upserts meta entries inside the caller's transaction, so a change commits or rolls
 * back with it.
 */
#include "storage/Meta.h"

namespace wb::service {

std::string metaValue(Transaction& tx, const std::string& key) {
    const auto row = tx.queryOne("SELECT value FROM meta WHERE key = $1", {key});
    // A key stored with an empty text reads the same as an absent one.
    return row ? asText(row->at(0)) : std::string();
}

void setMeta(Transaction& tx, const std::string& key, const std::string& value) {
    tx.query("INSERT INTO meta (key, value) VALUES ($1, $2) ON CONFLICT (key) DO UPDATE SET value = "
             "excluded.value",
             {key, value});
}

} // namespace wb::service
