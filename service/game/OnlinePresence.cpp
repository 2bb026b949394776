/*
 * Collects sightings of devices in memory, writes them in batches to the presence table and turns
 * the table's row count into the number shown for a room. Request threads only touch the pending
 * map; a room's count reads the total left by the last flush, so it needs no query.
 */
#include "game/OnlinePresence.h"

#include "SeededBits.h"

#include <algorithm>
#include <array>

namespace wb::service {
namespace {

struct PracticeShare {
    int least;
    int most;
};
// The cheaper rooms are busier: practice profiles shown per room, drawn anew each hour.
constexpr std::array<PracticeShare, 3> kPracticeShares = {{{6, 18}, {3, 10}, {1, 6}}};

constexpr std::size_t kRowsPerInsert = 256;

} // namespace

void OnlinePresence::seen(const std::string& phoneId, std::int64_t now) {
    const std::lock_guard lock(mutex_);
    // A new entry starts at 0, and the later time wins when threads arrive out of order.
    auto& at = pending_[phoneId];
    at = std::max(at, now);
}

void OnlinePresence::flush(Transaction& tx, std::int64_t now) {
    std::map<std::string, std::int64_t> batch;
    {
        // The lock covers only the swap, so seen() never waits for the database.
        const std::lock_guard lock(mutex_);
        batch.swap(pending_);
    }
    auto next = batch.begin();
    while (next != batch.end()) {
        std::string sql = "INSERT INTO presence (phone_id, seen_at) VALUES ";
        std::vector<DbValue> params;
        for (std::size_t i = 0; i < kRowsPerInsert && next != batch.end(); ++i, ++next) {
            if (i > 0) sql += ", ";
            // Numbers follow the parameters already added: the second row gets $3 and $4.
            sql += "($" + std::to_string(params.size() + 1) + ", $" + std::to_string(params.size() + 2) + ")";
            params.emplace_back(next->first);
            params.emplace_back(next->second);
        }
        // The WHERE keeps a later time that another process has already stored.
        tx.query(sql + " ON CONFLICT (phone_id) DO UPDATE SET seen_at = excluded.seen_at WHERE "
                       "presence.seen_at < excluded.seen_at",
                 params);
    }
    tx.query("DELETE FROM presence WHERE seen_at < $1", {now - window_});
    active_ = static_cast<int>(asInt(tx.queryOne("SELECT COUNT(*) FROM presence")->at(0)));
}

int OnlinePresence::roomCount(int room, std::int64_t now) const {
    const auto& share = kPracticeShares.at(static_cast<std::size_t>(std::clamp(room, 1, 3) - 1));
    const auto hour = static_cast<std::uint64_t>(now / 3600);
    // Hour and room seed the draw, so the number holds for the hour: room 1 gets 6 plus a
    // remainder of 0 to 12.
    const int practice =
        share.least + static_cast<int>(seededBits(hour * 4 + static_cast<std::uint64_t>(room)) %
                                       static_cast<std::uint64_t>(share.most - share.least + 1));
    return std::clamp(active_.load() + practice, 1, maxCount_);
}

} // namespace wb::service
