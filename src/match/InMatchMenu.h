#pragma once
// Pause, quit, the in-match settings toggles and the cameras, as the match controller calls them. Until the
// pause work replaces it, this stand-in on "MainObj" does nothing. It works on the controller's fields, so
// every operation takes it. Virtual so that tests can listen in.

#include "platform/scene/Component.h"

namespace wb {

class MainScript;

class InMatchMenu : public Component {
public:
    /// Activates the stored camera ("currentCam_").
    virtual void CheckCam(MainScript& m);
    /// Brings the ticks of the settings toggles and the sound emitters into line with the store (the
    /// controller sets its own preference fields).
    virtual void settingsTogglesFromStore(MainScript& m);
    /// Leaves the match for the menu (the tournament check, the advertisement, the panels), ending with
    /// m.resetAllVariablesForQuit().
    virtual void returnMenuinGame(MainScript& m);
    /// Resumes a paused match.
    virtual void contiuneFunction(MainScript& m);
    /// Hides the pause panel and restores the time scale on the way to the menu.
    virtual void returnMenu_inGameWidgetsOutFunction(MainScript& m);
};

} // namespace wb
