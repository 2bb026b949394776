#pragma once
// The crowd on "PluginDeposu": how fast each side's fans bob. The match makes the scoring side's crowd
// jump while its goal shows; the crowd's animation comes with the sound and crowd work.

#include "platform/scene/Component.h"

namespace wb {

class crowdControl : public Component {
public:
    float blueCrowdSpeed = 0.6f; // s per bob of Blue's fans: 0.6 in play, 0.085 cheering a goal
    float redCrowdSpeed = 0.6f;  // s per bob of Red's fans
};

} // namespace wb
