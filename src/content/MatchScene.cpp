/*
 * Assembles the match from the loaded assets: the shared systems, the managers, the arena, the
 * ball and figures, then cameras, UI and weather. MainScript is the hub: several managers are
 * stored in its fields, and the later steps receive it and read them from there. The order
 * matters, because the UI step finds the figures by name and wires only managers that are already
 * set. The builder runs again at a reload, so systems are looked up before they are added.
 */
#include "content/MatchScene.h"

#include "ads/AdManager_RewardedVideo.h"
#include "ads/AdManager_Video.h"
#include "ads/adsManager.h"
#include "ai/Player_AI.h"
#include "content/ArenaBuilder.h"
#include "content/MatchUi.h"
#include "content/MatchWorld.h"
#include "content/StandBuilder.h"
#include "economy/Customization.h"
#include "economy/DailyRewards.h"
#include "economy/GoldRewards.h"
#include "match/GoalReplay.h"
#include "match/InMatchMenu.h"
#include "match/MainScript.h"
#include "match/MatchKeys.h"
#include "match/PenaltyShootout.h"
#include "menus/crowdControl.h"
#include "online/ApiClass_.h"
#include "online/MultiplayerMatch.h"
#include "online/netStatusWriter.h"
#include "platform/input/InputSystem.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "players/KickKeys.h"
#include "tournaments/CupTournaments.h"

namespace wb::content {

namespace {

void build(Scene& scene, const SceneAssets& a) {
    auto* world = scene.system<PhysicsWorld3D>();
    if (!world) world = &scene.addSystem<PhysicsWorld3D>();
    // Written whether the world was found or just added, so a reused world also gets the authored
    // solver settings.
    world->setSolverIterations(a.rig.solverIterations);
    world->setSolverResidual(a.rig.solverResidual);
    world->setSolverBatch(a.rig.solverBatch);
    // The program brings an input system with the player's bindings; scenes made without one (tests,
    // headless matches) get the built-in keys.
    auto* input = scene.system<InputSystem>();
    if (!input) input = &scene.addSystem<InputSystem>(KickKeys::defaults());

    GameObject& mainObj = scene.create("MainObj");
    auto& m = mainObj.addComponent<MainScript>();
    m._timeScale = a.tuning.matchTimeScale;
    // Stored before the next line, which reaches GoldRewards through this pointer to set its ad
    // client.
    m.goldRewards = &mainObj.addComponent<GoldRewards>();
    m.goldRewards->adClient = &mainObj.addComponent<AdManager_RewardedVideo>();
    mainObj.addComponent<AdManager_Video>();
    DailyRewards::instance(scene).rewards = a.tuning.dailyRewards;
    m.cupTournaments = &mainObj.addComponent<CupTournaments>();
    m.multiplayerMatch = &mainObj.addComponent<MultiplayerMatch>();
    m.inMatchMenu = &mainObj.addComponent<InMatchMenu>();
    m.customization = &mainObj.addComponent<Customization>();
    m.penaltyShootout = &mainObj.addComponent<PenaltyShootout>();
    m.penaltyShootout->tuning = a.tuning.penalty;
    if (!scene.system<MatchKeys>()) scene.addSystem<MatchKeys>();
    if (!scene.system<GoalReplay>()) scene.addSystem<GoalReplay>(); // after the physics world: records its steps
    makeEffects(scene, m);

    GameObject& plugins = scene.create("PluginDeposu");
    plugins.addComponent<Player_AI>();
    plugins.addComponent<adsManager>();
    makeCrowd(scene, plugins.addComponent<crowdControl>());
    // The service client lives across reloads: only the first build makes it.
    if (!scene.findIncludingInactive(ApiClass_::kObjectName)) {
        GameObject& online = scene.create(ApiClass_::kObjectName);
        online.addComponent<ApiClass_>();
        online.addComponent<netStatusWriter>();
        scene.keepOnReload(online);
    }

    ArenaBuilder(a.arena).build(scene, *world);
    StandBuilder(a.arena).build(scene);
    // The ball comes before the figures because each makeFigure call is handed it.
    GameObject& ball = makeBall(scene, a);
    m._Top = &ball;
    // Each figure has a layer entry of its own, taken in the order blue 1, blue 2, red 1, red 2,
    // so entries 0 to 3 must exist.
    const auto& layers = a.arena.figureLayers;
    makeFigure(scene, a, "BluePlayer1", KickOffMarks::bluePlayer1, layers[0], ball);
    makeFigure(scene, a, "BluePlayer2", KickOffMarks::bluePlayer2, layers[1], ball);
    makeFigure(scene, a, "RedPlayer1", KickOffMarks::redPlayer1, layers[2], ball);
    makeFigure(scene, a, "RedPlayer2", KickOffMarks::redPlayer2, layers[3], ball);
    makeCameras(scene, m, ball);
    // Runs after the figures and managers are made: the shop and the arrows look up "BluePlayer1"
    // and the others by name. The bindings supply the key names shown on the kick buttons.
    makeMatchUi(scene, a, m, input->bindings());
    makeWeather(scene, m);
}

} // namespace

Scene::Builder matchSceneBuilder(std::shared_ptr<const SceneAssets> assets) {
    // The capture shares ownership of the assets, so they outlive the caller and serve each later
    // build; build takes them as const and leaves them unchanged.
    return [assets](Scene& scene) { build(scene, *assets); };
}

} // namespace wb::content
