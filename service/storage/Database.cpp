/*
 * Gives the storage interface its shared parts, built on the virtual query() and read() that each
 * database implements.
 */
#include "storage/Database.h"

namespace wb::service {

std::int64_t asInt(const DbValue& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) return *number;
    return 0;
}

std::string asText(const DbValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
    return {};
}

std::optional<DbRow> Transaction::queryOne(const std::string& sql, const std::vector<DbValue>& params) {
    // Every row is fetched before the first is kept, so a statement that may match many should
    // carry a LIMIT.
    auto rows = query(sql, params);
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

std::vector<DbRow> Database::readStatement(const std::string& sql, const std::vector<DbValue>& params) {
    std::vector<DbRow> rows;
    // Assigned, not appended: if read() runs the work again, the earlier run's rows are replaced.
    read([&](Transaction& tx) { rows = tx.query(sql, params); });
    return rows;
}

void Database::reclaim(const std::string&) {}

bool Database::ping() {
    try {
        bool answered = false;
        read([&](Transaction& tx) {
            const auto row = tx.queryOne("SELECT 1");
            answered = row && !row->empty() && asInt(row->front()) == 1;
        });
        return answered;
    } catch (const std::exception&) {
        // A lost connection or failed statement becomes false here, so the caller sees no
        // exception.
        return false;
    }
}

} // namespace wb::service
