#pragma once
// The flat figure that punches: Right Arrow swings both motorised arms out (and, with a foot on the ground,
// gives the figure a shove along its up axis), letting go pulls them back. Every frame, unless it has been
// knocked down (PunchArrived), a restoring torque pulls it upright while a foot is down and its spin is held
// to ±20°/s. `sign` mirrors every motor speed, for a figure facing the other way. Its legs' LegGraundCheck
// sensors write leftOnGraund and rightOnGraound.

#include "platform/physics2d/HingeJoint2D.h"
#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"

#include <string>
#include <vector>

namespace wb {

class GameObject;
class Rigidbody2D;

class PlayerScript : public Component {
public:
    static constexpr Vec2 kCenterOfMass{0, -3};     // local: far below the torso, a roly-poly
    static constexpr float kMotorTorque = 100;      // N·m of every arm motor
    static constexpr float kRestSpeed = 100;        // deg/s the arms are held back with
    static constexpr float kPunchLowerSpeed = 900;  // deg/s: the forearm snaps out…
    static constexpr float kPunchUpperSpeed = 1000; // … as the upper arm swings forward
    static constexpr float kPullSpeed = 1000;       // deg/s of both joints pulling back
    static constexpr float kShove = 3000;           // N along the up axis with a punch on the ground
    static constexpr float kMaxSpin = 20;           // deg/s
    static constexpr float kLeanBand = 100;         // deg, as PlayerController's
    static constexpr float kOtherLeanBand = 260;    // deg
    static constexpr float kBalanceGain = 70;       // N·m per 10° of lean
    static constexpr double kKnockedMin = 1;        // s a knocked figure lies, at least…
    static constexpr double kKnockedMax = 3;        // … and at most

    GameObject* rightUpperArm = nullptr; // "RightArm", found when the scene starts if not set
    GameObject* rightDownArm = nullptr;  // "RightArm/Leg1"
    GameObject* leftUpperArm = nullptr;  // "LeftArm"
    GameObject* leftDownArm = nullptr;   // "LeftArm/Leg1"
    GameObject* mouth = nullptr;         // "Head/Mouth", showing one of the mouths
    JointMotor2D normalMotor{0, kMotorTorque};
    int sign = 1;                     // +1 or -1: mirrors every motor speed
    std::vector<std::string> mouths;  // sprite names; element 1 is the resting mouth
    GameObject* rigthPunch = nullptr; // kept, not read
    GameObject* leftPunch = nullptr;  // kept, not read
    bool lor = false;                 // toggled by every punch
    bool punching = false;
    bool leftOnGraund = false;   // written by the legs' LegGraundCheck
    bool rightOnGraound = false; //
    bool onGraound = false;      // a foot was down at the end of the last frame
    bool sleepOnGraund = false;  // knocked: no balance for a while

    bool LeftOnGraund() const { return leftOnGraund; }
    void LeftOnGraund(bool on) { leftOnGraund = on; }
    bool RightOnGraound() const { return rightOnGraound; }
    void RightOnGraound(bool on) { rightOnGraound = on; }

    /// Knocked: no balance for a random 1 to 3 s.
    void PunchArrived();
    /// LeftHit, then RightHit.
    void PunchIt();
    /// RightPull, then LeftPull.
    void PullIt();
    void LeftHit();
    void RightHit();
    void LeftPull();
    void RightPull();
    /// The balance: the restoring torque while a foot is down, then the spin clamp.
    void HaciYatmaz();
    /// Its restoring torque (N·m) at a lean of angle degrees in [0, 360).
    static float balanceTorque(float angle);

    void start() override;
    void update() override;

private:
    /// The arms and the mouth not set by the scene, from the children's names.
    void findParts();
    Sequence knocked(double lying);
    void drive(GameObject* arm, float speed);
    void showMouth(std::size_t index);
    Rigidbody2D* body() const;
};

} // namespace wb
