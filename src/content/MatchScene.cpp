#include "content/MatchScene.h"

#include "ads/adsManager.h"
#include "ai/Player_AI.h"
#include "content/ArenaBuilder.h"
#include "content/AssetFile.h"
#include "content/FigureBuilder.h"
#include "content/GameSounds.h"
#include "content/HitSmoke.h"
#include "content/PlayPlane.h"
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
#include "platform/audio/AudioEmitter.h"
#include "platform/input/InputSystem.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/physics3d/Rigidbody3D.h"
#include "platform/physics3d/SphereCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/WidgetFactory.h"
#include "players/KickKeys.h"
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
/// bottom right (a button's side is that of the figures it drives); in two-button layouts the striker's
/// (mode1) is the outer one.
/// Each button is held while a finger (or the mouse, or its action's key) is down on it: its press and
/// release run the handler pair of its name. A small "keyHint" label on it shows its action's first key.
void makeKickButtons(Scene& scene, MainScript& m, const InputBindings& keys) {
    GameObject* panel = scene.findIncludingInactive(PlayerButtonControls::kObjectName);
    if (!panel) return;
    PlayerButtonControls& controls = panel->addComponent<PlayerButtonControls>();
    constexpr Vec2 kButtonSize{240, 240}; // canvas units: a thumb-sized target at 1280 × 720
    constexpr float kOuterX = 500, kInnerX = 240, kButtonY = -220;
    constexpr Vec3 kHintPlace{0, -90, 0}; // the hint sits in the button's lower part, clear of the art
    for (const PlayerButtonControls::Binding& b : PlayerButtonControls::bindings()) {
        const auto layout = static_cast<std::size_t>(b.layout);
        if (layout >= m.controlButtons.size()) continue;
        const std::string_view n = b.button;
        const std::string_view action = KickKeys::actionOf(n);
        const float x = KickKeys::isKeeper(action) ? kInnerX : kOuterX;
        ui::Button& button = ui::makeButton(scene, std::string(n), m.controlButtons[layout],
                                            {KickKeys::isRed(action) ? x : -x, kButtonY, 0}, kButtonSize);
        button.shortcut = std::string(action);
        button.onPress.add([&controls, n] { controls.press(n); });
        button.onRelease.add([&controls, n] { controls.release(n); });
        ui::makeLabel(scene, "keyHint", &button.gameObject(), kHintPlace, keys.keyName(action)).fontSize = 24;
    }
}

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

    // Weather effects, off until the match settings choose them.
    m.rainObj = &scene.create("rainObj");
    m.rainObj->setActive(false);
    m.snowObj = &scene.create("snowObj");
    m.snowObj->setActive(false);
}

/// The two sound players, each with its emitter and its clips.
void makeSoundSources(Scene& scene) {
    const GameSounds& sounds = GameSounds::shared();
    GameObject& fx = scene.create("EffectSource");
    fx.tag = effectController::kTag;
    fx.addComponent<AudioEmitter>();
    sounds.assignTo(fx.addComponent<effectController>());
    GameObject& fxBall = scene.create("EffectSourceBall");
    fxBall.tag = effectControllerBall::kTag;
    fxBall.addComponent<AudioEmitter>();
    sounds.assignTo(fxBall.addComponent<effectControllerBall>());
}

/// The rows of the two stands that the crowd moves, each at the top of its bob.
void makeCrowd(Scene& scene, crowdControl& crowd) {
    GameObject& stands = scene.create("Crowd");
    auto row = [&](const char* name, const Vec3& at) {
        GameObject& o = scene.create(name, &stands);
        o.transform().localPosition = at;
        return &o;
    };
    crowd.crowd1 = row("crowd1", crowdControl::kCrowd1Up);
    crowd.crowd1_1 = row("crowd1_1", crowdControl::kCrowd1_1Down);
    crowd.crowd2 = row("crowd2", crowdControl::kCrowd2Up);
    crowd.crowd2_1 = row("crowd2_1", crowdControl::kCrowd2_1Down);
}

void build(Scene& scene, const SceneAssets& a) {
    auto* world = scene.system<PhysicsWorld3D>();
    if (!world) world = &scene.addSystem<PhysicsWorld3D>();
    // The program brings an input system with the player's bindings; scenes made without one (tests,
    // headless matches) get the built-in keys.
    auto* input = scene.system<InputSystem>();
    if (!input) input = &scene.addSystem<InputSystem>(KickKeys::defaults());

    GameObject& mainObj = scene.create("MainObj");
    auto& m = mainObj.addComponent<MainScript>();
    m._timeScale = a.tuning.matchTimeScale;
    m.goldRewards = &mainObj.addComponent<GoldRewards>();
    m.cupTournaments = &mainObj.addComponent<CupTournaments>();
    m.multiplayerMatch = &mainObj.addComponent<MultiplayerMatch>();
    m.inMatchMenu = &mainObj.addComponent<InMatchMenu>();
    GameObject& smoke = scene.create("HitSmoke");
    smoke.addComponent<HitSmoke>();
    smoke.setActive(false);
    m.hitSmokeObj = &smoke;

    GameObject& plugins = scene.create("PluginDeposu");
    plugins.addComponent<Player_AI>();
    plugins.addComponent<adsManager>();
    makeCrowd(scene, plugins.addComponent<crowdControl>());
    // The service client lives across reloads: only the first build makes it.
    if (!scene.findIncludingInactive(ApiClass_::kObjectName)) {
        GameObject& online = scene.create(ApiClass_::kObjectName);
        online.addComponent<ApiClass_>();
        scene.keepOnReload(online);
    }
    GameObject& camera = scene.create("Main Camera");
    camera.transform().setPosition({14, 4.5f, 0});
    camera.addComponent<FPSDisplay>();
    makeSoundSources(scene);

    ArenaBuilder(a.arena).build(scene, *world);
    GameObject& ball = makeBall(scene, a);
    m._Top = &ball;
    const auto& layers = a.arena.figureLayers;
    makeFigure(scene, a, "BluePlayer1", KickOffMarks::bluePlayer1, layers[0], ball);
    makeFigure(scene, a, "BluePlayer2", KickOffMarks::bluePlayer2, layers[1], ball);
    makeFigure(scene, a, "RedPlayer1", KickOffMarks::redPlayer1, layers[2], ball);
    makeFigure(scene, a, "RedPlayer2", KickOffMarks::redPlayer2, layers[3], ball);
    makeMatchUi(scene, m);
    makeKickButtons(scene, m, input->bindings());
}

} // namespace

Scene::Builder matchSceneBuilder(std::shared_ptr<const SceneAssets> assets) {
    return [assets](Scene& scene) { build(scene, *assets); };
}

} // namespace wb::content
