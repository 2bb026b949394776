#pragma once
// The main menu on "MainMenuButtonsPanel". For now it carries the arrow routine the match controller
// starts and stops (the arrows that point out each side's button at a restart); the menu itself comes with
// the menu work. Virtual so that tests can listen in.

#include "platform/scene/Component.h"

namespace wb {

class MainMenuScript : public Component {
public:
    static constexpr const char* kObjectName = "MainMenuButtonsPanel";

    /// Shows the arrows for a set-up: team 1 one player, 2 two players.
    virtual void arrowActivatorTrig(int team);
    virtual void arrowActivatorStop();
};

} // namespace wb
