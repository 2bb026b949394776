#pragma once
// A side zone of the flat pitch ("areaEffectorRight" or "areaEffectorLeft", told by its object's name): the
// ball (the 2D body on "Top") entering it is slowed to a 3.6th of its speed, after which the zone rests for
// 1 s. The first entry after the scene starts only arms the zone and passes unchanged; nothing disarms it.

#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"

namespace wb {

class areaEffector : public Component {
public:
    static constexpr const char* kRightName = "areaEffectorRight";
    static constexpr const char* kLeftName = "areaEffectorLeft";
    static constexpr const char* kBallName = "Top";
    static constexpr float kSlowDown = 3.6f; // both components of the ball's velocity are divided by it
    static constexpr double kRest = 1;       // s after acting before the zone acts again

    bool rightEffect = true; // the zone may act
    bool leftEffect = true;
    bool rightFirstHit_inNewRound = false; // the zone has been entered once and is armed
    bool leftFirstHit_inNewRound = false;

    void onTriggerEnter2D(GameObject& other) override;

private:
    void enter(GameObject& ball, bool& effect, bool& armed, const char* rest);
};

} // namespace wb
