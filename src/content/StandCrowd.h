#pragma once
// A block of fans that bobs up and down with its side's stand rows of crowdControl (on "PluginDeposu"):
// a front block rises as the side's front row does, a back block the other way. crowdControl keeps the
// timing (a side whose goal is shown jumps about seven times faster; Red starts 0.12 s after Blue), so the
// drawn fans and the rows the match moves never drift apart. In a goal replay, which stops the scene's
// clock, they go on bobbing on the replay's (ReplayDrawn).

#include "match/ReplayDrawn.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace wb {
class crowdControl;
}

namespace wb::content {

class StandCrowd : public Cloneable<StandCrowd>, public ReplayDrawn {
public:
    bool red = false;     // whose fans: Red's stand or Blue's
    bool backRow = false; // moves against the front row
    float lift = 0.1f;    // m between the low and the high place

    void start() override;
    void update() override;

    /// How far up the crowd is now, 0 (low) to 1 (high).
    float height() const { return height_; }

    Mat4 drawnLocalAfter(double seconds) const override;

private:
    /// How far up the block is (0 to 1) with its side's front row that high (m).
    float heightFor(float frontOffset) const;

    crowdControl* crowd_ = nullptr;
    Vec3 base_{0};
    float height_ = 0;
};

} // namespace wb::content
