#pragma once
// The game service's client on "Online Root" (it survives scene reloads). For now it only holds the
// candidate opponents of the online room search, which leaving a match empties; the requests come with the
// online work.

#include "platform/scene/Component.h"

#include <string>
#include <vector>

namespace wb {

class ApiClass_ : public Component {
public:
    static constexpr const char* kObjectName = "Online Root";
    static constexpr int kOpponentSlots = 50; // candidates one search can return

    std::vector<std::string> opponentName = std::vector<std::string>(kOpponentSlots);
    std::vector<std::string> opponentId = std::vector<std::string>(kOpponentSlots);
    std::vector<std::string> opponentScores = std::vector<std::string>(kOpponentSlots);
};

} // namespace wb
