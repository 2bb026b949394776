#pragma once
// The cup tournament handlers the match controller hands over to. Until the tournament work replaces it,
// this stand-in on "MainObj" does nothing. Virtual so that tests can listen in.

#include "platform/scene/Component.h"

namespace wb {

class CupTournaments : public Component {
public:
    /// Refreshes the cup buttons of the menu (locks of the three tiers).
    virtual void tournamentCheck();
    /// A cup match the human, playing Blue, has won.
    virtual void redWinsTournament_InFunction();
    /// A cup match the human has lost.
    virtual void blueWinsTournament_InFunction();
    /// The panel telling that a cup match cannot be restarted.
    virtual void youCantRestartOpen();
    /// Closes the fixture panel.
    virtual void FixturClose();
};

} // namespace wb
