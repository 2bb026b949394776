#pragma once
// The ball's sound player on the object tagged "effectSourceBall". Silent for now (the sound work gives
// it clips and locks); callers carry on without it when it is absent. Virtual so that tests can listen.

#include "platform/scene/Component.h"

namespace wb {

class effectControllerBall : public Component {
public:
    static constexpr const char* kTag = "effectSourceBall";

    virtual void PlayTopYereCarpma(); // the ball hits the ground
    virtual void PlayPuckCarpma();    // the ball hits something on the hard-hit layers 26..29
    virtual void BallKickSound();     // a player touches the ball
    virtual void PlayTopDirek();      // the ball hits the crossbar
    virtual void PlayBasket();        // a goal
};

} // namespace wb
