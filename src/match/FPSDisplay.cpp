#include "match/FPSDisplay.h"

#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"

namespace wb {

void FPSDisplay::ShakeCam() {
    shake(1.35f, 1.0f, 12);
}

void FPSDisplay::ShakeCamDirek() {
    shake(0.2f, 0.5f, 6);
}

void FPSDisplay::shake(float duration, float strength, int vibrato) {
    constexpr float kRandomness = 10; // degrees: swings stay close to straight back and forth
    shake_.kill(true);
    shake_ = shakePosition(transform(), duration, Vec3(strength), vibrato, kRandomness, false);
}

void FPSDisplay::onDestroy() {
    shake_.kill();
}

} // namespace wb
