#include "players/PlayerController.h"

#include "menus/effectController.h"
#include "platform/input/Input.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace wb {

namespace {

constexpr const char* kFrozenParts[] = {"LeftLeg", "RightLeg", "LeftArm", "RightArm", "Head"};
// The right leg keeps its speed when the figure is stopped or set straight: only these four are.
constexpr const char* kStoppedParts[] = {"LeftLeg", "LeftArm", "RightArm", "Head"};

void playJump(Scene& scene) {
    if (GameObject* fx = scene.find("effectSource"))
        if (auto* e = fx->getComponent<effectController>()) e->PlayJump();
}

void stop(Rigidbody2D* b) {
    if (!b) return;
    b->setVelocity(Vec2(0));
    b->setAngularVelocity(0);
}

} // namespace

bool PlayerController::isRed() const {
    return std::string_view(gameObject().name).starts_with("Red");
}

bool PlayerController::isGoalkeeper() const {
    return std::string_view(gameObject().name).ends_with("1");
}

Rigidbody2D* PlayerController::body() const {
    return gameObject().getComponent<Rigidbody2D>();
}

Rigidbody2D* PlayerController::part(const char* child) const {
    GameObject* o = gameObject().child(child);
    return o ? o->getComponent<Rigidbody2D>() : nullptr;
}

void PlayerController::onEnable() {
    if (Rigidbody2D* b = body()) b->setCenterOfMass(kCenterOfMass);
}

void PlayerController::start() {
    motor2d.maxMotorTorque = kLegTorque;
    motor2del1.maxMotorTorque = kArmTorque;
    motor2del2.maxMotorTorque = kArmTorque;
    // A tap puts the motors into their rest direction.
    startSequence("startTap", startTap());
}

Sequence PlayerController::startTap() {
    KickHold();
    co_await seconds(kStartTap);
    KickRelease();
}

void PlayerController::update() {
    const Input& input = Input::of(scene());
    if (input.keyDown(Key::Space)) KickHold();
    if (input.keyUp(Key::Space)) KickRelease();
}

void PlayerController::fixedUpdate() {
    Rigidbody2D* b = body();
    if (!b) return;
    if (leftOnGround || rightOnGround)
        b->addTorque(balanceTorque(normalizeDegrees(b->rotation()), balance_factor));
    b->setAngularVelocity(std::clamp(b->angularVelocity(), -kMaxSpin, kMaxSpin));
}

float PlayerController::balanceTorque(float angle, float balanceFactor) {
    if (angle > 0 && angle < kLeanBand) return balanceFactor * (angle / kDegreesPerStep);
    if (angle > kOtherLeanBand && angle < 360) return balanceFactor * ((360 - angle) / -kDegreesPerStep);
    return 0;
}

void PlayerController::KickHold() {
    if (!jumpOnCD && (leftOnGround || rightOnGround)) jump();
    if (isRed())
        swing(-guc_factor, guc_factor * kArmSpeedFactor);
    else
        swing(guc_factor, guc_factor * -kArmSpeedFactor);
}

void PlayerController::KickRelease() {
    if (isRed())
        swing(guc_factor, -kArmSpeedFactor * guc_factor);
    else
        swing(-guc_factor, kArmSpeedFactor * guc_factor);
}

void PlayerController::jump() {
    if (Rigidbody2D* b = body()) {
        const Vec2 up = b->up();
        b->addForce({up.x * kJumpSideways * ziplama_factor, ziplama_factor * std::abs(up.y)});
    }
    jumpOnCD = true;
    playJump(scene());
    startSequence("jumpCooldown", jumpCooldown());
}

Sequence PlayerController::jumpCooldown() {
    co_await seconds(kJumpCooldown);
    jumpOnCD = false;
}

void PlayerController::swing(float legSpeed, float armSpeed) {
    motor2d.motorSpeed = legSpeed;
    motor2del1.motorSpeed = armSpeed;
    motor2del2.motorSpeed = armSpeed;
    hingeJoints.clear();
    for (const auto& c : gameObject().components())
        if (auto* j = dynamic_cast<HingeJoint2D*>(c.get())) hingeJoints.push_back(j);
    if (isGoalkeeper()) {
        for (HingeJoint2D* j : hingeJoints) {
            const Rigidbody2D* other = j->connectedBody();
            if (!other) continue;
            if (other->gameObject().name == "LeftArm") j->setMotor(motor2del1);
            if (other->gameObject().name == "RightArm") j->setMotor(motor2del2);
        }
    }
    if (tekmebacak)
        if (auto* leg = tekmebacak->getComponent<HingeJoint2D>()) leg->setMotor(motor2d);
}

void PlayerController::freeze(bool on) {
    for (const char* name : kStoppedParts)
        stop(part(name));
    stop(body());
    for (const char* name : kFrozenParts)
        if (Rigidbody2D* b = part(name)) b->setKinematic(on);
    if (Rigidbody2D* b = body()) b->setKinematic(on);
}

void PlayerController::freezePlayer() {
    freeze(true);
}

void PlayerController::unfreezePlayer() {
    freeze(false);
}

void PlayerController::resetPlayerPhysicsValues() {
    for (const char* name : kStoppedParts) {
        if (GameObject* o = gameObject().child(name)) o->transform().setLocalRotation(Quat(1, 0, 0, 0));
        stop(part(name));
    }
    stop(body());
    gameObject().transform().setRotation(Quat(1, 0, 0, 0));
}

} // namespace wb
