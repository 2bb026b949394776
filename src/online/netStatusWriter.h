#pragma once
// The reachability-state writer beside the platform's verifier, on "Online Root": at its start it stores
// the empty text under netStatus_ and from then on the name of every state the verifier reports, so every
// online entry can compare the stored state with "NetVerified". Nothing else writes netStatus_.

#include "platform/scene/Component.h"

#include <string>

namespace wb {

class netStatusWriter : public Component {
public:
    std::string netStatus; // the last state, as stored

    void start() override;
    void onDestroy() override;

private:
    int subscription_ = 0;
};

} // namespace wb
