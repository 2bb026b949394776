#pragma once
// Who counts as online: the devices whose requests were verified lately, by any service process. Each
// process gathers the devices it saw in memory and writes them to the shared presence table once a second
// (flush), which also forgets those gone quiet and counts the rest; a room's count adds the practice
// profiles shown in it this hour, and is never below 1 nor above the candidates a search returns.
// Depends on storage/Database.

#include "storage/Database.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace wb::service {

class OnlinePresence {
public:
    OnlinePresence(int windowSeconds, int maxCount) : window_(windowSeconds), maxCount_(maxCount) {}

    void seen(const std::string& phoneId, std::int64_t now);
    /// Writes the devices seen since the last flush and counts the devices online.
    void flush(Transaction& tx, std::int64_t now);
    /// The count shown for room 1, 2 or 3, from the last flush.
    int roomCount(int room, std::int64_t now) const;

private:
    int window_;
    int maxCount_;
    std::mutex mutex_;
    std::map<std::string, std::int64_t> pending_; // ordered: every process writes rows in one order
    std::atomic<int> active_{0};
};

} // namespace wb::service
