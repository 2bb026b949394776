/*
 * Each frame the match's attack flags and camId choose a target pose, and the camera's transform
 * goes part of the remaining way to it, so it slows as it nears. The shakes move the same
 * transform through a tween. Without the match controller that start looks up, update does
 * nothing, not even move the sound object.
 */
#include "match/FPSDisplay.h"

#include "match/MainScript.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/tween/TransformTweens.h"

namespace wb {

void FPSDisplay::start() {
    if (GameObject* o = scene().findIncludingInactive(MainScript::kObjectName))
        m = o->getComponent<MainScript>();
}

bool FPSDisplay::aim(Aim& out) const {
    // Blue wins when both flags are set; with neither, the branches below take Blue's view at
    // settleRate.
    const bool blue = m->blueAttacking, red = !blue && m->redttacking;
    if (camId == kChaseCam) {
        const float ballY = soccerBall ? soccerBall->transform().position().y : 0;
        const float h = ballY < highBall ? chaseLow : chaseHigh;
        out = red ? Aim{{chaseX, h, chaseZ}, chaseEulerRed, followRate}
                  : Aim{{chaseX, h, -chaseZ}, chaseEulerBlue, blue ? followRate : settleRate};
        return true;
    }
    if (camId == kNearCam) {
        const float blueZ = blue1 ? blue1->transform().position().z : 0;
        const float redZ = red1 ? red1->transform().position().z : 0;
        if (blue)
            out = {{nearX, nearY, blueZ - nearBehind}, nearEulerBlue, followRate};
        else if (red)
            out = {{nearX, nearY, redZ + nearBehind}, nearEulerRed, followRate};
        else
            out = {{nearSettleX, nearY, blueZ - nearBehind}, nearEulerBlue, settleRate};
        return true;
    }
    return false;
}

void FPSDisplay::update() {
    if (!m) return;
    Aim a;
    if (aim(a)) {
        // At rate 1.5 a frame of 1/60 s covers 0.025 of the remaining way. The clamp stops a long
        // frame from overshooting: 5.5 × 0.25 s gives 1.375, cut to 1, which lands on the target.
        const float t = clamp01(a.rate * time().deltaTime());
        Transform& tr = transform();
        const Vec3 p = tr.position();
        tr.setPosition({lerp(p.x, a.position.x, t), lerp(p.y, a.position.y, t), lerp(p.z, a.position.z, t)});
        tr.setRotation(glm::slerp(tr.rotation(), quatFromEuler(a.euler), t));
    }
    if (soundSources_) soundSources_->transform().setPosition(transform().position());
}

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
    // The tween moves this object's transform, so it ends with the component.
    shake_.kill();
}

} // namespace wb
