#pragma once
// A block of fans that bobs up and down: the crowd of a stand rises over one crowd speed and sinks over
// the next, taking the speed anew at each turn, so a side whose goal is shown (its speed 0.085 s instead of
// 0.6 s) jumps about seven times faster from its next turn on. The speeds are crowdControl's on
// "PluginDeposu"; Red's fans start 0.12 s after Blue's, so the stands do not move as one.

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace wb {
class crowdControl;
}

namespace wb::content {

class StandCrowd : public Cloneable<StandCrowd> {
public:
    bool red = false;  // whose fans: Red's follow redCrowdSpeed, Blue's blueCrowdSpeed
    float lift = 0.1f; // m between the low and the high place
    float delay = 0;   // s before the first rise

    void start() override;
    void update() override;

    /// How far up the crowd is now, 0 (low) to 1 (high).
    float height() const { return height_; }

private:
    float speed() const;

    crowdControl* crowd_ = nullptr;
    Vec3 base_{0};
    float t_ = 0;       // s into the current move
    float move_ = 0.6f; // s the current move takes
    bool rising_ = true;
    float height_ = 0;
};

} // namespace wb::content
