#pragma once
// The power-up generator on "SoccerBall". For now it only remembers which side touched the ball last; the
// pickups and their timed effects are added by the power-ups work.

#include "platform/scene/Component.h"

#include <string>

namespace wb {

class powerUps_ : public Component {
public:
    /// "blue", "red" or empty: the side whose player touched the ball last (the ball writes it; the
    /// kick-off empties it).
    std::string lastHit;
};

} // namespace wb
