#pragma once
// The flat figure that kicks, on the torso of a 2D figure: Space makes it jump (only with a foot on the
// ground, at most once every 0.1 s) and swing its motorised kicking leg, and for a goalkeeper both arms
// too; letting go swings them back. On every physics step a restoring torque pulls the torso upright
// while a foot is down, and its spin is held to ±7°/s. The side and role come from the object's name
// ("RedPlayer1" … "BluePlayer2", 1 being the goalkeeper): Red swings one way, Blue the other. Its feet's
// GroundCheck sensors write leftOnGround and rightOnGround.

#include "platform/physics2d/HingeJoint2D.h"
#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"

#include <vector>

namespace wb {

class GameObject;
class Rigidbody2D;

class PlayerController : public Component {
public:
    static constexpr Vec2 kCenterOfMass{0.3f, -1}; // local: low and a little forward, so it stands
    static constexpr float kLegTorque = 400;       // N·m of the kicking leg's motor
    static constexpr float kArmTorque = 70;        // N·m of each arm's motor
    static constexpr double kStartTap = 0.05;      // s between the start-up hold and its release
    static constexpr double kJumpCooldown = 0.1;   // s after a jump before the next may fire
    static constexpr float kArmSpeedFactor = 1.4f; // arms swing this much faster than the leg
    static constexpr float kJumpSideways = 1.1f;   // share of the jump force along the torso's lean
    static constexpr float kMaxSpin = 7;           // deg/s the torso may turn at
    static constexpr float kLeanBand = 100;        // deg: leaning left of upright up to here is pulled back
    static constexpr float kOtherLeanBand = 260;   // deg: … and leaning right from here on
    static constexpr float kDegreesPerStep = 10;   // the torque grows by balance_factor every 10°

    float balance_factor = -50;             // N·m per 10° of lean; negative pulls back towards upright
    float ziplama_factor = 0;               // N: the jump's force (set by the scene)
    float guc_factor = -1100;               // deg/s: motor speed of a kick
    JointMotor2D motor2d{0, kLegTorque};    // the kicking leg's motor
    JointMotor2D motor2del1{0, kArmTorque}; // left arm
    JointMotor2D motor2del2{0, kArmTorque}; // right arm
    std::vector<HingeJoint2D*> hingeJoints; // the torso's hinge joints, gathered on each kick
    GameObject* tekmebacak = nullptr;       // the kicking leg, whose hinge joint is driven
    GameObject* tekmeel1 = nullptr;         // kept, not read
    GameObject* tekmeel2 = nullptr;         // kept, not read
    bool jumpOnCD = false;                  // a jump fired less than kJumpCooldown ago
    bool leftOnGround = false;              // written by the feet's GroundCheck
    bool rightOnGround = false;

    /// Jump (if a foot is down and the cooldown is over) and swing the leg (and a goalkeeper's arms) up.
    void KickHold();
    /// Swing them back; no jump.
    void KickRelease();
    /// Stops the figure and makes all its parts kinematic; unfreezePlayer makes them dynamic again.
    void freezePlayer();
    void unfreezePlayer();
    /// Back to upright and still, limbs straight.
    void resetPlayerPhysicsValues();

    /// The restoring torque (N·m) at a lean of angle degrees in [0, 360): none upright, none past 100° either
    /// way (a fallen figure stays down).
    static float balanceTorque(float angle, float balanceFactor);

    bool isRed() const;
    bool isGoalkeeper() const;

    void onEnable() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;

private:
    Sequence startTap();
    Sequence jumpCooldown();
    void swing(float legSpeed, float armSpeed);
    void jump();
    Rigidbody2D* body() const;
    Rigidbody2D* part(const char* child) const;
    void freeze(bool on);
};

} // namespace wb
