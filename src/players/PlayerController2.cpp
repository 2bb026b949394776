#include "players/PlayerController2.h"

#include "menus/effectController.h"
#include "platform/physics3d/CapsuleCollider.h"
#include "platform/physics3d/CharacterJoint3D.h"
#include "platform/physics3d/Rigidbody3D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenManager.h"

#include <cmath>

namespace wb {

namespace {

constexpr double kJumpCoolDownTime = 0.1;     // s between two take-offs
constexpr double kKickedNoBalance = 0.5;      // s without restoring torque after an opponent's kick
constexpr double kSettleNoBalance = 0.3;      // s the restoring torque pauses while a landed body settles
constexpr double kKickGuard = 0.2;            // s before another kick on this player can register
constexpr double kCriticalShotGuard = 1.5;    // s: at most one critical shot per player in this time
constexpr double kStunTime = 2.0;             // s on the ground after a ball to the head
constexpr float kSpamGap = 0.25f;             // s: presses this close are hammering
constexpr float kOwnGoalAreaZ = 8.6f;         // m: |z| beyond this on the own side is the own goal area
constexpr float kSpamBrakeReach = 5;          // m along z: a ball this close ahead …
constexpr float kSpamBrakeHeight = 2.5f;      // m: … and this low brakes a hammered jump
constexpr float kStunnedMaxAngular = 5;       // rad/s while stunned
constexpr float kAfterStunMaxAngular = 1.85f; // rad/s from the first stun on

Rigidbody3D* bodyOf(GameObject* o) {
    return o ? o->getComponent<Rigidbody3D>() : nullptr;
}

} // namespace

// ---- read-outs ----

float PlayerController2::tilt() const {
    return transform().eulerAngles().x;
}

bool PlayerController2::isBlue() const {
    return gameObject().name.starts_with("Blue");
}

bool PlayerController2::isGoalkeeper() const {
    return gameObject().name.ends_with("1");
}

bool PlayerController2::armFlag() const {
    const std::string& n = gameObject().name;
    if (n == "BluePlayer1") return isBlue1Arm;
    if (n == "BluePlayer2") return isBlue2Arm;
    if (n == "RedPlayer1") return isRed1Arm;
    if (n == "RedPlayer2") return isRed2Arm;
    return false;
}

float PlayerController2::ballZ() const {
    // Without a ball, the ball counts as level with the player.
    return Top_ ? Top_->transform().position().z : transform().position().z;
}

bool PlayerController2::ballAhead() const {
    const float z = transform().position().z;
    return isBlue() ? ballZ() > z : ballZ() < z;
}

bool PlayerController2::spamBrake() const {
    if (!isSpamming || !Top_ || !ballAhead()) return false;
    const Vec3 ball = Top_->transform().position();
    return std::abs(ball.z - transform().position().z) <= kSpamBrakeReach && ball.y < kSpamBrakeHeight;
}

CharacterJoint3D* PlayerController2::legJoint() const {
    return shooterLeg ? shooterLeg->getComponent<CharacterJoint3D>() : nullptr;
}

CharacterJoint3D* PlayerController2::armJoint() const {
    return shooterArm ? shooterArm->getComponent<CharacterJoint3D>() : nullptr;
}

effectController* PlayerController2::sounds() const {
    GameObject* source = scene().findWithTag(effectController::kTag);
    return source ? source->getComponent<effectController>() : nullptr;
}

// ---- lifecycle ----

void PlayerController2::awake() {
    r = gameObject().getComponent<Rigidbody3D>();
}

void PlayerController2::onEnable() {
    if (r) r->setCenterOfMass(Vec3(0));
}

void PlayerController2::start() {
    shadowProjector = gameObject().child("playerShadow_");
    shadowRef = gameObject().child("shadowReference");
    if (shadowProjector) {
        shadowProjector->name = "playerShadow_" + gameObject().name;
        shadowProjector->setParent(nullptr, true);
    }
    shadowFollowEnabled = true;
    if (partsMassChange) {
        partsMassValue.clear();
        for (GameObject* part : physicsParts_) {
            Rigidbody3D* b = bodyOf(part);
            partsMassValue.push_back(b ? b->mass() : 0.0f);
        }
    }
    if (r) r->setInterpolation(Rigidbody3D::Interpolation::Interpolate);
    for (GameObject* part : physicsParts_)
        if (Rigidbody3D* b = bodyOf(part)) b->setInterpolation(Rigidbody3D::Interpolation::Interpolate);
}

void PlayerController2::update() {
    // A striker's capsule blocks the ball only from the side ahead of it.
    const std::string& n = gameObject().name;
    if ((n == "BluePlayer2" || n == "RedPlayer2") && !thisPuckObjs.empty() && thisPuckObjs[0] && Top_) {
        if (auto* capsule = thisPuckObjs[0]->getComponent<CapsuleCollider>()) {
            const float capsuleZ = thisPuckObjs[0]->transform().position().z;
            const float ball = Top_->transform().position().z;
            capsule->setTrigger(n == "BluePlayer2" ? ball < capsuleZ : ball > capsuleZ);
        }
    }

    // The overrides below are written only when they differ: writing the same value changes nothing.
    if (r && centerOffMassChange && (!r->hasCenterOfMassOverride() || r->centerOfMass() != centerOffMass_))
        r->setCenterOfMass(centerOffMass_);
    for (std::size_t i = 0; i < physicsParts_.size(); ++i) {
        Rigidbody3D* b = bodyOf(physicsParts_[i]);
        if (!b) continue;
        // partsMassValue is empty when start did not take the masses (partsMassChange off).
        if (partsMassChange2 && i < partsMassValue.size()) {
            const float mass = massMultiplier * partsMassValue[i];
            if (b->mass() != mass) b->setMass(mass);
        }
        if (partsMassChange3 && b->maxAngularVelocity() != maxAng) b->setMaxAngularVelocity(maxAng);
    }
    if (r && r->maxAngularVelocity() != maxAng) r->setMaxAngularVelocity(maxAng);

    // Lean: 10..90 is forward for Blue and backward for Red; 270..350 the other way round.
    const float t = tilt();
    const bool low = t > 10 && t < 90;
    const bool high = t > 270 && t < 350;
    const bool forward = isBlue() ? low : high;
    const bool backward = isBlue() ? high : low;
    if (forward) {
        oneYatik = true;
        arkayaYatik = false;
    } else if (backward) {
        arkayaYatik = true;
        oneYatik = false;
    } else {
        oneYatik = arkayaYatik = false;
    }

    // The shadow slides away diagonally as the player rises.
    if (shadowFollowEnabled && shadowProjector) {
        const Vec3 p = transform().position();
        shadowProjector->transform().setPosition(
            {p.x - p.y - shadowProjectorFollowVector.x, 0.01f, p.z - p.y - shadowProjectorFollowVector.z});
    }
}

void PlayerController2::applyBalanceTorque(float gain) {
    const float t = tilt();
    if (t > balanceUpLimits.x && t < balanceUpLimits.y)
        r->addTorque({gain * balance_factor * (t / balancePercentFactor), 0, 0});
    if (t > balanceDownLimits.x && t < balanceDownLimits.y)
        r->addTorque({gain * -(balance_factor * ((360 - t) / balancePercentFactor)), 0, 0});
}

void PlayerController2::fixedUpdate() {
    if (!r) return;
    if ((leftLegOnGround || rightLegOnGround) && balanceToBalance && balanceToBalance2 && balanceToBalance3)
        applyBalanceTorque(1);
    // Hammering the button with the ball ahead stiffens the body, on the ground or not.
    if (isSpamming && ballAhead()) applyBalanceTorque(spammingBalanceForce);

    if (!isStunnedKafaPunch) {
        const Vec3 w = r->angularVelocity();
        if (w.x > maxAngular)
            r->setAngularVelocity({maxAngular, 0, 0});
        else if (w.x < -maxAngular)
            r->setAngularVelocity({-maxAngular, 0, 0});
        Vec3 v = r->velocity();
        if (v.z > maxVelocity || v.z < -maxVelocity) {
            v.z = v.z > 0 ? maxVelocity : -maxVelocity;
            r->setVelocity(v);
        }
    }
}

void PlayerController2::onDestroy() {
    for (Tween* t : {&legShootTween1, &legShootTween2, &legReleaseTween1, &legReleaseTween2, &armShootTween1,
                     &armShootTween2, &armReleaseTween1, &armReleaseTween2})
        t->kill();
}

// ---- the two actions ----

void PlayerController2::timeSpamPress() {
    const float now = static_cast<float>(time().time());
    if (isSpammingTurn1 && !isSpammingTurn2) {
        isSpammingTime1 = now;
        isSpammingTurn1 = false;
        isSpammingTurn2 = true;
        if (isSpamControlStarted) isSpamming = isSpammingTime1 - isSpammingTime2 <= kSpamGap;
    } else if (isSpammingTurn2) {
        isSpammingTime2 = now;
        isSpammingTurn2 = false;
        isSpammingTurn1 = true;
        isSpamControlStarted = true;
        isSpamming = isSpammingTime2 - isSpammingTime1 <= kSpamGap;
    }
}

Vec3 PlayerController2::jumpForce() {
    const Vec3 up = transform().up();
    const float z = transform().position().z;
    const float zf = ziplama_factor;
    const float gk = ziplama_factorGK_;
    const float g = playerGoalAuterForce;
    const std::string& n = gameObject().name;
    if (n == "BluePlayer1") {
        if (z < -kOwnGoalAreaZ) return {0, gk * std::abs(up.y), gk * g};
        if (ballZ() <= z) return {0, zf * std::abs(up.y), -zf * std::abs(up.z * vector3UpY)};
        if (!spamBrake()) return {0, zf * std::abs(up.y), zf * up.z * vector3UpY};
    } else if (n == "RedPlayer1") {
        if (z > kOwnGoalAreaZ) return {0, gk * std::abs(up.y), -gk * g};
        if (ballZ() >= z) return {0, zf * std::abs(up.y), zf * std::abs(up.z * vector3UpY)};
        if (!spamBrake()) return {0, zf * std::abs(up.y), zf * up.z * vector3UpY};
    } else if (n == "BluePlayer2") {
        if (z < -kOwnGoalAreaZ) return {0, zf * std::abs(up.y), zf * g};
        if (!spamBrake()) return {0, zf * std::abs(up.y), zf * up.z * transformPower.z};
    } else if (n == "RedPlayer2") {
        if (z > kOwnGoalAreaZ) return {0, zf * std::abs(up.y), -zf * g};
        if (!spamBrake()) return {0, zf * std::abs(up.y), zf * up.z * transformPower.z};
    }
    return Vec3(0);
}

void PlayerController2::KickHold() {
    if (!jumpOnCD) {
        timeSpamPress();
        if ((leftLegOnGround || rightLegOnGround) && !isStunnedKafaPunch) {
            const Vec3 force = jumpForce();
            lastJumpForce_ = force;
            if (force != Vec3(0) && r) {
                r->addForce(force);
                groundController();
            }
            startSequence(kJumpCoolDown, jumpCoolDown());
            if (effectController* s = sounds()) s->PlayJump();
        }
    }

    const bool arm = armFlag();
    if (isStunnedKafaPunch) {
        stopLegTweens();
        if (arm) stopArmTweens();
        return;
    }
    const float t = tilt();
    const bool faceDown = isBlue() ? (t > 65 && t < 90) : (t > 270 && t < 300);
    CharacterJoint3D* leg = legJoint();
    CharacterJoint3D* armJ = armJoint();
    if (faceDown) {
        // Flat on its face the leg only scrapes forward: a small swing, twice as fast, and no swing sound.
        stopLegTweens();
        legShootTween2 = swing(leg, false, 36, legShootTime * 0.5f, &PlayerController2::LegMethodShoot2);
        legShootTween1 = swing(leg, true, 38, legShootTime * 0.5f, &PlayerController2::LegMethodShoot1);
        if (arm) {
            stopArmTweens();
            const std::string& n = gameObject().name;
            const float lowArm = isBlue() ? -47.0f : (n == "RedPlayer1" ? 45.0f : 44.0f);
            armShootTween2 =
                swing(armJ, false, lowArm, armShootTime * 0.5f, &PlayerController2::ArmMethodShoot2);
            armShootTween1 = swing(armJ, true, 45, armShootTime * 0.5f, &PlayerController2::ArmMethodShoot1);
        }
        isShootingNow = true;
        return;
    }
    stopLegTweens();
    legShootTween2 = swing(leg, false, 98, legShootTime, &PlayerController2::LegMethodShoot2);
    legShootTween1 = swing(leg, true, 100, legShootTime, &PlayerController2::LegMethodShoot1);
    if (arm) {
        stopArmTweens();
        const std::string& n = gameObject().name;
        float lowArm = 2, highArm = 0; // strikers
        if (n == "BluePlayer1") {
            lowArm = 88;
            highArm = 90;
        } else if (n == "RedPlayer1") {
            lowArm = -92;
            highArm = -90;
        }
        armShootTween2 = swing(armJ, false, lowArm, armShootTime * 0.5f, &PlayerController2::ArmMethodShoot2);
        armShootTween1 = swing(armJ, true, highArm, armShootTime * 0.5f, &PlayerController2::ArmMethodShoot1);
    }
    isShootingNow = true;
    if (effectController* s = sounds()) s->playJumpUp();
}

void PlayerController2::KickRelease() {
    CharacterJoint3D* leg = legJoint();
    stopLegTweens();
    legReleaseTween2 = swing(leg, false, -5, legReleaseTime, &PlayerController2::LegMethodRelease2);
    legReleaseTween1 = swing(leg, true, 5, legReleaseTime, &PlayerController2::LegMethodRelease1);
    if (armFlag()) {
        CharacterJoint3D* armJ = armJoint();
        stopArmTweens();
        const float lowArm = isBlue() ? -92.0f : 88.0f;
        const float highArm = isBlue() ? -90.0f : 90.0f;
        armReleaseTween2 =
            swing(armJ, false, lowArm, armShootTime * 0.5f, &PlayerController2::ArmMethodRelease2);
        armReleaseTween1 =
            swing(armJ, true, highArm, armShootTime * 0.5f, &PlayerController2::ArmMethodRelease1);
    }
    isShootingNow = false;
}

Tween PlayerController2::swing(CharacterJoint3D* joint, bool high, float target, float duration,
                               void (PlayerController2::*writer)(float)) {
    if (!joint) return {};
    // Linked to the limb: the tween dies with it (and with the whole player, see onDestroy).
    return scene().tweens().to(
        [joint, high] { return high ? joint->highTwistLimit().limit : joint->lowTwistLimit().limit; },
        [this, writer](float v) { (this->*writer)(v); }, target, duration, &joint->gameObject());
}

void PlayerController2::stopLegTweens() {
    legShootTween1.kill();
    legShootTween2.kill();
    legReleaseTween1.kill();
    legReleaseTween2.kill();
}

void PlayerController2::stopArmTweens() {
    armShootTween1.kill();
    armShootTween2.kill();
    armReleaseTween1.kill();
    armReleaseTween2.kill();
}

// ---- swing writers ----

namespace {

void setHigh(CharacterJoint3D* j, float deger) {
    if (!j) return;
    SoftJointLimit l = j->highTwistLimit();
    l.limit = deger;
    j->setHighTwistLimit(l);
}

void setLow(CharacterJoint3D* j, float deger) {
    if (!j) return;
    SoftJointLimit l = j->lowTwistLimit();
    l.limit = deger;
    j->setLowTwistLimit(l);
}

} // namespace

void PlayerController2::LegMethodShoot1(float deger) {
    setHigh(legJoint(), deger);
}
void PlayerController2::LegMethodShoot2(float deger) {
    setLow(legJoint(), deger);
}
void PlayerController2::LegMethodRelease1(float deger) {
    setHigh(legJoint(), deger);
}
void PlayerController2::LegMethodRelease2(float deger) {
    setLow(legJoint(), deger);
}
void PlayerController2::ArmMethodShoot1(float deger) {
    setHigh(armJoint(), deger);
}
void PlayerController2::ArmMethodShoot2(float deger) {
    setLow(armJoint(), deger);
}
void PlayerController2::ArmMethodRelease1(float deger) {
    setHigh(armJoint(), deger);
}
void PlayerController2::ArmMethodRelease2(float deger) {
    setLow(armJoint(), deger);
}

// ---- called by others ----

void PlayerController2::groundController() {
    isOnGroundCertainlyFlag = true;
    isOnGroundCertainly = false;
    if (!oneYatik && !arkayaYatik) balanceFlagFuncChanger();
}

void PlayerController2::balanceFlagFuncChanger() {
    if (balanceToBalance3 && balanceToBalance4 && !oneYatik && !arkayaYatik)
        startSequence(kBalance3Changer, switchOff(&balanceToBalance3, kSettleNoBalance));
}

void PlayerController2::shootSoundFuncChanger() {
    if (!kickSoundEnableFlag) return;
    startSequence(kKickSoundChanger, switchOff(&kickSoundEnableFlag, kKickGuard));
    if (balanceToBalance2) startSequence(kBalance2Changer, switchOff(&balanceToBalance2, kKickedNoBalance));
    tekmeYedi(tekmeYemeFactor, 1, 1);
}

void PlayerController2::shootFriendSoundFuncChanger() {
    if (!kickFriendSoundEnableFlag) return;
    startSequence(kKickFriendSoundChanger, switchOff(&kickFriendSoundEnableFlag, kKickGuard));
    tekmeYedi(tekmeYemeFactor, 1, -1);
}

void PlayerController2::tekmeYedi(const Vec3& force, float percent, int Direction) {
    if (!r) return;
    const float side = isBlue() ? -1.0f : 1.0f; // a kick throws a player back towards its own goal
    if (Direction == 1) {
        r->addForce(side * force / percent);
        r->addTorque({side * tekmeTorque / percent, 0, 0});
    } else if (Direction == -1) {
        r->addForce({0, 0, -side * force.z / percent});
    }
}

void PlayerController2::shootForceFuncChanger() {
    if (shootForceEnableFlag)
        startSequence(kShootForceChanger, switchOff(&shootForceEnableFlag, kCriticalShotGuard));
}

void PlayerController2::yikilFunc() {
    if (isStunnedKafaPunch) return;
    stopSequence(kStun);
    startSequence(kStun, stun());
}

void PlayerController2::resetPlayerPhysicsValues() {
    for (GameObject* part : physicsParts_) {
        if (Rigidbody3D* b = bodyOf(part)) {
            b->setKinematic(true);
            b->setKinematic(false);
        }
    }
    if (r) {
        r->setKinematic(true);
        r->setKinematic(false);
        r->setVelocity(Vec3(0));
        r->setAngularVelocity(Vec3(0));
        r->setRotation(Quat(1, 0, 0, 0));
    }
    // A stun cut short by the kick-off still ends the way a stun ends: otherwise the raised 5 rad/s
    // spin limit of the stun would stay for the rest of the match.
    if (isSequenceRunning(kStun)) maxAngular = kAfterStunMaxAngular;
    stopSequence(kStun);
    isStunnedKafaPunch = false;
    isSpammingTime1 = isSpammingTime2 = 0;
    isSpammingTurn2 = false;
    isSpamControlStarted = false;
    isSpamming = false;
    balanceToBalance = true;
    isSpammingTurn1 = true;
    stopSequence(kBalance4Changer);
    startSequence(kBalance4Changer, switchOff(&balanceToBalance4, kSettleNoBalance));
}

void PlayerController2::freezePlayer() {
    for (GameObject* part : physicsParts_)
        if (Rigidbody3D* b = bodyOf(part)) b->setKinematic(true);
    if (r) r->setKinematic(true);
}

void PlayerController2::unfreezePlayer() {
    for (GameObject* part : physicsParts_)
        if (Rigidbody3D* b = bodyOf(part)) b->setKinematic(false);
    if (r) r->setKinematic(false);
}

// ---- timed switches ----

Sequence PlayerController2::jumpCoolDown() {
    jumpOnCD = true;
    co_await seconds(kJumpCoolDownTime);
    jumpOnCD = false;
}

Sequence PlayerController2::stun() {
    if (effectController* s = sounds()) {
        s->PlaykafaPunch();
        s->PlaykafaPunch();
    }
    balanceToBalance = false;
    isStunnedKafaPunch = true;
    maxAngular = kStunnedMaxAngular;
    // Thrown backwards: towards the own goal.
    if (r) r->addTorque({isBlue() ? -kafaHeadShotTorq : kafaHeadShotTorq, 0, 0}, ForceMode::Impulse);
    co_await seconds(kStunTime);
    maxAngular = kAfterStunMaxAngular;
    balanceToBalance = true;
    isStunnedKafaPunch = false;
}

} // namespace wb
