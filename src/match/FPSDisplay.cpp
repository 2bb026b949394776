#include "match/FPSDisplay.h"

#include "match/MainScript.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/tween/TransformTweens.h"

namespace wb {

namespace {

constexpr float kFollowRate = 1.5f;   // share of the way per second while a side attacks
constexpr float kSettleRate = 5.5f;   // faster before the first kick-off: the camera gets to its place
constexpr float kHighBall = 7;        // m: above this the high camera climbs to keep the ball in view
constexpr float kChaseLow = 12.7f;    // m: height of the high camera
constexpr float kChaseHigh = 13.5f;   //
constexpr float kChaseX = 14.4f;      // m beside the pitch
constexpr float kChaseZ = 13.12f;     // m along the pitch, into the attacked half
constexpr float kNearY = 4.587f;      // m: height of the near camera
constexpr float kNearX = 3.5f;        // m beside the pitch while a side attacks
constexpr float kNearSettleX = 2.84f; // m beside the pitch before the first kick-off
constexpr float kNearBehind = 2;      // m behind the followed goalkeeper

} // namespace

void FPSDisplay::start() {
    if (GameObject* o = scene().findIncludingInactive(MainScript::kObjectName))
        m = o->getComponent<MainScript>();
}

bool FPSDisplay::aim(Aim& out) const {
    const bool blue = m->blueAttacking, red = !blue && m->redttacking;
    if (camId == kChaseCam) {
        const float ballY = soccerBall ? soccerBall->transform().position().y : 0;
        const float h = ballY < kHighBall ? kChaseLow : kChaseHigh;
        out = red ? Aim{{kChaseX, h, kChaseZ}, {36, -128, 0}, kFollowRate}
                  : Aim{{kChaseX, h, -kChaseZ}, {36, -52, 0}, blue ? kFollowRate : kSettleRate};
        return true;
    }
    if (camId == kNearCam) {
        const float blueZ = blue1 ? blue1->transform().position().z : 0;
        const float redZ = red1 ? red1->transform().position().z : 0;
        if (blue)
            out = {{kNearX, kNearY, blueZ - kNearBehind}, {22, -18, 0}, kFollowRate};
        else if (red)
            out = {{kNearX, kNearY, redZ + kNearBehind}, {22, -168, 0}, kFollowRate};
        else
            out = {{kNearSettleX, kNearY, blueZ - kNearBehind}, {22, -18, 0}, kSettleRate};
        return true;
    }
    return false;
}

void FPSDisplay::update() {
    if (!m) return;
    Aim a;
    if (aim(a)) {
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
    shake_.kill();
}

} // namespace wb
