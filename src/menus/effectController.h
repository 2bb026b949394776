#pragma once
// The match's sound player on the object tagged "effectSource": whistles, clicks, jumps, punches. The cues
// are silent for now (the sound work gives them clips); callers find the component by tag and carry on
// without it when it is absent. Virtual so that tests can listen for the cues.

#include "platform/scene/Component.h"

namespace wb {

class effectController : public Component {
public:
    static constexpr const char* kTag = "effectSource";

    virtual void PlayJump();           // take-off of a jump
    virtual void playJumpUp();         // kicking leg swung up
    virtual void PlaykafaPunch();      // a ball to the head
    virtual void playJumpDown();       // a leg lands after a jump
    virtual void playPunch();          // a kick lands on a player
    virtual void PlaymacSonu();        // final whistle: the match is decided
    virtual void PlayhakemDudukKisa(); // short whistle: a kick-off, an out
    virtual void PlayClick();          // a button click
};

} // namespace wb
