/*
 * Turns the Right key into arm swings by setting hinge motor speeds, and keeps the figure upright
 * with a torque on its body. Setup at scene start has to find the arms before it gives the motors
 * their resting speeds. Each frame then runs balance first, key handling second and the refresh of
 * the combined ground flag last, so balance and shove both act on the contact seen at the end of
 * the previous frame. Being knocked down suspends only the balance step; the arms still answer the
 * key.
 */
#include "players/PlayerScript.h"

#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace wb {

namespace {

// Walks the path one child name at a time and gives null as soon as a name isn't found. An empty
// path gives root itself.
GameObject* below(GameObject& root, const char* path) {
    Transform* t = &root.transform();
    std::string_view rest = path;
    while (t && !rest.empty()) {
        const auto slash = rest.find('/');
        t = t->find(rest.substr(0, slash));
        // The last name needs its own case: npos + 1 wraps to 0, which would leave rest unchanged
        // and search for the same name again.
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    return t ? &t->gameObject() : nullptr;
}

HingeJoint2D* jointOf(GameObject* o) {
    return o ? o->getComponent<HingeJoint2D>() : nullptr;
}

} // namespace

Rigidbody2D* PlayerScript::body() const {
    return gameObject().getComponent<Rigidbody2D>();
}

// Fills only the pointers that are still null, so parts set by the scene win.
void PlayerScript::findParts() {
    GameObject& me = gameObject();
    if (!rightUpperArm) rightUpperArm = below(me, "RightArm");
    if (!rightDownArm) rightDownArm = below(me, "RightArm/Leg1");
    if (!leftUpperArm) leftUpperArm = below(me, "LeftArm");
    if (!leftDownArm) leftDownArm = below(me, "LeftArm/Leg1");
    if (!mouth) mouth = below(me, "Head/Mouth");
}

void PlayerScript::start() {
    findParts();
    if (Rigidbody2D* b = body()) b->setCenterOfMass(kCenterOfMass);
    normalMotor.maxMotorTorque = kMotorTorque;
    for (GameObject* arm : {rightUpperArm, rightDownArm})
        if (HingeJoint2D* j = jointOf(arm)) j->setUseMotor(true);
    // At rest the forearms fold in and the upper arms hang back.
    drive(leftDownArm, -kRestSpeed * static_cast<float>(sign));
    drive(rightDownArm, -kRestSpeed * static_cast<float>(sign));
    drive(leftUpperArm, kRestSpeed * static_cast<float>(sign));
    drive(rightUpperArm, kRestSpeed * static_cast<float>(sign));
}

void PlayerScript::update() {
    if (!sleepOnGraund) HaciYatmaz();
    const Input& input = Input::of(scene());
    if (input.keyDown(Key::Right)) {
        lor = !lor;
        if (!mouths.empty())
            showMouth(static_cast<std::size_t>(random().range(0, static_cast<int>(mouths.size()))));
        LeftHit();
        RightHit();
        punching = true;
        if (onGraound)
            if (Rigidbody2D* b = body()) {
                const Vec2 up = b->up();
                // The absolute value keeps the shove from pointing down when the figure is upside
                // down: up (0.6, -0.8) gives (1800, 2400) N.
                b->addForce({up.x * kShove, std::abs(up.y) * kShove});
            }
    }
    if (input.keyUp(Key::Right)) {
        RightPull();
        LeftPull();
        punching = false;
        showMouth(1);
    }
    onGraound = leftOnGraund || rightOnGraound;
}

void PlayerScript::HaciYatmaz() {
    log::debug(onGraound ? "True" : "False");
    Rigidbody2D* b = body();
    if (!b) return;
    // The bands expect [0, 360): a rotation of -10 has to become 350 to earn its +70 N·m.
    if (onGraound) b->addTorque(balanceTorque(normalizeDegrees(b->rotation())));
    b->setAngularVelocity(std::clamp(b->angularVelocity(), -kMaxSpin, kMaxSpin));
}

// Torque grows with the lean and opposes it: 30° gives -210, 330° gives +210. From 100° to 260°
// inclusive it is zero, so a figure tipped that far gets no help.
float PlayerScript::balanceTorque(float angle) {
    if (angle > 0 && angle < kLeanBand) return (angle / 10) * -kBalanceGain;
    if (angle > kOtherLeanBand && angle < 360) return ((360 - angle) / 10) * kBalanceGain;
    return 0;
}

void PlayerScript::PunchArrived() {
    sleepOnGraund = true;
    startSequence("knocked",
                  knocked(random().range(static_cast<float>(kKnockedMin), static_cast<float>(kKnockedMax))));
}

Sequence PlayerScript::knocked(double lying) {
    co_await seconds(lying);
    sleepOnGraund = false;
}

void PlayerScript::PunchIt() {
    LeftHit();
    RightHit();
}

void PlayerScript::PullIt() {
    RightPull();
    LeftPull();
}

void PlayerScript::LeftHit() {
    drive(leftDownArm, kPunchLowerSpeed * static_cast<float>(sign));
    drive(leftUpperArm, -kPunchUpperSpeed * static_cast<float>(sign));
}

void PlayerScript::RightHit() {
    drive(rightDownArm, kPunchLowerSpeed * static_cast<float>(sign));
    drive(rightUpperArm, -kPunchUpperSpeed * static_cast<float>(sign));
}

// Same directions as at rest, but at ten times the speed.
void PlayerScript::LeftPull() {
    drive(leftDownArm, -kPullSpeed * static_cast<float>(sign));
    drive(leftUpperArm, kPullSpeed * static_cast<float>(sign));
}

void PlayerScript::RightPull() {
    drive(rightDownArm, -kPullSpeed * static_cast<float>(sign));
    drive(rightUpperArm, kPullSpeed * static_cast<float>(sign));
}

// Replaces speed and torque limit together; an arm that is null or has no hinge is skipped.
void PlayerScript::drive(GameObject* arm, float speed) {
    if (HingeJoint2D* j = jointOf(arm)) j->setMotor({speed, normalMotor.maxMotorTorque});
}

void PlayerScript::showMouth(std::size_t index) {
    if (!mouth || index >= mouths.size()) return;
    if (auto* s = mouth->getComponent<SpriteRenderer>()) s->sprite = mouths[index];
}

} // namespace wb
