#pragma once
// Keeps a body on the plane the game is played in (x = 0, the figures' plane). The match places the ball
// a little to the side at a kick-off (x 0.574) as it holds it up to blink; on the plane it is where the
// figures can reach it. The body's x is locked, so the only way off the plane is being put there.

#include "platform/scene/Component.h"

namespace wb::content {

class PlayPlane : public Cloneable<PlayPlane> {
public:
    float x = 0; // m, the plane's x
    void fixedUpdate() override;
};

} // namespace wb::content
