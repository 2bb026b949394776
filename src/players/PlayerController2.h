#pragma once
// One jointed, floppy football player: "BluePlayer1", "BluePlayer2", "RedPlayer1" or "RedPlayer2", on the
// torso object. The player cannot walk: KickHold makes it hop and swing its kicking leg (and arm) up,
// KickRelease swings them back, and a restoring torque pulls the torso upright while a leg is on the ground
// and the tilt lies in one of two tuned ranges. Side and role come from the object's name: Blue or Red;
// names ending in 1 are goalkeepers, in 2 strikers. Blue attacks towards +z, Red towards -z.
//
// The tilt is the torso's Euler x in degrees, [0, 360): small values lean one way, values just under 360 the
// other. Tuning fields marked "scene" have neutral defaults here; the arena's rig sets them.

#include "platform/physics3d/PhysicsMaterial.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/sequence/Sequence.h"
#include "platform/tween/Tween.h"

#include <string>
#include <vector>

namespace wb {

class GameObject;
class Rigidbody3D;
class CharacterJoint3D;
class effectController;

class PlayerController2 : public Component {
public:
    // The jump forces the power-up reset puts back (N for one physics step).
    static constexpr float kStrikerJumpForce = 7600;
    static constexpr float kGoalkeeperJumpForce = 8800;

    // Names of the timed switches (sequences on this player).
    static constexpr const char* kJumpCoolDown = "jumpCDChanger";
    static constexpr const char* kBalance2Changer = "balanceFlag2Changer";
    static constexpr const char* kBalance3Changer = "balanceFlag3Changer";
    static constexpr const char* kBalance4Changer = "balanceFlag4Changer";
    static constexpr const char* kKickSoundChanger = "kickSoundChanger";
    static constexpr const char* kKickFriendSoundChanger = "kickFriendSoundChanger";
    static constexpr const char* kShootForceChanger = "shootForceChanger";
    static constexpr const char* kStun = "yikilChanger";

    // ---- the body ----
    Rigidbody3D* r = nullptr;               // the torso's body, taken when the object is created
    std::vector<GameObject*> physicsParts_; // limbs and head, each with its own body; element 1 = head
    std::vector<float> partsMassValue;      // kg, each part's start mass (filled at start)
    float massMultiplier = 2;               // each part weighs this many times its start mass
    GameObject* shooterLeg = nullptr;       // the kicking leg: carries the CharacterJoint3D we swing (scene)
    GameObject* shooterArm = nullptr;       // the swinging arm: carries a CharacterJoint3D (scene)
    GameObject* Top_ = nullptr;             // the ball (scene)
    std::vector<GameObject*> thisPuckObjs;  // element 0: a striker's blocking capsule (scene)
    GameObject* shadowProjector = nullptr;  // blob shadow, the child "playerShadow_" (found at start)
    GameObject* shadowRef = nullptr;        // the child "shadowReference" (found at start)
    Vec3 shadowProjectorFollowVector{0};    // m, shadow offset on x and z (scene)
    PhysicsMaterial matIce;                 // kept, not read

    // ---- balance ----
    Vec2 balanceUpLimits{
        0, 0}; // degrees (low, high), exclusive: tilts the torque for small tilts acts on (scene)
    Vec2 balanceDownLimits{0, 0};    // degrees (low, high), exclusive: tilts just under 360 (scene)
    float balance_factor = -50;      // N·m per (tilt / balancePercentFactor): negative pulls upright
    float balancePercentFactor = 10; // degrees per unit of the restoring torque
    float spammingBalanceForce = 0;  // extra gain while the button is hammered with the ball ahead (scene)
    float balanceAngleLimit = 85;    // degrees; kept, not read
    float maxAngular = 1.4f;         // rad/s, torso spin about x is clamped to this (1.85 after a stun)
    float maxVelocity = 8.2f;        // m/s, torso speed along z is clamped to this
    float maxAng = 70;               // rad/s, maximum spin of the torso and of every part
    Vec3 centerOffMass_{0};          // m, torso centre of mass forced each frame (local)

    // ---- jumps and kicks ----
    float ziplama_factor = 0;             // N for one step, jump force (scene: 7600 striker, 8800 goalkeeper)
    float ziplama_factorGK_ = 0;          // N, goalkeeper's jump out of its own goal area (scene)
    float ziplama_factorStrikerNear = 0;  // kept, not read
    float ziplama_factorStrikerNearY = 0; // kept, not read
    Vec3 transformPower{0};               // its z scales a striker's forward drift (scene)
    float playerGoalAuterForce = 1.06f;   // forward share of a jump inside the own goal area
    float vector3UpY = 1.16f;             // scales the forward part of a goalkeeper's jump
    Vec3 tekmeYemeFactor{0};              // N, push received when kicked by another player (scene)
    float tekmeTorque = 1000;             // N·m, torque about x received when kicked by an opponent
    float TekmeGucFactor = -1100;         // kept, not read
    float kafaHeadShotTorq = 4000;        // N·m·s, impulse about x of a ball to the head
    float legShootTime = 0.35f;           // s, leg swing up
    float legReleaseTime = 0.35f;         // s, leg swing back
    float armShootTime = 0.35f;           // s; arm swings take half of it, both ways
    float armReleaseTime = 0.35f;         // s; not read (the arm swings back in armShootTime × 0.5)

    // ---- flags ----
    bool jumpOnCD = false;        // a jump cools down (0.1 s)
    bool leftLegOnGround = false; // written by the body-part sensors
    bool rightLegOnGround = false;
    bool leftArmOnGround = false; // written by the sensors, not read here
    bool rightArmOnGround = false;
    bool spineOnGround = false;
    bool headOnGround = false;
    bool isOnGroundCertainlyFlag = true; // armed by a jump; the first leg landing plays the landing sound
    bool isOnGroundCertainly = false;    // set on that landing, cleared by a jump
    bool balanceToBalance = true;        // the restoring torque needs the first three switches
    bool balanceToBalance2 = true;
    bool balanceToBalance3 = true;
    bool balanceToBalance4 = true;
    bool shootForceEnableFlag = true;      // the ball may give this player a critical shot
    bool isShootingNow = false;            // the leg is swung up (between hold and release)
    bool isStunnedKafaPunch = false;       // stunned by a ball to the head (2 s)
    bool kickSoundEnableFlag = true;       // a kick from an opponent may register
    bool kickFriendSoundEnableFlag = true; // a kick from a teammate may register
    bool oneYatik = false;                 // leaning forward, for this player's side
    bool arkayaYatik = false;              // leaning backward
    bool oneCokYatik = false, arkayaCokYatik = false, oneAzYatik = false, arkayaAzYatik = false; // not read
    bool centerOffMassChange = true;  // per-frame overrides: centre of mass,
    bool partsMassChange = true;      //   start masses taken at start,
    bool partsMassChange2 = true;     //   part masses,
    bool partsMassChange3 = true;     //   part angular limits
    bool shadowFollowEnabled = false; // the shadow follows the player (set at start)
    bool FriendlyFireTekme = true;    // teammates' kicks count
    bool isSpamming = false;          // the button is being hammered (presses ≤ 0.25 s apart)
    bool isRed1Arm = true, isRed2Arm = true, isBlue1Arm = true, isBlue2Arm = true; // arm swings with the leg

    // ---- spam timing ----
    float isSpammingTime1 = 0; // s of game time of the presses, stored alternately
    float isSpammingTime2 = 0;
    bool isSpammingTurn1 = true;
    bool isSpammingTurn2 = false;
    bool isSpamControlStarted = false;

    // ---- running swings (1 = high twist limit, 2 = low) ----
    Tween legShootTween1, legShootTween2, legReleaseTween1, legReleaseTween2;
    Tween armShootTween1, armShootTween2, armReleaseTween1, armReleaseTween2;

    // ---- the two actions ----
    void KickHold();
    void KickRelease();

    // ---- called by the match, the ball, the sensors and the power-ups ----
    void resetPlayerPhysicsValues();
    void freezePlayer();
    void unfreezePlayer();
    void yikilFunc();
    void shootSoundFuncChanger();
    void shootFriendSoundFuncChanger();
    void shootForceFuncChanger();
    void balanceFlagFuncChanger();
    void groundController();
    /// A received kick. Direction 1: from an opponent (push and torque backwards); -1: from a teammate
    /// (push along z towards the attack); anything else does nothing.
    void tekmeYedi(const Vec3& force, float percent, int Direction);

    // ---- swing writers: replace only the angle of a twist limit (degrees) ----
    void LegMethodShoot1(float deger);
    void LegMethodShoot2(float deger);
    void LegMethodRelease1(float deger);
    void LegMethodRelease2(float deger);
    void ArmMethodShoot1(float deger);
    void ArmMethodShoot2(float deger);
    void ArmMethodRelease1(float deger);
    void ArmMethodRelease2(float deger);

    // ---- read-outs ----
    /// Torso Euler x in degrees, [0, 360).
    float tilt() const;
    bool isBlue() const;
    bool isGoalkeeper() const;
    /// N: the force the last grounded KickHold asked for (zero when no row applied one).
    Vec3 lastJumpForce() const { return lastJumpForce_; }

    // ---- lifecycle ----
    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onDestroy() override;

private:
    Sequence jumpCoolDown();
    Sequence stun();

    bool armFlag() const;
    bool ballAhead() const;
    bool spamBrake() const;
    float ballZ() const;
    Vec3 jumpForce();
    void timeSpamPress();
    void applyBalanceTorque(float gain);
    void stopLegTweens();
    void stopArmTweens();
    Tween swing(CharacterJoint3D* joint, bool high, float target, float duration,
                void (PlayerController2::*writer)(float));
    CharacterJoint3D* legJoint() const;
    CharacterJoint3D* armJoint() const;
    effectController* sounds() const;

    Vec3 lastJumpForce_{0};
};

} // namespace wb
