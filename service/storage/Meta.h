#pragma once
// The meta table: facts a database is made with (its first day, the hash offset) and small running marks.
// Depends on storage/Database.

#include "storage/Database.h"

#include <string>

namespace wb::service {

/// The stored text, or "" when the key is absent.
std::string metaValue(Transaction& tx, const std::string& key);
void setMeta(Transaction& tx, const std::string& key, const std::string& value);

} // namespace wb::service
