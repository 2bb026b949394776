#pragma once
// The ball's controller on "SoccerBall". It never moves the ball itself; it shapes what the physics does:
// caps the ball's speed, keeps a loose ball in midfield rolling, makes it lighter once it has bounced,
// drives its bounce, boosts some strikes of strikers and goalkeepers, knocks down players hit hard on the
// head, tells the computer players who touched the ball first after a kick-off, records the last toucher,
// plays the contact sounds and places a fake shadow. At each kick-off the match holds it still and lets it
// blink (startFade) before it drops.

#include "platform/physics3d/PhysicsMaterial.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/sequence/Sequence.h"

#include <string>

namespace wb {

class GameObject;
class Transform;
class Rigidbody3D;
class MainScript;
class Player_AI;
class powerUps_;
class PlayerController2;
class effectControllerBall;

class ballStart : public Component {
public:
    static constexpr const char* kObjectName = "SoccerBall";
    static constexpr const char* kFade = "ballFade"; // the blink at a kick-off
    static constexpr const char* kMinZSyncChanger = "ballMinZSyncChanger";
    static constexpr float kBlinkStep = 0.16f; // s: the ball vanishes three times for this long
    static constexpr float kGoalAreaZ = 4.5f;  // m: |z| from here on is a goal area
    static constexpr float kMaxSpin = 25;      // rad/s

    std::string balllastHitTagName; // tag of the last object the ball touched (players, ground, posts, …)
    bool ilkVurus = true;           // no player has touched the ball since the kick-off
    bool ilkCarpis = true;          // the ball has touched nothing since the kick-off
    bool topYereCarpti = false;     // the ball has touched the ground since the kick-off
    bool cezaSahasiIcinde = false;  // the last physics step found the ball in a goal area
    float maxBallYVelo = 12.5f;     // m/s, upward speed cap (a fall is not capped)
    float maxBallZVelo = 12.5f;     // m/s, speed cap along the pitch, both ways
    float minBallZVelo = 5.5f;      // m/s, least speed along the pitch of a loose ball in midfield
    float kafaPunchForce = 7;       // m/s along z above which a ball to the head knocks a player down
    float ballShowTorque = 400;     // N·m, bound of the random spin of a striker's power shot
    bool externalEffectsStriker = false; // striker power shots on (scene)
    bool externalEffectsGK = true;       // goalkeeper clearances on
    bool goalEnable = true;              // the ball may score; the match clears it while the menu shows
    float ballStartMass = 1.55f;         // kg from the kick-off to the first ground contact
    float ballGamePlayMass = 1.25f;      // kg after it: a bounced ball flies livelier
    Vec3 gkCritShootVector{0};           // y and z multiply a goalkeeper's clearance (scene)
    Vec3 strikerCritShootVector{0};      // y and z multiply a striker's power shot (scene)
    Transform* _ballShadow = nullptr;    // the shadow quad that follows the ball (scene)
    GameObject* blue1 = nullptr;         // "BluePlayer1"; the four are found by name at start when not set
    GameObject* blue2 = nullptr;         // "BluePlayer2"
    GameObject* red1 = nullptr;          // "RedPlayer1"
    GameObject* red2 = nullptr;          // "RedPlayer2"
    /// The ball's surface, whose bounciness is driven every frame: the ball collider's material unless the
    /// scene points it elsewhere.
    PhysicsMaterial* pmat = nullptr;
    bool ballMinZSync = true;    // the midfield minimum is on (off for 0.2 s after a kicking leg's touch)
    bool ballCanMinZSync = true; // the last physics step found the ball not beyond all four players
    /// Whether the ball is drawn: the blink switches it, and with it the ball's MeshRenderer.
    bool meshRendererEnabled = true;

    /// Holds the ball still (kinematic) and starts the blink; the ball drops 1.12 s later.
    void startFade();
    /// Stops a running blink without touching the body.
    void stopFade();
    /// Stops a running blink and lets the ball go, shown: leaving a match in the middle of a kick-off.
    void stopKickOff();
    /// A real kick may slow the ball below the midfield minimum: the minimum is off for 0.2 s.
    void ballMinZSyncFunc();

    Rigidbody3D* body() const { return body_; }

    void start() override;
    void fixedUpdate() override;
    void update() override;
    void onCollisionEnter(const Collision& collision) override;

private:
    Sequence fade();
    void show(bool shown);
    Sequence minZSyncOff();
    PlayerController2* controllerOf(const std::string& playerTag) const;
    PlayerController2* controller(GameObject* player) const;
    effectControllerBall* sounds() const;
    void strikerPowerShot(const GameObject& part);
    void goalkeeperClearance(const GameObject& part);

    Rigidbody3D* body_ = nullptr;
    MainScript* m_ = nullptr;
    Player_AI* ai_ = nullptr;
    powerUps_* u_ = nullptr; // the power-ups on this object (lastHit)
};

} // namespace wb
