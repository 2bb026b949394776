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

} // namespace

void OnlinePresence::seen(const std::string& phoneId, std::int64_t now) {
    const std::lock_guard lock(mutex_);
    lastSeen_[phoneId] = now;
}

int OnlinePresence::activeDevices(std::int64_t now) {
    std::erase_if(lastSeen_, [&](const auto& entry) { return entry.second < now - window_; });
    return static_cast<int>(lastSeen_.size());
}

int OnlinePresence::roomCount(int room, std::int64_t now) {
    const auto& share = kPracticeShares.at(static_cast<std::size_t>(std::clamp(room, 1, 3) - 1));
    const auto hour = static_cast<std::uint64_t>(now / 3600);
    const int practice =
        share.least + static_cast<int>(seededBits(hour * 4 + static_cast<std::uint64_t>(room)) %
                                       static_cast<std::uint64_t>(share.most - share.least + 1));
    const std::lock_guard lock(mutex_);
    return std::clamp(activeDevices(now) + practice, 1, maxCount_);
}

} // namespace wb::service
