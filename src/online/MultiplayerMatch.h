#pragma once
// The end of an online match: report to the service, the points and the room's reward. Until the online
// work replaces it, this stand-in on "MainObj" does nothing. Virtual so that tests can listen in.

#include "platform/scene/Component.h"

namespace wb {

class MultiplayerMatch : public Component {
public:
    /// The deciding goal of an online match: winnerTeam 1 when Blue won, 0 when Red won.
    virtual void MultiEnds_InFunction(int winnerTeam);
};

} // namespace wb
