#include "content/MatchScene.h"

#include "ai/Player_AI.h"
#include "content/ArenaBuilder.h"
#include "content/AssetFile.h"
#include "content/FigureBuilder.h"
#include "content/HitSmoke.h"
#include "match/CheckOnGorund.h"
#include "match/FPSDisplay.h"
#include "match/MainScript.h"
#include "match/ballStart.h"
#include "match/goalScript.h"
#include "menus/effectController.h"
#include "menus/effectControllerBall.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/physics3d/Rigidbody3D.h"
#include "platform/physics3d/SphereCollider.h"
#include "players/PlayerController2.h"
#include "powerups/powerUps_.h"

namespace wb::content {

std::optional<SceneAssets> SceneAssets::load(std::string& error) {
    SceneAssets a;
    std::string text = readAssetText("arena.json", error);
    if (!error.empty()) return std::nullopt;
    auto arena = parseArena(text, error);
    if (!arena) return std::nullopt;
    text = readAssetText("rig.json", error);
    if (!error.empty()) return std::nullopt;
    auto rig = parseRig(text, error);
    if (!rig) return std::nullopt;
    text = readAssetText("tuning.json", error);
    if (!error.empty()) return std::nullopt;
    auto tuning = parseTuning(text, error);
    if (!tuning) return std::nullopt;
    a.arena = *arena;
    a.rig = *rig;
    a.tuning = *tuning;
    return a;
}

namespace {

GameObject& makeBall(Scene& scene, const SceneAssets& a) {
    GameObject& ball = scene.create("SoccerBall");
    ball.layer = a.arena.ballLayer;
    ball.transform().setPosition({0, a.tuning.ballRadius, 0});
    auto& body = ball.addComponent<Rigidbody3D>();
    body.setMass(1.55f);
    body.setNeverSleep(true);        // a sleeping ball would pass the goal triggers unseen
    body.setLinearFactor({0, 1, 1}); // the game is played in the y-z plane, like the figures
    body.setAngularDamping(0.2f);
    body.setInterpolation(Rigidbody3D::Interpolation::Interpolate);
    auto& sphere = ball.addComponent<SphereCollider>();
    sphere.setRadius(a.tuning.ballRadius);
    sphere.material = PhysicsMaterial{a.tuning.ballFriction, 0.86f, a.tuning.ballBounceCombine};

    auto& b = ball.addComponent<ballStart>();
    b.pmat = &sphere.material;
    b.gkCritShootVector = a.tuning.gkCritShootVector;
    b.strikerCritShootVector = a.tuning.strikerCritShootVector;
    b.externalEffectsStriker = a.tuning.externalEffectsStriker;
    GameObject& shadow = scene.create("ballShadow");
    b._ballShadow = &shadow.transform();
    ball.addComponent<goalScript>();
    ball.addComponent<powerUps_>();
    return ball;
}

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

    addSensor(*f.root, RigPart::Sensor::None, "");
    for (std::size_t i = 0; i < f.parts.size(); ++i)
        addSensor(*f.parts[i], a.rig.parts[i].sensor, a.rig.parts[i].side);
}

void build(Scene& scene, const SceneAssets& a) {
    auto* world = scene.system<PhysicsWorld3D>();
    if (!world) world = &scene.addSystem<PhysicsWorld3D>();

    GameObject& mainObj = scene.create("MainObj");
    auto& m = mainObj.addComponent<MainScript>();
    GameObject& smoke = scene.create("HitSmoke");
    smoke.addComponent<HitSmoke>();
    smoke.setActive(false);
    m.hitSmokeObj = &smoke;

    scene.create("PluginDeposu").addComponent<Player_AI>();
    GameObject& camera = scene.create("Main Camera");
    camera.transform().setPosition({14, 4.5f, 0});
    camera.addComponent<FPSDisplay>();
    GameObject& fx = scene.create("EffectSource");
    fx.tag = "effectSource";
    fx.addComponent<effectController>();
    GameObject& fxBall = scene.create("EffectSourceBall");
    fxBall.tag = "effectSourceBall";
    fxBall.addComponent<effectControllerBall>();

    ArenaBuilder(a.arena).build(scene, *world);
    GameObject& ball = makeBall(scene, a);
    m._Top = &ball;
    const auto& layers = a.arena.figureLayers;
    makeFigure(scene, a, "BluePlayer1", KickOffMarks::bluePlayer1, layers[0], ball);
    makeFigure(scene, a, "BluePlayer2", KickOffMarks::bluePlayer2, layers[1], ball);
    makeFigure(scene, a, "RedPlayer1", KickOffMarks::redPlayer1, layers[2], ball);
    makeFigure(scene, a, "RedPlayer2", KickOffMarks::redPlayer2, layers[3], ball);
}

} // namespace

Scene::Builder matchSceneBuilder(std::shared_ptr<const SceneAssets> assets) {
    return [assets](Scene& scene) { build(scene, *assets); };
}

} // namespace wb::content
