#include "content/MatchWorld.h"

#include "content/FigureBuilder.h"
#include "content/GameSounds.h"
#include "content/HitSmoke.h"
#include "content/MatchScene.h"
#include "content/PlayPlane.h"
#include "content/SceneAssets.h"
#include "match/CheckOnGorund.h"
#include "match/FPSDisplay.h"
#include "match/MainScript.h"
#include "match/ballStart.h"
#include "match/goalScript.h"
#include "menus/crowdControl.h"
#include "menus/effectController.h"
#include "menus/effectControllerBall.h"
#include "platform/audio/AudioEmitter.h"
#include "platform/physics3d/Rigidbody3D.h"
#include "platform/physics3d/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "players/PlayerController2.h"
#include "powerups/powerUps_.h"
#include "powerups/powerUps_Taken.h"

namespace wb::content {

namespace {

/// The pickups the generator copies: a disc in its colour, turned to face the cameras once copied, with a
/// white mark through it that tells the kinds of one colour apart (a sphere for the ball, a capsule for the
/// heads, a post for the jumps, a block for a freeze, a slab for the goals; large for more, small for less).
void makePowerUpTemplates(Scene& scene, powerUps_& u) {
    enum class Mark { Ball, Head, Jump, Freeze, Goal };
    struct Kind {
        GameObject* powerUps_::*field;
        const char* name;
        const char* colour;
        Mark mark;
        bool more;
    };
    using P = powerUps_;
    static const Kind kKinds[] = {
        {&P::YELLOWpowerupballBiggerObj, "YELLOWpowerupballBiggerObj", "yellow", Mark::Ball, true},
        {&P::YELLOWpowerupballSmallerObj, "YELLOWpowerupballSmallerObj", "yellow", Mark::Ball, false},
        {&P::GREENpowerupPlayerJumpIncrease, "GREENpowerupPlayerJumpIncrease", "green", Mark::Jump, true},
        {&P::GREENpowerupPlayerOppFreeze, "GREENpowerupPlayerOppFreeze", "green", Mark::Freeze, true},
        {&P::GREENpowerupHeadOwnIncrease, "GREENpowerupHeadOwnIncrease", "green", Mark::Head, true},
        {&P::GREENpowerupHeadOppDecrease, "GREENpowerupHeadOppDecrease", "green", Mark::Head, false},
        {&P::GREENpowerupBasketOwnDecrease, "GREENpowerupBasketOwnDecrease", "green", Mark::Goal, false},
        {&P::GREENpowerupBasketOppIncrease, "GREENpowerupBasketOppIncrease", "green", Mark::Goal, true},
        {&P::REDpowerupPlayerJumpDecrease, "REDpowerupPlayerJumpDecrease", "red", Mark::Jump, false},
        {&P::REDpowerupPlayerOwnFreeze, "REDpowerupPlayerOwnFreeze", "red", Mark::Freeze, true},
        {&P::REDpowerupHeadOppIncrease, "REDpowerupHeadOppIncrease", "red", Mark::Head, true},
        {&P::REDpowerupHeadOwnDecrease, "REDpowerupHeadOwnDecrease", "red", Mark::Head, false},
        {&P::REDpowerupBasketOppDecrease, "REDpowerupBasketOppDecrease", "red", Mark::Goal, false},
        {&P::REDpowerupBasketOwnIncrease, "REDpowerupBasketOwnIncrease", "red", Mark::Goal, true},
    };
    constexpr float kDisc = 0.8f;       // m across
    constexpr float kThickness = 0.12f; // m
    for (const Kind& k : kKinds) {
        GameObject& o = scene.create(k.name);
        auto& trigger = o.addComponent<SphereCollider>();
        trigger.setRadius(0.45f); // a little larger than the disc: a ball that grazes it takes it
        trigger.setTrigger(true);
        o.addComponent<powerUps_Taken>().thisPowerUp = k.colour;
        auto& disc = o.addComponent<MeshRenderer>();
        disc.mesh = MeshRenderer::Mesh::Cylinder;
        disc.size = {kDisc, kThickness, kDisc};
        const std::string_view colour = k.colour;
        disc.material.color = colour == "yellow"  ? Color{1, 0.82f, 0.12f, 1}
                              : colour == "green" ? Color{0.2f, 0.8f, 0.28f, 1}
                                                  : Color{0.9f, 0.18f, 0.16f, 1};
        disc.material.lit = false; // bright whatever the light
        // The copy is turned 90° about z, so the disc's local x runs up the screen.
        GameObject& markObj = scene.create("mark", &o);
        auto& mark = markObj.addComponent<MeshRenderer>();
        mark.material.color = {1, 1, 1, 1};
        mark.material.lit = false;
        const float big = k.more ? 1.0f : 0.55f;
        switch (k.mark) {
        case Mark::Ball:
            mark.mesh = MeshRenderer::Mesh::Sphere;
            mark.size = Vec3(0.42f * big);
            break;
        case Mark::Head:
            mark.mesh = MeshRenderer::Mesh::Capsule;
            mark.size = {0.24f * big, 0.5f * big, 0.24f * big};
            mark.rotation = quatFromEuler({0, 0, 90});
            break;
        case Mark::Jump:
            mark.mesh = MeshRenderer::Mesh::Box;
            mark.size = {0.56f * big, kThickness + 0.04f, 0.1f};
            break;
        case Mark::Freeze:
            mark.mesh = MeshRenderer::Mesh::Box;
            mark.size = {0.34f, kThickness + 0.04f, 0.34f};
            break;
        case Mark::Goal:
            mark.mesh = MeshRenderer::Mesh::Box;
            mark.size = {0.2f * big, kThickness + 0.04f, 0.52f * big};
            break;
        }
        o.setActive(false);
        u.*k.field = &o;
    }
}

} // namespace

GameObject& makeBall(Scene& scene, const SceneAssets& a) {
    GameObject& ball = scene.create("SoccerBall");
    ball.layer = a.arena.ballLayer;
    ball.transform().setPosition({0, a.tuning.ballRadius, 0});
    auto& body = ball.addComponent<Rigidbody3D>();
    body.setMass(1.55f);
    body.setNeverSleep(true);        // a sleeping ball would pass the goal triggers unseen
    body.setLinearFactor({0, 1, 1}); // the game is played in the y-z plane, like the figures …
    ball.addComponent<PlayPlane>();  // … and the ball is kept on it wherever it is put
    body.setAngularDamping(0.2f);
    body.setInterpolation(Rigidbody3D::Interpolation::Interpolate);
    auto& sphere = ball.addComponent<SphereCollider>();
    sphere.setRadius(a.tuning.ballRadius);
    sphere.material = PhysicsMaterial{a.tuning.ballFriction, 0.86f, a.tuning.ballBounceCombine};

    auto& look = ball.addComponent<MeshRenderer>();
    look.mesh = MeshRenderer::Mesh::Sphere;
    look.size = Vec3(2 * a.tuning.ballRadius);
    look.material.mainTexture = "ball";
    look.showThrough = {0.08f, 0.08f, 0.1f, 0.7f}; // a dark ball where a figure or a board stands before it

    auto& b = ball.addComponent<ballStart>();
    b.pmat = &sphere.material;
    b.gkCritShootVector = a.tuning.gkCritShootVector;
    b.strikerCritShootVector = a.tuning.strikerCritShootVector;
    b.externalEffectsStriker = a.tuning.externalEffectsStriker;
    GameObject& shadow = scene.create("ballShadow");
    auto& blob = shadow.addComponent<MeshRenderer>();
    blob.mesh = MeshRenderer::Mesh::Plane;
    blob.size = Vec3(2.4f * a.tuning.ballRadius);
    blob.material = {"blobShadow", {1, 1, 1, 0.5f}, Material::Blend::Transparent, false, {1, 1}};
    b._ballShadow = &shadow.transform();
    ball.addComponent<goalScript>();
    makePowerUpTemplates(scene, ball.addComponent<powerUps_>());
    return ball;
}

namespace {

void addSensor(GameObject& part, RigPart::Sensor sensor, const std::string& side) {
    auto& s = part.addComponent<CheckOnGorund>();
    switch (sensor) {
    case RigPart::Sensor::Leg:
        s.isThisLeg = true;
        s.thisLegName = side;
        break;
    case RigPart::Sensor::Arm:
        s.isThisArm = true;
        s.thisArmName = side;
        break;
    case RigPart::Sensor::Spine:
        s.isThisSpine = true;
        break;
    case RigPart::Sensor::Head:
        s.isThisHead = true;
        break;
    case RigPart::Sensor::None:
        break;
    }
}

} // namespace

void makeFigure(Scene& scene, const SceneAssets& a, const std::string& name, const Vec3& mark, int layer,
                GameObject& ball) {
    const Figure f = FigureBuilder(a.rig).build(scene, name, mark, layer);
    const Tuning& t = a.tuning;
    const bool keeper = name.back() == '1';
    auto& pc = f.root->addComponent<PlayerController2>();
    pc.physicsParts_ = f.parts;
    pc.shooterLeg = f.shooterLeg;
    pc.shooterArm = f.shooterArm;
    pc.Top_ = &ball;
    if (f.blocker) pc.thisPuckObjs = {f.blocker};
    pc.balanceUpLimits = t.balanceUpLimits;
    pc.balanceDownLimits = t.balanceDownLimits;
    pc.spammingBalanceForce = t.spammingBalanceForce;
    pc.ziplama_factor = keeper ? t.ziplamaFactorGoalkeeper : t.ziplamaFactorStriker;
    pc.ziplama_factorGK_ = t.ziplama_factorGK_;
    pc.transformPower = t.transformPower;
    pc.tekmeYemeFactor = t.tekmeYemeFactor;
    pc.shadowProjectorFollowVector = t.shadowProjectorFollowVector;
    pc.vector3UpY = t.vector3UpY;
    pc.balance_factor = t.balance_factor;
    pc.playerGoalAuterForce = t.playerGoalAuterForce;
    const float ahead = name.rfind("Red", 0) == 0 ? -1.0f : 1.0f;
    pc.centerOffMass_ = {t.centerOffMassAhead.x, t.centerOffMassAhead.y, ahead * t.centerOffMassAhead.z};

    addSensor(*f.root, RigPart::Sensor::None, "");
    for (const Figure::Sensor& sensor : f.sensors)
        addSensor(*sensor.object, sensor.part->sensor, sensor.part->side);
}

/// Rain and snow, off until the match settings choose them: particles falling through a box over the pitch
/// and the near side, where the camera looks.
void makeWeather(Scene& scene, MainScript& m) {
    m.rainObj = &scene.create("rainObj");
    m.rainObj->transform().setPosition({2, 0, 0});
    auto& rain = m.rainObj->addComponent<ParticleEmitter>();
    rain.kind = ParticleEmitter::Kind::Rain;
    rain.area = {9, 10, 15};
    rain.rate = 2500;
    rain.velocity = {1.0f, -14, 0};
    rain.spread = 0.5f;
    rain.lifetime = 1.2f;
    rain.size = 0.5f; // m: the length of a streak
    rain.color = {0.78f, 0.84f, 0.95f, 0.55f};
    m.rainObj->setActive(false);

    m.snowObj = &scene.create("snowObj");
    m.snowObj->transform().setPosition({2, 0, 0});
    auto& snow = m.snowObj->addComponent<ParticleEmitter>();
    snow.kind = ParticleEmitter::Kind::Snow;
    snow.area = {9, 8, 15};
    snow.rate = 450;
    snow.velocity = {0.3f, -1.3f, 0};
    snow.spread = 0.35f;
    snow.lifetime = 9;
    snow.size = 0.09f;
    snow.color = {1, 1, 1, 0.95f};
    m.snowObj->setActive(false);
}

/// The effect templates copied where something happens: the puff of a kick on a figure and the sparkle of
/// a taken pickup. Each copy fires its burst as it appears and goes after its lifetime.
void makeEffects(Scene& scene, MainScript& m) {
    GameObject& smoke = scene.create("HitSmoke");
    smoke.addComponent<HitSmoke>();
    auto& puff = smoke.addComponent<ParticleEmitter>();
    puff.kind = ParticleEmitter::Kind::Puff;
    puff.burst = 10;
    puff.area = Vec3(0.08f);
    puff.velocity = {0, 0.7f, 0};
    puff.spread = 1.1f;
    puff.lifetime = 0.5f;
    puff.size = 0.28f;
    puff.color = {0.94f, 0.94f, 0.9f, 0.85f};
    smoke.setActive(false);
    m.hitSmokeObj = &smoke;

    GameObject& taken = scene.create("takenObj");
    taken.addComponent<HitSmoke>().lifetime = 0.8f;
    auto& sparkle = taken.addComponent<ParticleEmitter>();
    sparkle.kind = ParticleEmitter::Kind::Sparkle;
    sparkle.burst = 28;
    sparkle.area = Vec3(0.15f);
    sparkle.velocity = {0, 1.6f, 0};
    sparkle.spread = 2.4f;
    sparkle.gravity = 4;
    sparkle.lifetime = 0.7f;
    sparkle.size = 0.16f;
    sparkle.color = {1, 0.88f, 0.3f, 1};
    taken.setActive(false);
    m.takenObj = &taken;
}

/// The rows of the two stands that the crowd moves, each at the top of its bob.
void makeCrowd(Scene& scene, crowdControl& crowd) {
    GameObject& stands = scene.create("Crowd");
    auto row = [&](const char* name, const Vec3& at) {
        GameObject& o = scene.create(name, &stands);
        o.transform().setLocalPosition(at);
        return &o;
    };
    crowd.crowd1 = row("crowd1", crowdControl::kCrowd1Up);
    crowd.crowd1_1 = row("crowd1_1", crowdControl::kCrowd1_1Down);
    crowd.crowd2 = row("crowd2", crowdControl::kCrowd2Up);
    crowd.crowd2_1 = row("crowd2_1", crowdControl::kCrowd2_1Down);
}

/// The three cameras: the high side camera that every start shows ("Main Camera", which also carries the
/// shakes), the near camera beside the goalkeepers and a still wide view; and the sound object that the
/// active one carries along (the two effect players sit on it).
void makeCameras(Scene& scene, MainScript& m, GameObject& ball) {
    GameObject& sound = scene.create("soundSources");
    m.soundSources_ = &sound;
    auto rig = [&](GameObject& cam, const char* id) {
        auto& f = cam.addComponent<FPSDisplay>();
        f.camId = id;
        f.soccerBall = &ball;
        f.blue1 = scene.findIncludingInactive("BluePlayer1");
        f.red1 = scene.findIncludingInactive("RedPlayer1");
        f.soundSources_ = &sound;
    };
    // Only the camera in use is active (CheckCam at the scene's start shows "Main Camera"). Each starts
    // where its rig puts it before the first kick-off; all three keep the play from goal to goal in view.
    GameObject& near = scene.create("nearCamera");
    near.addComponent<Camera>().fieldOfView = 44;
    rig(near, FPSDisplay::kNearCam);
    const FPSDisplay& nearRig = *near.getComponent<FPSDisplay>();
    near.transform().setPosition(
        {nearRig.nearSettleX, nearRig.nearY, KickOffMarks::bluePlayer1.z - nearRig.nearBehind});
    near.transform().setEulerAngles(nearRig.nearEulerBlue);
    near.setActive(false);
    GameObject& main = scene.create("Main Camera");
    main.addComponent<Camera>().fieldOfView = 38;
    rig(main, FPSDisplay::kChaseCam);
    const FPSDisplay& chase = *main.getComponent<FPSDisplay>();
    main.transform().setPosition({chase.chaseX, chase.chaseLow, -chase.chaseZ});
    main.transform().setEulerAngles(chase.chaseEulerBlue);
    // The whole pitch from higher up over the near touchline, still.
    GameObject& wide = scene.create("wideCamera");
    wide.transform().setPosition({16, 8, 0});
    wide.transform().setEulerAngles({20, -90, 0});
    wide.addComponent<Camera>().fieldOfView = 36;
    rig(wide, "still");
    wide.setActive(false);
    m.cam1_ = &near;
    m.cam2_ = &main;
    m.cam3_ = &wide;

    // The two sound players, each with its emitter and its clips.
    const GameSounds& sounds = GameSounds::shared().preparedFor(scene);
    GameObject& fx = scene.create("EffectSource", &sound);
    fx.tag = effectController::kTag;
    fx.addComponent<AudioEmitter>();
    sounds.assignTo(fx.addComponent<effectController>());
    GameObject& fxBall = scene.create("EffectSourceBall", &sound);
    fxBall.tag = effectControllerBall::kTag;
    fxBall.addComponent<AudioEmitter>();
    sounds.assignTo(fxBall.addComponent<effectControllerBall>());
}

} // namespace wb::content
