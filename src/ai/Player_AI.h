#pragma once
// The computer players' brains on "PluginDeposu". This first cut carries what the ball and the goal
// triggers reach into: the jump permission and the kick-off hand-over hooks. The rhythm, the kick-off
// presses and the reset come with the computer-player work.

#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"

namespace wb {

class Player_AI : public Component {
public:
    /// Sequence names: the first brain's and the second brain's kick-off routines. The ball stops them by
    /// these names on the first touch after a kick-off (stopping works whether or not one runs).
    static constexpr const char* kStartDelay = "startDelay";
    static constexpr const char* kStartDelay_ = "startDelay_";

    bool canJumpNow_ExternalFactor = true; // false for 1.55 s after a goal: the rhythm presses nothing

    /// First touch of the ball at a Red (Blue) kick-off: hands over from the kick-off routine to regular
    /// play. Virtual so that tests can listen in.
    virtual void defence_FirstRedAttack();
    virtual void defence_FirstRedAttack_();

    /// The kick-off routines, started by name by the match controller (the argument is not read).
    Sequence startDelay(float t);
    Sequence startDelay_(float t);
};

} // namespace wb
