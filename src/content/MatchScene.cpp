#include "content/MatchScene.h"

#include "ads/adsManager.h"
#include "ai/Player_AI.h"
#include "content/ArenaBuilder.h"
#include "content/AssetFile.h"
#include "content/FigureBuilder.h"
#include "content/HitSmoke.h"
#include "content/PlayPlane.h"
#include "content/StandBuilder.h"
#include "economy/GoldRewards.h"
#include "match/CheckOnGorund.h"
#include "match/FPSDisplay.h"
#include "match/InMatchMenu.h"
#include "match/MainScript.h"
#include "match/ballStart.h"
#include "match/goalScript.h"
#include "menus/MainMenuScript.h"
#include "menus/crowdControl.h"
#include "menus/effectController.h"
#include "menus/effectControllerBall.h"
#include "online/ApiClass_.h"
#include "online/MultiplayerMatch.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/physics3d/Rigidbody3D.h"
#include "platform/physics3d/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/WidgetFactory.h"
#include "players/PlayerButtonControls.h"
#include "players/PlayerController2.h"
#include "powerups/powerUps_.h"
#include "tournaments/CupTournaments.h"

namespace wb::content {

std::optional<SceneAssets> SceneAssets::load(std::string& error) {
    SceneAssets a;
    std::string text = readAssetText("arena.json", error);
    if (!error.empty()) return std::nullopt;
    auto arena = parseArena(text, error);
    if (!arena) return std::nullopt;
    text = readAssetText("tuning.json", error);
    if (!error.empty()) return std::nullopt;
    auto rig = parseRig(text, error);
    if (!rig) return std::nullopt;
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
    pc.vector3UpY = t.vector3UpY;
    pc.balance_factor = t.balance_factor;
    pc.playerGoalAuterForce = t.playerGoalAuterForce;
    const float ahead = name.rfind("Red", 0) == 0 ? -1.0f : 1.0f;
    pc.centerOffMass_ = {t.centerOffMassAhead.x, t.centerOffMassAhead.y, ahead * t.centerOffMassAhead.z};

    addSensor(*f.root, RigPart::Sensor::None, "");
    for (const Figure::Sensor& sensor : f.sensors)
        addSensor(*sensor.object, sensor.part->sensor, sensor.part->side);
}

/// The kick buttons on the ten control layouts that the match UI made ("ControlButtonsPanel" and
/// MainScript::controlButtons), and the handlers on that panel. Blue's buttons sit bottom left, Red's
/// bottom right; in two-button layouts the striker's (mode1) is the outer one.
void makeKickButtons(Scene& scene, MainScript& m) {
    GameObject* panel = scene.findIncludingInactive(PlayerButtonControls::kObjectName);
    if (!panel) return;
    panel->addComponent<PlayerButtonControls>();
    constexpr Vec2 kButtonSize{240, 240}; // canvas units: a thumb-sized target at 1280 × 720
    constexpr float kOuterX = 500, kInnerX = 240, kButtonY = -220;
    for (const PlayerButtonControls::Binding& b : PlayerButtonControls::bindings()) {
        const auto layout = static_cast<std::size_t>(b.layout);
        if (layout >= m.controlButtons.size()) continue;
        const std::string_view n = b.button;
        // "oneplayerRed_…" buttons drive Blue: in single-player play the human is always Blue.
        const bool red = n.find("Red") != std::string_view::npos && !n.starts_with("oneplayerRed");
        const bool inner = n.find("twobuttonsmode2") != std::string_view::npos;
        const float x = inner ? kInnerX : kOuterX;
        ui::makeButton(scene, std::string(n), m.controlButtons[layout], {red ? x : -x, kButtonY, 0},
                       kButtonSize);
    }
}

void makeWeather(Scene& scene, MainScript& m);

/// A panel that starts hidden: transparent and inactive, opened by the controller's fades.
ui::Panel& hiddenPanel(Scene& scene, const char* name, GameObject* parent) {
    ui::Panel& p = ui::makePanel(scene, name, parent);
    p.setAlpha(0);
    p.gameObject().setActive(false);
    return p;
}

/// The match's UI in the 1280×720 canvas: banners, the win panel, the pause panel, score and name labels,
/// the back button, the menu's panel and the ten control layouts. Hidden pieces sit at the positions the
/// controller slides them out to.
void makeMatchUi(Scene& scene, MainScript& m) {
    GameObject& canvas = scene.create("Canvas");

    ui::Panel& goal = hiddenPanel(scene, "GoalPanel", &canvas);
    ui::makeSprite(scene, "goalSprite", &goal.gameObject(), Vec3(0), "blueGoal", {400, 200})
        .transform()
        .localScale = Vec3(0);
    m.GoalPanelObj = &goal.gameObject();
    ui::Panel& aut = hiddenPanel(scene, "AutPanel", &canvas);
    ui::makeSprite(scene, "autSprite", &aut.gameObject(), Vec3(0), "blueAut", {400, 200})
        .transform()
        .localScale = Vec3(0);
    m.AutPanelObj = &aut.gameObject();

    ui::Panel& end = hiddenPanel(scene, "EndGamePanel", &canvas);
    GameObject* e = &end.gameObject();
    ui::makeSprite(scene, "BlueWins", e, {0, 700, 0}, "blueWins", {600, 160});
    ui::makeSprite(scene, "RedWins", e, {0, 700, 0}, "redWins", {600, 160});
    ui::makeButton(scene, "menuButtonEndGame", e, {0, 803, 0}, {300, 80}).onClick.add([&m] {
        m.whoWins_OutFunction();
    });
    ui::makeButton(scene, "rematchButtonEndGame", e, {0, 603, 0}, {300, 80}).onClick.add([&m] {
        m.rematchButtonFunction_EndGame();
    });
    ui::makeButton(scene, "fbShareButtonEndGame", e, {0, 701, 0}, {300, 80}); // no action
    m.endgamePanel = e;

    ui::Panel& pause = hiddenPanel(scene, "InGamePanel", &canvas);
    GameObject* p = &pause.gameObject();
    ui::makeButton(scene, "resumeButton", p, {0, 537, 0}, {300, 80});
    ui::makeButton(scene, "rematchButton", p, {0, 638, 0}, {300, 80}).onClick.add([&m] {
        m.rematchButtonFunction_InGame();
    });
    ui::makeButton(scene, "menuButton", p, {0, 740, 0}, {300, 80}).onClick.add([&m] {
        m.returnMenuinGame();
    });
    m.ingamePanel = p;
    m.settingsPanel = &hiddenPanel(scene, "SettingsPanel", &canvas).gameObject();
    m.everyplayOpenButtoninSetMenu =
        &ui::makeButton(scene, "everyplayOpenButton", m.settingsPanel, {0, -200, 0}, {200, 60}).gameObject();

    // Scores top left (Blue) and top right (Red); names under them.
    m.blueScoreStatusLabel = {&ui::makeLabel(scene, "blueScoreLabel", &canvas, {-560, 320, 0}, "0")};
    m.redScoreStatusLabel = {&ui::makeLabel(scene, "redScoreLabel", &canvas, {560, 320, 0}, "0")};
    ui::makeLabel(scene, "playerinfo_Blue", &canvas, {-560, 280, 0}, "").fontSize = 24;
    ui::makeLabel(scene, "playerinfo_Red", &canvas, {560, 280, 0}, "").fontSize = 24;
    m.backButtons = {&ui::makeButton(scene, "backButton", &canvas, {-600, 300, 0}, {70, 70})};

    ui::Panel& menu = ui::makePanel(scene, MainMenuScript::kObjectName, &canvas);
    menu.gameObject().addComponent<MainMenuScript>();
    m.MainMenuButtonsPanel_ = &menu.gameObject();
    hiddenPanel(scene, "OnlinePanel", &canvas);

    // The ten control layouts, in the order of MainScript::controlButtons; their buttons come with the
    // controls.
    GameObject& controls = ui::makePanel(scene, "ControlButtonsPanel", &canvas).gameObject();
    for (const char* name :
         {"onePlayer_oneButtonMode", "twoPlayers_oneButtonMode", "onePlayer_twoButtonsMode",
          "twoPlayers_TwoButtonsMode", "penaltyMode_oneButtonMode", "multiplayer_RedoneButtonMode",
          "multiplayer_RedtwoButtonsMode", "multiplayer_BlueoneButtonMode", "multiplayer_BluetwoButtonsMode",
          "cpuvscpuModeButtons"})
        m.controlButtons.push_back(&hiddenPanel(scene, name, &controls).gameObject());

    makeWeather(scene, m);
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
}

/// The three cameras. "Main Camera" (the one in use at start) watches the whole pitch from the near
/// touchline; "Camera_Chase" looks down from the high corner, "Camera_Near" from behind the play.
void makeCameras(Scene& scene) {
    GameObject& main = scene.create("Main Camera");
    main.transform().setPosition({14, 5.8f, 0});
    main.transform().setEulerAngles({17, -90, 0});
    main.addComponent<Camera>().fieldOfView = 55;
    main.addComponent<FPSDisplay>();

    GameObject& chase = scene.create("Camera_Chase");
    chase.transform().setPosition({14.4f, 12.7f, -13.12f});
    chase.transform().setEulerAngles({36, -52, 0});
    chase.addComponent<Camera>();
    chase.setActive(false);

    GameObject& near = scene.create("Camera_Near");
    near.transform().setPosition({2.84f, 4.587f, -8});
    near.transform().setEulerAngles({22, -18, 0});
    near.addComponent<Camera>().fieldOfView = 60;
    near.setActive(false);
}

void build(Scene& scene, const SceneAssets& a) {
    auto* world = scene.system<PhysicsWorld3D>();
    if (!world) world = &scene.addSystem<PhysicsWorld3D>();

    GameObject& mainObj = scene.create("MainObj");
    auto& m = mainObj.addComponent<MainScript>();
    m._timeScale = a.tuning.matchTimeScale;
    m.goldRewards = &mainObj.addComponent<GoldRewards>();
    m.cupTournaments = &mainObj.addComponent<CupTournaments>();
    m.multiplayerMatch = &mainObj.addComponent<MultiplayerMatch>();
    m.inMatchMenu = &mainObj.addComponent<InMatchMenu>();
    makeEffects(scene, m);

    GameObject& plugins = scene.create("PluginDeposu");
    plugins.addComponent<Player_AI>();
    plugins.addComponent<adsManager>();
    plugins.addComponent<crowdControl>();
    // The service client lives across reloads: only the first build makes it.
    if (!scene.findIncludingInactive(ApiClass_::kObjectName)) {
        GameObject& online = scene.create(ApiClass_::kObjectName);
        online.addComponent<ApiClass_>();
        scene.keepOnReload(online);
    }
    makeCameras(scene);
    GameObject& fx = scene.create("EffectSource");
    fx.tag = "effectSource";
    fx.addComponent<effectController>();
    GameObject& fxBall = scene.create("EffectSourceBall");
    fxBall.tag = "effectSourceBall";
    fxBall.addComponent<effectControllerBall>();

    ArenaBuilder(a.arena).build(scene, *world);
    StandBuilder(a.arena).build(scene);
    GameObject& ball = makeBall(scene, a);
    m._Top = &ball;
    const auto& layers = a.arena.figureLayers;
    makeFigure(scene, a, "BluePlayer1", KickOffMarks::bluePlayer1, layers[0], ball);
    makeFigure(scene, a, "BluePlayer2", KickOffMarks::bluePlayer2, layers[1], ball);
    makeFigure(scene, a, "RedPlayer1", KickOffMarks::redPlayer1, layers[2], ball);
    makeFigure(scene, a, "RedPlayer2", KickOffMarks::redPlayer2, layers[3], ball);
    makeMatchUi(scene, m);
    makeKickButtons(scene, m);
}

} // namespace

Scene::Builder matchSceneBuilder(std::shared_ptr<const SceneAssets> assets) {
    return [assets](Scene& scene) { build(scene, *assets); };
}

} // namespace wb::content
