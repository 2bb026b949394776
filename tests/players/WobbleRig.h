/*
 * Gives tests a hand-built 3D match scene in which gameplay calls are written down instead of
 * carried out. Constructing the rig makes the scene, the physics world and the recorders; a test
 * then adds figures, a ball and triggers and moves time through the driver. Figures and ball may
 * come in either order, because a new figure takes the current ball and a new ball is handed to
 * the figures already made. The scene holds the objects, so the pointers and references given out
 * are useful only while the rig lives.
 */
#pragma once
// A small arena for the player, ball and trigger tests: a ground plane tagged "Ground", simple jointed
// figures with the game's names, tags and joint names, a ball "SoccerBall" with its three components, the
// match controller on "MainObj", the computer players on "PluginDeposu", a camera and the two sound
// sources, all of them recording what they are asked to do. Time moves with the headless driver.

#include "ai/Player_AI.h"
#include "match/CheckOnGorund.h"
#include "match/FPSDisplay.h"
#include "match/MainScript.h"
#include "match/ballStart.h"
#include "match/goalScript.h"
#include "menus/effectController.h"
#include "menus/effectControllerBall.h"
#include "platform/physics3d/Physics.h"
#include "platform/scene/Scene.h"
#include "platform/time/HeadlessDriver.h"
#include "players/PlayerController2.h"
#include "powerups/powerUps_.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

namespace wb::test {

/// The match controller with its goal and out sequences replaced by a journal.
class RecordingMainScript : public MainScript {
public:
    // Holds the method names in the order their bodies ran, so a test can check both which
    // sequence was asked for and how often.
    std::vector<std::string> sequences;
    Sequence blueGoal_InFunction() override { return note("blueGoal_InFunction"); }
    Sequence redGoal_InFunction() override { return note("redGoal_InFunction"); }
    Sequence redAut_InFunction() override { return note("redAut_InFunction"); }
    Sequence blueAut_InFunction() override { return note("blueAut_InFunction"); }

private:
    // The parameter is taken by value because this is a coroutine: its frame keeps its own copy of
    // the text, so the name outlives the caller's temporary even if the body starts later. The
    // co_return is what makes it a coroutine, and it ends without waiting.
    Sequence note(std::string what) {
        sequences.push_back(std::move(what));
        co_return;
    }
};

// The overrides don't call the base class, so a cue leaves a name in the list and has no other
// effect.
class RecordingSounds : public effectController {
public:
    std::vector<std::string> cues;
    void PlayJump() override { cues.push_back("PlayJump"); }
    void playJumpUp() override { cues.push_back("playJumpUp"); }
    void PlaykafaPunch() override { cues.push_back("PlaykafaPunch"); }
    void playJumpDown() override { cues.push_back("playJumpDown"); }
    void playPunch() override { cues.push_back("playPunch"); }
    // Matches the whole name, so "playJumpUp" does not count towards "PlayJump"; an unknown name
    // gives 0.
    int count(const std::string& cue) const {
        return static_cast<int>(std::count(cues.begin(), cues.end(), cue));
    }
};

class RecordingBallSounds : public effectControllerBall {
public:
    std::vector<std::string> cues;
    void PlayTopYereCarpma() override { cues.push_back("PlayTopYereCarpma"); }
    void PlayPuckCarpma() override { cues.push_back("PlayPuckCarpma"); }
    void BallKickSound() override { cues.push_back("BallKickSound"); }
    void PlayTopDirek() override { cues.push_back("PlayTopDirek"); }
    int count(const std::string& cue) const {
        return static_cast<int>(std::count(cues.begin(), cues.end(), cue));
    }
};

// Replaces both defence reactions with counters, so a test sees that the call came without the
// reaction moving a figure.
class RecordingAI : public Player_AI {
public:
    int firstRedAttack = 0, firstRedAttack_ = 0;
    void defence_FirstRedAttack() override { ++firstRedAttack; }
    void defence_FirstRedAttack_() override { ++firstRedAttack_; }
};

/// Keeps the contacts its object starts (to compare with where the game put things).
class ContactRecorder : public Component {
public:
    std::vector<Collision> enters;
    void onCollisionEnter(const Collision& c) override { enters.push_back(c); }
};

// Ends the test process when the component is missing, so callers can use the returned reference
// without a check. The object itself must exist.
template <class T> T& componentOf(GameObject& o) {
    T* c = o.getComponent<T>();
    if (!c) std::abort();
    return *c;
}
inline Rigidbody3D& bodyOf(GameObject& o) {
    return componentOf<Rigidbody3D>(o);
}

/// One figure: a torso box with a head, two legs and an arm, each a body on a character joint.
struct Figure {
    // The pointers refer to scene objects and own nothing, so a copied Figure names the same
    // bodies. For a figure made without limbs, head, legs and arm stay null.
    GameObject* torso = nullptr;
    GameObject* head = nullptr;
    GameObject* kickLeg = nullptr;    // Blue: "<name>LowerLeg_Right_jnt", Red: "<name>LowerLeg_Left_jnt"
    GameObject* supportLeg = nullptr; // the other lower leg
    GameObject* arm = nullptr;
    PlayerController2* pc = nullptr;

    PlayerController2& controller() const { return *pc; }
    Rigidbody3D& body() const { return bodyOf(*torso); }
    // Needs a figure with limbs: the leg pointer is dereferenced before componentOf can check
    // anything. The same holds for armJoint().
    CharacterJoint3D& legJoint() const { return componentOf<CharacterJoint3D>(*kickLeg); }
    CharacterJoint3D& armJoint() const { return componentOf<CharacterJoint3D>(*arm); }
    /// Tilts the torso about x (degrees) where it stands.
    void setTilt(float degrees) const { body().setRotation(quatFromEuler({degrees, 0, 0})); }
};

// Blue players get the "player1_" tags and Red the "player2_" ones. Every name not listed here
// falls through to "player2_2", so a misspelt name becomes Red's second player.
inline std::string tagOf(const std::string& player) {
    if (player == "BluePlayer1") return "player1_1";
    if (player == "BluePlayer2") return "player1_2";
    if (player == "RedPlayer1") return "player2_1";
    return "player2_2";
}

struct WobbleRig {
    Scene scene;
    // Declared after scene because members are initialised in declaration order and this reference
    // is bound to a system that the scene creates. The driver follows for the same reason.
    PhysicsWorld3D& world;
    HeadlessDriver driver{scene};
    RecordingMainScript* main = nullptr;
    RecordingAI* ai = nullptr;
    RecordingSounds* sounds = nullptr;
    RecordingBallSounds* ballSounds = nullptr;
    GameObject* camera = nullptr;
    GameObject* ground = nullptr;
    GameObject* ball = nullptr;
    ballStart* bs = nullptr;
    goalScript* goals = nullptr;
    powerUps_* pu = nullptr;

    WobbleRig() : world(scene.addSystem<PhysicsWorld3D>()) {
        GameObject& mainObj = scene.create("MainObj");
        main = &mainObj.addComponent<RecordingMainScript>();
        GameObject& plugins = scene.create("PluginDeposu");
        ai = &plugins.addComponent<RecordingAI>();
        GameObject& fx = scene.create("Sounds");
        fx.tag = effectController::kTag;
        sounds = &fx.addComponent<RecordingSounds>();
        GameObject& fxBall = scene.create("BallSounds");
        fxBall.tag = effectControllerBall::kTag;
        ballSounds = &fxBall.addComponent<RecordingBallSounds>();
        camera = &scene.create("Main Camera");
        camera->transform().setPosition({14.4f, 12.7f, -13.12f});
        camera->addComponent<FPSDisplay>();
        ground = &scene.create("Ground");
        ground->tag = "Ground";
        ground->addComponent<PlaneCollider>();
    }

    /// A figure whose feet touch the ground when it stands upright at torso height 0.95.
    /// Without limbs the figure is a floating torso (no gravity): forces show as clean changes of speed.
    Figure& figure(const std::string& name, float z, float y = 0.95f, bool limbs = true) {
        const std::string tag = tagOf(name);
        const bool blue = name.starts_with("Blue");
        Figure f;
        f.torso = &scene.create(name);
        f.torso->tag = tag;
        f.torso->transform().setPosition({0, y, z});
        auto& body = f.torso->addComponent<Rigidbody3D>();
        body.setMass(4);
        // The factors confine the torso to the y-z plane: it can't slide along x and can turn only
        // about x, the axis that setTilt() uses.
        body.setLinearFactor({0, 1, 1});
        body.setAngularFactor({1, 0, 0});
        body.setAngularDamping(0.3f);
        f.torso->addComponent<BoxCollider>().setSize({0.5f, 0.5f, 0.3f});
        f.pc = &f.torso->addComponent<PlayerController2>();
        // Returns before the limb fields of the controller are filled in, so physicsParts_,
        // shooterLeg and shooterArm keep their defaults in a floating torso.
        if (!limbs) {
            body.setUseGravity(false);
            tune(*f.pc, name);
            figures.push_back(f);
            return figures.back();
        }

        // Builds one limb as a child of the torso, joined to the torso's body. The shape comes as
        // a plain function pointer, which the lambdas below convert to only because they capture
        // nothing.
        auto part = [&](const std::string& partName, const Vec3& local, float mass,
                        Collider3D& (*shape)(GameObject&), const Vec3& anchor) -> GameObject& {
            GameObject& p = scene.create(partName, f.torso);
            p.tag = tag;
            p.transform().setLocalPosition(local);
            auto& b = p.addComponent<Rigidbody3D>();
            b.setMass(mass);
            b.setAngularDamping(0.3f);
            shape(p).material.friction = 0.8f;
            auto& joint = p.addComponent<CharacterJoint3D>();
            joint.setConnectedBody(&body);
            joint.setAnchor(anchor);
            // Equal narrow limits on twist and both swings keep the limbs nearly stiff, so the
            // figure tilts almost as one piece.
            joint.setLowTwistLimit({-5, 0, 0});
            joint.setHighTwistLimit({5, 0, 0});
            joint.setSwing1Limit({5, 0, 0});
            joint.setSwing2Limit({5, 0, 0});
            return p;
        };
        auto leg = [](GameObject& p) -> Collider3D& {
            auto& c = p.addComponent<CapsuleCollider>();
            c.setRadius(0.09f);
            c.setHeight(0.7f);
            return c;
        };
        auto head = [](GameObject& p) -> Collider3D& {
            auto& c = p.addComponent<SphereCollider>();
            c.setRadius(0.17f);
            return c;
        };
        auto arm = [](GameObject& p) -> Collider3D& {
            auto& c = p.addComponent<CapsuleCollider>();
            c.setRadius(0.06f);
            c.setHeight(0.5f);
            return c;
        };
        const std::string kickSide = blue ? "Right" : "Left";
        const std::string otherSide = blue ? "Left" : "Right";
        // With the torso at 0.95 the leg centre is at 0.95 - 0.6 = 0.35, and half of the 0.7
        // capsule below that is 0. The leg's anchor, 0.35 above its centre, lies at -0.25 from the
        // torso centre, the underside of the box.
        const float hipY = -0.25f - 0.35f; // leg centre below the torso centre: the feet just touch y = 0
        f.kickLeg = &part(name + "LowerLeg_" + kickSide + "_jnt", {blue ? 0.13f : -0.13f, hipY, 0}, 5, leg,
                          {0, 0.35f, 0});
        f.supportLeg = &part(name + "LowerLeg_" + otherSide + "_jnt", {blue ? -0.13f : 0.13f, hipY, 0}, 5,
                             leg, {0, 0.35f, 0});
        // The head's name carries no player prefix, so two figures have heads of the same name and
        // only the tag tells them apart.
        f.head = &part("Head_jnt", {0, 0.25f + 0.17f, 0}, 1, head, {0, -0.17f, 0});
        f.arm = &part(name + "Arm_jnt", {0.32f, -0.05f, 0}, 0.6f, arm, {0, 0.25f, 0});
        // The sensor's leg name must agree with the side in the object's name: Blue's kicking leg
        // is "Right", Red's is "Left".
        for (auto [p, side] : {std::pair{f.kickLeg, kickSide}, std::pair{f.supportLeg, otherSide}}) {
            auto& sensor = p->addComponent<CheckOnGorund>();
            sensor.isThisLeg = true;
            sensor.thisLegName = side;
        }
        f.head->addComponent<CheckOnGorund>().isThisHead = true;
        // The single arm sits at positive x and is called "Right" for both teams, unlike the
        // kicking leg.
        auto& armSensor = f.arm->addComponent<CheckOnGorund>();
        armSensor.isThisArm = true;
        armSensor.thisArmName = "Right";
        f.torso->addComponent<CheckOnGorund>().isThisSpine = true;

        PlayerController2& pc = *f.pc;
        // The order matters to code that reads parts by index: the head must stay at position 1.
        pc.physicsParts_ = {f.supportLeg, f.head, f.kickLeg, f.arm};
        pc.shooterLeg = f.kickLeg;
        pc.shooterArm = f.arm;
        tune(pc, name);
        // A copy goes into the deque and the caller gets that element, so later changes made
        // through the reference are the ones makeBall() sees.
        figures.push_back(f);
        return figures.back();
    }

    // Shared by full figures and bare torsos. Before makeBall() has run, the ball pointer stored
    // here is null, and makeBall() fills it in later.
    void tune(PlayerController2& pc, const std::string& name) {
        pc.Top_ = ball;
        // The two ranges meet where the angle wraps: a lean of 20 degrees lies in the first, and
        // one of -20, written as 340, in the second.
        pc.balanceUpLimits = {0, 90};
        pc.balanceDownLimits = {270, 360};
        // A name ending in "1" makes a goalkeeper and any other name a striker, which decides the
        // jump force.
        pc.ziplama_factor = name.ends_with("1") ? PlayerController2::kGoalkeeperJumpForce
                                                : PlayerController2::kStrikerJumpForce;
        pc.ziplama_factorGK_ = 9000;
        pc.transformPower = {0, 0, 1.3f};
        pc.spammingBalanceForce = 2;
        pc.tekmeYemeFactor = {0, 300, 600};
    }

    /// The ball with its controller, goal detector and power-ups.
    GameObject& makeBall(const Vec3& position) {
        ball = &scene.create(ballStart::kObjectName);
        ball->transform().setPosition(position);
        auto& body = ball->addComponent<Rigidbody3D>();
        body.setMass(1.25f);
        body.setNeverSleep(true);
        ball->addComponent<SphereCollider>().setRadius(0.2f);
        pu = &ball->addComponent<powerUps_>();
        bs = &ball->addComponent<ballStart>();
        goals = &ball->addComponent<goalScript>();
        main->_Top = ball;
        // Figures made earlier hold no ball or the previous one, so each is pointed at the new
        // ball. A second call redirects them all but leaves the old ball in the scene.
        for (Figure& f : figures)
            f.pc->Top_ = ball;
        return *ball;
    }

    // The tag serves as the object's name too. The box has no rigid body, so it stays where it is
    // put, and as a trigger it reports overlaps without pushing.
    GameObject& trigger(const std::string& tag, const Vec3& position, const Vec3& size) {
        GameObject& t = scene.create(tag);
        t.tag = tag;
        t.transform().setPosition(position);
        auto& box = t.addComponent<BoxCollider>();
        box.setSize(size);
        box.setTrigger(true);
        return t;
    }

    /// Runs frames until the world has taken n more fixed steps.
    void steps(long n) {
        // The goal is fixed on entry and counted in physics steps, so the loop doesn't depend on
        // how many steps a frame takes. If one frame takes several, it can end past n; with n of
        // zero or less it returns at once.
        const long target = world.stepCount() + n;
        while (world.stepCount() < target)
            driver.frames(1);
    }
    void seconds(double s) { driver.advanceGameTime(s); }

    std::deque<Figure> figures; // a deque: figures handed out stay put
};

} // namespace wb::test
