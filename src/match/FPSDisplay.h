#pragma once
// The camera rig on "Main Camera". This first cut has the two camera shakes; following the play comes with
// the camera work.

#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace wb {

class FPSDisplay : public Component {
public:
    /// The long shake of a goal: 1.35 s, 1 on each axis, 12 swings a second, randomness 10°.
    void ShakeCam();
    /// The short shake of a ball on the crossbar: 0.2 s, 0.5 on each axis, 6 swings a second.
    void ShakeCamDirek();

    void onDestroy() override;

private:
    void shake(float duration, float strength, int vibrato);
    // A shake starts from where the camera is: a new one first puts the camera back where the running one
    // began, or the two would leave it off its place.
    Tween shake_;
};

} // namespace wb
