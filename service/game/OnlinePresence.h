#pragma once
// Who counts as online: the devices whose requests the service verified lately, kept in memory (a restart
// starts the count afresh). A room's count adds the practice profiles shown in it this hour, and is never
// below 1 nor above the candidates a search returns.
// Depends on the standard library only.

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace wb::service {

class OnlinePresence {
public:
    OnlinePresence(int windowSeconds, int maxCount) : window_(windowSeconds), maxCount_(maxCount) {}

    void seen(const std::string& phoneId, std::int64_t now);
    /// The count shown for room 1, 2 or 3.
    int roomCount(int room, std::int64_t now);

private:
    int activeDevices(std::int64_t now);

    int window_;
    int maxCount_;
    std::mutex mutex_;
    std::unordered_map<std::string, std::int64_t> lastSeen_;
};

} // namespace wb::service
