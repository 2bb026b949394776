#pragma once
// The online screens as the match controller and the back key see them: the end of an online match (report
// to the service, the points and the room's reward) and the closes of the online panels. Until the online
// work replaces it, this stand-in on "MainObj" does nothing. Virtual so that tests can listen in.

#include "platform/scene/Component.h"

namespace wb {

class MultiplayerMatch : public Component {
public:
    /// The deciding goal of an online match: winnerTeam 1 when Blue won, 0 when Red won.
    virtual void MultiEnds_InFunction(int winnerTeam);
    /// Watches the connection through an online match (a lost connection ends it).
    virtual void startnetworkControl();

    // The online panels the back key closes, in its order.
    virtual void firstRegisterClose();
    virtual void leaderBoardFullMenuOut();
    virtual void RematchRequestMenuOut();
    virtual void MuliplayerMenuOut();
    /// Closes the connection error, which reloads the scene.
    virtual void connectionErrorFirstOut();
    virtual void firstconnectionErrorFirstOut();
    virtual void serverErrorOccurredFirstOut();
    virtual void openRoomsButtonOut();
    virtual void openBigLeaderBoardButtonOut();
};

} // namespace wb
