#pragma once
// The cup tournament handlers the match controller and the back key hand over to. Until the tournament work
// replaces it, this stand-in on "MainObj" does nothing. Virtual so that tests can listen in.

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
    /// The panel telling that a cup match cannot be restarted, and its close.
    virtual void youCantRestartOpen();
    virtual void youCantRestartClose();
    /// The question whether to leave a cup match (leaving one is refused with it), and its close.
    virtual void tournamentSureQuitOpen();
    virtual void tournamentSureQuitClose();
    /// The panels telling that a lower tier must be won first.
    virtual void amateurNeedClose();
    virtual void seniorNeedClose();
    /// Closes the fixture panel.
    virtual void FixturClose();
    /// Closes the country choice.
    virtual void chooseCountryClose();
};

} // namespace wb
