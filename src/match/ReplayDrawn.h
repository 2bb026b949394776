#pragma once
// Something that moves for the look only, on the scene's clock (the fans bobbing in the stands), and goes
// on moving in a goal replay, which stops that clock: the replay asks it where it would be drawn a while
// on and draws it there, without changing it (see GoalReplay).
//
//     class StandCrowd : public Cloneable<StandCrowd>, public ReplayDrawn { … };

#include "platform/scene/Math.h"

namespace wb {

class ReplayDrawn {
public:
    virtual ~ReplayDrawn() = default;
    /// Its object's matrix in its parent's space that many seconds of the scene's clock from now.
    virtual Mat4 drawnLocalAfter(double seconds) const = 0;
};

} // namespace wb
