#include "content/MatchScene.h"

#include "ads/AdManager_RewardedVideo.h"
#include "ads/AdManager_Video.h"
#include "ads/adsManager.h"
#include "ads/kestro_ads.h"
#include "ai/Player_AI.h"
#include "content/ArenaBuilder.h"
#include "content/AssetFile.h"
#include "content/CupUi.h"
#include "content/FigureBuilder.h"
#include "content/GameSounds.h"
#include "content/HitSmoke.h"
#include "content/OutfitNames.h"
#include "content/PlayPlane.h"
#include "content/StandBuilder.h"
#include "content/UiBuilder.h"
#include "economy/Customization.h"
#include "economy/DailyRewardUI.h"
#include "economy/DailyRewards.h"
#include "economy/DailyRewardsInterface.h"
#include "economy/GoldRewards.h"
#include "match/CheckOnGorund.h"
#include "match/FPSDisplay.h"
#include "match/InMatchMenu.h"
#include "match/MainScript.h"
#include "match/MatchHud.h"
#include "match/MatchKeys.h"
#include "match/PenaltyShootout.h"
#include "match/ballStart.h"
#include "match/goalScript.h"
#include "menus/MainMenuScript.h"
#include "menus/SaveNotice.h"
#include "menus/MomentShare.h"
#include "menus/YouArrows.h"
#include "menus/crowdControl.h"
#include "menus/effectController.h"
#include "menus/effectControllerBall.h"
#include "online/ApiClass_.h"
#include "online/MultiplayerMatch.h"
#include "online/OnlineOperations.h"
#include "online/netStatusWriter.h"
#include "platform/audio/AudioEmitter.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/physics3d/Rigidbody3D.h"
#include "platform/physics3d/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Widget.h"
#include "platform/ui/WidgetFactory.h"
#include "players/KickKeys.h"
#include "players/PlayerButtonControls.h"
#include "players/PlayerController2.h"
#include "powerups/powerUps_.h"
#include "powerups/powerUps_Taken.h"
#include "tournaments/CupTournaments.h"

namespace wb::content {

std::size_t SceneAssets::Loader::stepCount() const {
    return 2 + std::size(kUiFiles);
}

bool SceneAssets::Loader::step(std::size_t index) {
    if (!error.empty()) return false;
    if (index == 0) {
        const std::string text = readAssetText("arena.json", error);
        if (!error.empty()) return false;
        auto arena = parseArena(text, error);
        if (!arena) return false;
        assets.arena = *arena;
        return true;
    }
    if (index == 1) {
        const std::string text = readAssetText("tuning.json", error);
        if (!error.empty()) return false;
        auto rig = parseRig(text, error);
        if (!rig) return false;
        auto tuning = parseTuning(text, error);
        if (!tuning) return false;
        assets.rig = *rig;
        assets.tuning = *tuning;
        return true;
    }
    const std::size_t ui = index - 2;
    if (ui >= std::size(kUiFiles)) return false;
    const std::string file = kUiFiles[ui];
    const std::string text = readAssetText(file, error);
    if (!error.empty()) return false;
    auto layout = parseUiLayout(text, error);
    if (!layout) {
        error = file + ": " + error;
        return false;
    }
    layout->file = file;
    if (assets.ui.size() <= ui) assets.ui.resize(ui + 1);
    assets.ui[ui] = std::move(*layout);
    return true;
}

std::optional<SceneAssets> SceneAssets::load(std::string& error) {
    Loader loader;
    for (std::size_t i = 0; i < loader.stepCount(); ++i)
        if (!loader.step(i)) {
            error = loader.error;
            return std::nullopt;
        }
    return std::move(loader.assets);
}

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

constexpr const char* kCalendarCanvas = "dailyRewPanelCanvas";

template <class T> T* componentOf(GameObject& o) {
    return o.getComponent<T>();
}
GoldRewards* goldOf(GameObject& o) {
    auto* m = o.getComponent<MainScript>();
    return m ? m->goldRewards : nullptr;
}
Customization* shopOf(GameObject& o) {
    auto* m = o.getComponent<MainScript>();
    return m ? m->customization : nullptr;
}

/// The action of the table's entry of that name, or nothing when none has it. At each press it finds the
/// object by name and what `target` takes from it, so whatever stands there then hears the press.
template <class T, std::size_t N>
std::function<void()> operationOf(const std::pair<const char*, void (*)(T&)> (&table)[N],
                                  const std::string& name, Scene* s, const char* object,
                                  T* (*target)(GameObject&)) {
    for (const auto& [n, op] : table)
        if (name == n)
            return [s, object, target, op = op] {
                if (GameObject* o = s->findIncludingInactive(object))
                    if (T* t = target(*o)) op(*t);
            };
    return nullptr;
}

/// The operations the authored buttons name, looked up when clicked (so a listening stand-in put in later
/// hears them).
UiActions matchActions(Scene& scene) {
    using Op = void (*)(MainScript&);
    using MenuOp = void (*)(MainMenuScript&);
    using GoldOp = void (*)(GoldRewards&);
    using CalendarOp = void (*)(DailyRewardsInterface&);
    using AdOp = void (*)(AdManager_RewardedVideo&);
    using PromoOp = void (*)(kestro_ads&);
    static const std::pair<const char*, Op> kMain[] = {
        {"stopFunction", [](MainScript& m) { m.stopFunction(); }},
        {"contiuneFunction", [](MainScript& m) { m.contiuneFunction(); }},
        {"returnMenuinGame", [](MainScript& m) { m.returnMenuinGame(); }},
        {"rematchButtonFunction_InGame", [](MainScript& m) { m.rematchButtonFunction_InGame(); }},
        {"rematchButtonFunction_EndGame", [](MainScript& m) { m.rematchButtonFunction_EndGame(); }},
        {"whoWins_OutFunction", [](MainScript& m) { m.whoWins_OutFunction(); }},
        {"areyousureexitButtonOut", [](MainScript& m) { m.areyousureexitButtonOut(); }},
        {"quitBackFunction", [](MainScript& m) { m.quitBackFunction(); }},
        {"settingsMenuIn", [](MainScript& m) { m.settingsMenuIn(); }},
        {"settingsMenuOut", [](MainScript& m) { m.settingsMenuOut(); }},
        {"musicToggleFunction", [](MainScript& m) { m.musicToggleFunction(); }},
        {"effectToggleFunction", [](MainScript& m) { m.effectToggleFunction(); }},
        {"replaysToggleFunction", [](MainScript& m) { m.replaysToggleFunction(); }},
        {"twoButtonsToggleFunction", [](MainScript& m) { m.twoButtonsToggleFunction(); }},
        {"endlessToggleFunction", [](MainScript& m) { m.endlessToggleFunction(); }},
        {"ChangeCam", [](MainScript& m) { m.ChangeCam(); }},
        {"backButtonforMatchStartPanel", [](MainScript& m) { m.backButtonforMatchStartPanel(); }},
    };
    static const std::pair<const char*, MenuOp> kMenu[] = {
        {"onePlayerStart", [](MainMenuScript& m) { m.onePlayerStart(); }},
        {"twoPlayerStart", [](MainMenuScript& m) { m.twoPlayerStart(); }},
        {"cpuvscpuPlayerStart", [](MainMenuScript& m) { m.cpuvscpuPlayerStart(); }},
        {"readyToGoMatchSettingsScreen", [](MainMenuScript& m) { m.readyToGoMatchSettingsScreen(); }},
        {"StartAfterMatchSettings", [](MainMenuScript& m) { m.StartAfterMatchSettings(); }},
        {"penaltyMode", [](MainMenuScript& m) { m.penaltyMode(); }},
        {"turnToMainMenu", [](MainMenuScript& m) { m.turnToMainMenu(); }},
        {"practice2dStart", [](MainMenuScript& m) { m.practice2dStart(); }},
        {"playerTournamentMode", [](MainMenuScript& m) { m.playerTournamentMode(); }},
        {"closeTournamentModeScreen", [](MainMenuScript& m) { m.closeTournamentModeScreen(); }},
        {"closeDailyFull", [](MainMenuScript& m) { m.closeDailyFull(); }},
    };
    static const std::pair<const char*, GoldOp> kGold[] = {
        {"video_reklam_izle", [](GoldRewards& g) { g.video_reklam_izle(); }},
        {"areYouSureWatchVideoOpen", [](GoldRewards& g) { g.areYouSureWatchVideoOpen(); }},
        {"areYouSureWatchVideoClose", [](GoldRewards& g) { g.areYouSureWatchVideoClose(); }},
        {"insuffGoldClose", [](GoldRewards& g) { g.insuffGoldClose(); }},
        {"insuffGold_formClose", [](GoldRewards& g) { g.insuffGold_formClose(); }},
        {"inGoldPanelClose", [](GoldRewards& g) { g.inGoldPanelClose(); }},
    };
    using ShopOp = void (*)(Customization&);
    using C = Customization;
    static const std::pair<const char*, ShopOp> kShop[] = {
        {"bluepivot", [](C& c) { c.bluepivot(); }},
        {"blueguard", [](C& c) { c.blueguard(); }},
        {"redpivot", [](C& c) { c.redpivot(); }},
        {"redguard", [](C& c) { c.redguard(); }},
        {"bluepivotRight", [](C& c) { c.bluepivotRight(); }},
        {"blueguardRight", [](C& c) { c.blueguardRight(); }},
        {"redpivotRight", [](C& c) { c.redpivotRight(); }},
        {"redguardRight", [](C& c) { c.redguardRight(); }},
        {"bluepivotLeft", [](C& c) { c.bluepivotLeft(); }},
        {"blueguardLeft", [](C& c) { c.blueguardLeft(); }},
        {"redpivotLeft", [](C& c) { c.redpivotLeft(); }},
        {"redguardLeft", [](C& c) { c.redguardLeft(); }},
        {"BuyFormbluepivot", [](C& c) { c.BuyFormbluepivot(); }},
        {"BuyFormblueguard", [](C& c) { c.BuyFormblueguard(); }},
        {"BuyFormredpivot", [](C& c) { c.BuyFormredpivot(); }},
        {"BuyFormredguard", [](C& c) { c.BuyFormredguard(); }},
        {"closeCustomize", [](C& c) { c.closeCustomize(); }},
        {"redHairChangeRightButton", [](C& c) { c.redHairChangeRightButton(); }},
        {"redHairChangeLeftButton", [](C& c) { c.redHairChangeLeftButton(); }},
        {"blueHairChangeRightButton", [](C& c) { c.blueHairChangeRightButton(); }},
        {"blueHairChangeLeftButton", [](C& c) { c.blueHairChangeLeftButton(); }},
        {"redShirtChangeRightButton", [](C& c) { c.redShirtChangeRightButton(); }},
        {"redShirtChangeLeftButton", [](C& c) { c.redShirtChangeLeftButton(); }},
        {"blueShirtChangeRightButton", [](C& c) { c.blueShirtChangeRightButton(); }},
        {"blueShirtChangeLeftButton", [](C& c) { c.blueShirtChangeLeftButton(); }},
        {"redShoesChangeRightButton", [](C& c) { c.redShoesChangeRightButton(); }},
        {"redShoesChangeLeftButton", [](C& c) { c.redShoesChangeLeftButton(); }},
        {"blueShoesChangeRightButton", [](C& c) { c.blueShoesChangeRightButton(); }},
        {"blueShoesChangeLeftButton", [](C& c) { c.blueShoesChangeLeftButton(); }},
        {"RedCustomPanelIn", [](C& c) { c.RedCustomPanelIn(); }},
        {"RedCustomPanelOut", [](C& c) { c.RedCustomPanelOut(); }},
        {"BlueCustomPanelIn", [](C& c) { c.BlueCustomPanelIn(); }},
        {"BlueCustomPanelOut", [](C& c) { c.BlueCustomPanelOut(); }},
        {"powerUpButtonRight", [](C& c) { c.powerUpButtonRight(); }},
        {"powerUpButtonLeft", [](C& c) { c.powerUpButtonLeft(); }},
        {"WeatherButtonRight", [](C& c) { c.WeatherButtonRight(); }},
        {"WeatherButtonLeft", [](C& c) { c.WeatherButtonLeft(); }},
        {"backgroundButtonRight", [](C& c) { c.backgroundButtonRight(); }},
        {"backgroundButtonLeft", [](C& c) { c.backgroundButtonLeft(); }},
    };
    static const std::pair<const char*, CalendarOp> kCalendar[] = {
        {"OnClaimClick", [](DailyRewardsInterface& c) { c.OnClaimClick(); }},
        {"OnCloseRewardsClick", [](DailyRewardsInterface& c) { c.OnCloseRewardsClick(); }},
    };
    // The video offers name no placement of their own: every video is the rewarded one.
    static const std::pair<const char*, AdOp> kAds[] = {
        {"ShowRewardedAd", [](AdManager_RewardedVideo& a) { a.ShowRewardedAd(a.RewardedVideo_ad); }},
        {"ShowRewardedAdRematch",
         [](AdManager_RewardedVideo& a) { a.ShowRewardedAdRematch(a.RewardedVideo_ad); }},
        {"ShowDailyReward_2xAd",
         [](AdManager_RewardedVideo& a) { a.ShowDailyReward_2xAd(a.RewardedVideo_ad); }},
        {"ShowTimedReward_2xAd",
         [](AdManager_RewardedVideo& a) { a.ShowTimedReward_2xAd(a.RewardedVideo_ad); }},
        {"WatchVideoXpReward_2Plus50",
         [](AdManager_RewardedVideo& a) { a.WatchVideoXpReward_2Plus50(a.RewardedVideo_ad); }},
        {"hideBanner", [](AdManager_RewardedVideo& a) { a.hideBanner(); }},
    };
    static const std::pair<const char*, void (*)(SaveNotice&)> kNotice[] = {
        {"closeSaveNotice", [](SaveNotice& n) { n.close(); }},
    };
    using ShareOp = void (*)(MomentShare&);
    static const std::pair<const char*, ShareOp> kShare[] = {
        {"shareTheMoment", [](MomentShare& s) { s.shareTheMoment(); }},
        {"openSharedPictures", [](MomentShare& s) { s.openSharedPictures(); }},
    };
    static const std::pair<const char*, PromoOp> kPromo[] = {
        {"reklamKapa", [](kestro_ads& k) { k.reklamKapa(); }},
        {"linkOpeningOnStore", [](kestro_ads& k) { k.linkOpeningOnStore(); }},
    };
    Scene* s = &scene;
    return [s](const std::string& name) -> std::function<void()> {
        if (auto action = onlineOperation(*s, name)) return action;
        // The gold operations and the shop's go through the ones the match controller uses now.
        if (auto action = operationOf(kMain, name, s, MainScript::kObjectName, &componentOf<MainScript>))
            return action;
        if (auto action =
                operationOf(kMenu, name, s, MainMenuScript::kObjectName, &componentOf<MainMenuScript>))
            return action;
        if (auto action = operationOf(kGold, name, s, MainScript::kObjectName, &goldOf)) return action;
        if (auto action = operationOf(kShop, name, s, MainScript::kObjectName, &shopOf)) return action;
        if (auto action =
                operationOf(kCalendar, name, s, kCalendarCanvas, &componentOf<DailyRewardsInterface>))
            return action;
        if (auto action =
                operationOf(kAds, name, s, MainScript::kObjectName, &componentOf<AdManager_RewardedVideo>))
            return action;
        if (auto action = operationOf(kPromo, name, s, kestro_ads::kObjectName, &componentOf<kestro_ads>))
            return action;
        if (auto action = operationOf(kNotice, name, s, SaveNotice::kObjectName, &componentOf<SaveNotice>))
            return action;
        if (auto action = operationOf(kShare, name, s, MainScript::kObjectName, &componentOf<MomentShare>))
            return action;
        for (const auto& [n, op] : CupTournaments::operations())
            if (name == n)
                return [s, op = op] {
                    if (GameObject* o = s->findIncludingInactive(MainScript::kObjectName))
                        if (auto* m = o->getComponent<MainScript>(); m && m->cupTournaments)
                            op(*m->cupTournaments);
                };
        return nullptr;
    };
}

template <class W> W* widget(Scene& scene, const char* name) {
    GameObject* o = scene.findIncludingInactive(name);
    W* w = o ? o->getComponent<W>() : nullptr;
    if (!w) log::warning(std::string("the authored panels have no \"") + name + "\"");
    return w;
}

GameObject* object(Scene& scene, const char* name) {
    GameObject* o = scene.findIncludingInactive(name);
    if (!o) log::warning(std::string("the authored panels have no \"") + name + "\"");
    return o;
}

/// The match's UI in the 1280×720 canvas, from the authored panels, and the references the match code
/// keeps into it.
void makeWeather(Scene& scene, MainScript& m);
void makeGoldUi(Scene& scene, MainScript& m);
void makeShopUi(Scene& scene, const SceneAssets& a, MainScript& m);
void makePromotion(Scene& scene);

void makeMatchUi(Scene& scene, const SceneAssets& a, MainScript& m, const InputBindings& keys) {
    GameObject& canvas = scene.create("Canvas");
    const UiActions actions = matchActions(scene);
    for (const UiLayout& layout : a.ui)
        buildUi(scene, layout, &canvas, actions);

    m.GoalPanelObj = object(scene, "GoalPanel");
    m.AutPanelObj = object(scene, "AutPanel");
    m.endgamePanel = object(scene, "EndGamePanel");
    m.ingamePanel = object(scene, "InGamePanel");
    m.settingsPanel = object(scene, "SettingsPanel");
    m.everyplayOpenButtoninSetMenu = object(scene, "everyplayOpenButton");
    m.quitPanelObj = object(scene, "quitPanel");
    m.areyousureexitPanelObj = object(scene, "areyousureexit");
    if (auto* l = widget<ui::Label>(scene, "blueScoreLabel")) m.blueScoreStatusLabel = {l};
    if (auto* l = widget<ui::Label>(scene, "redScoreLabel")) m.redScoreStatusLabel = {l};
    if (auto* b = widget<ui::Button>(scene, "backButton")) m.backButtons = {b};
    for (const char* name : {"arrowIconRed1", "arrowIconRed2", "arrowIconBlue1", "arrowIconBlue2"})
        m.arrowIcons.push_back(object(scene, name));
    auto& arrows = m.gameObject().addComponent<YouArrows>();
    const char* arrowFigures[] = {"RedPlayer1", "RedPlayer2", "BluePlayer1", "BluePlayer2"};
    for (std::size_t i = 0; i < arrows.arrows.size() && i < m.arrowIcons.size(); ++i) {
        arrows.arrows[i] = m.arrowIcons[i];
        arrows.figures[i] = scene.findIncludingInactive(arrowFigures[i]);
    }
    m.gameObject().addComponent<MatchHud>().hud = object(scene, MatchHud::kObjectName);
    m.gameObject().addComponent<MomentShare>().savedLabel = widget<ui::Label>(scene, "shareSavedText");
    m.cup1 = widget<ui::Button>(scene, "cup1");
    m.cup2 = widget<ui::Button>(scene, "cup2");
    m.cup3 = widget<ui::Button>(scene, "cup3");
    for (const char* name :
         {"onePlayer_oneButtonMode", "twoPlayers_oneButtonMode", "onePlayer_twoButtonsMode",
          "twoPlayers_TwoButtonsMode", "penaltyMode_oneButtonMode", "multiplayer_RedoneButtonMode",
          "multiplayer_RedtwoButtonsMode", "multiplayer_BlueoneButtonMode", "multiplayer_BluetwoButtonsMode",
          "cpuvscpuModeButtons"})
        m.controlButtons.push_back(object(scene, name));

    m.MainMenuButtonsPanel_ = object(scene, MainMenuScript::kObjectName);
    if (m.MainMenuButtonsPanel_) {
        auto& menu = m.MainMenuButtonsPanel_->addComponent<MainMenuScript>();
        menu.blueCustPanel = object(scene, "blueCustPanel");
        for (const char* name : {"goldSpriteObj", "goldSpriteObj2", "goldSpriteObj3", "goldSpriteObj4",
                                 "goldSpriteObj5", "goldSpriteObj6", "goldSpriteObj7"})
            if (auto* s = widget<ui::Sprite>(scene, name)) menu.goldSpriteObjs.push_back(s);
        menu.tournamentPanel = object(scene, "chooseTournamentPanel");
        menu.Canvas = object(scene, "dailyRewPanelCanvas");
        menu.dailyrewLabelAmounthtext1 = widget<ui::Label>(scene, "dailyrewLabelAmounthtext1");
        menu.dailyrewLabelAmounthtext2 = widget<ui::Label>(scene, "dailyrewLabelAmounthtext2");
    }

    // The kick buttons' handlers, on the panel that holds the layouts. Each button is held while a finger
    // (or the mouse, or its action's key) is down on it: its press and release run the handler pair of its
    // name. A small "keyHint" label on it shows its action's first key.
    if (GameObject* panel = object(scene, PlayerButtonControls::kObjectName)) {
        PlayerButtonControls& controls = panel->addComponent<PlayerButtonControls>();
        // Under the ball of the button's art: a two-button layout's button says whose it is, the key
        // under the word; a one-button one shows only its key.
        constexpr Vec3 kRolePlace{0, -50, 0};
        constexpr Vec3 kHintUnderRole{0, -73, 0};
        constexpr Vec3 kHintPlace{0, -68, 0};
        for (const PlayerButtonControls::Binding& b : PlayerButtonControls::bindings()) {
            GameObject* button = scene.findIncludingInactive(b.button);
            const auto layout = static_cast<std::size_t>(b.layout);
            if (!button || layout >= m.controlButtons.size() || !button->transform().parent() ||
                &button->transform().parent()->gameObject() != m.controlButtons[layout]) {
                log::warning("the kick button \"" + std::string(b.button) + "\" is not on its layout");
                continue;
            }
            auto* kick = button->getComponent<ui::Button>();
            if (!kick) continue;
            const std::string_view n = b.button;
            const std::string_view action = KickKeys::actionOf(n);
            kick->shortcut = std::string(action);
            kick->heldSprite = "kickHeldRing";
            kick->onPress.add([&controls, n] { controls.press(n); });
            kick->onRelease.add([&controls, n] { controls.release(n); });
            // mode1 buttons drive the striker, mode2 buttons the goalkeeper.
            const bool striker = n.find("twobuttonsmode1") != std::string_view::npos;
            const bool keeper = n.find("twobuttonsmode2") != std::string_view::npos;
            if (striker || keeper) {
                auto& role =
                    ui::makeLabel(scene, "roleLabel", button, kRolePlace, striker ? "STRIKER" : "KEEPER");
                role.fontSize = 21;
                role.shadow = true;
            }
            ui::makeLabel(scene, "keyHint", button, striker || keeper ? kHintUnderRole : kHintPlace,
                          keys.keyName(action))
                .fontSize = striker || keeper ? 18 : 22;
        }
    }

    // Before the gold labels: a balance that cannot be read is told on it.
    if (GameObject* panel = object(scene, SaveNotice::kObjectName)) {
        auto& notice = panel->addComponent<SaveNotice>();
        for (std::size_t i = 0; i < notice.lines.size(); ++i)
            notice.lines[i] = widget<ui::Label>(scene, ("saveNoticeLine" + std::to_string(i + 1)).c_str());
        notice.showOpeningWarnings();
    }
    makeGoldUi(scene, m);
    if (m.cupTournaments) makeCupUi(scene, *m.cupTournaments);
    makeShopUi(scene, a, m);
    makePromotion(scene);
    makeWeather(scene, m);
}

/// The shop's uniforms, prices and looks, its panels and the figures it dresses.
void makeShopUi(Scene& scene, const SceneAssets& a, MainScript& m) {
    Customization* c = m.customization;
    if (!c) return;
    for (int n = 0; n < kUniformCount; ++n)
        c->Blue_formalar.push_back(uniformTexture(n));
    c->Red_forma1 = kRedOwnUniform;
    c->formaFiyatListesiGold = {""}; // uniform 0 is never sold
    c->formaFiyatListesiGold.insert(c->formaFiyatListesiGold.end(), a.tuning.uniformPrices.begin(),
                                    a.tuning.uniformPrices.end());
    for (int i = 0; i < kHairStyles; ++i) {
        c->hairs.push_back(hairSprite(i));
        c->hairs_outlines.push_back(hairOutlineSprite(i));
    }
    for (int i = 0; i < kShirts; ++i) {
        c->shirts.push_back(shirtSprite(i));
        c->shirts_outlines.push_back(shirtOutlineSprite(i));
    }
    for (int i = 0; i < kShoes; ++i)
        c->shoes.push_back(shoesSprite(i));

    c->blueCustPanel = object(scene, "blueCustPanel");
    c->MatchSettingsPanel = object(scene, "MatchSettingsPanel");
    c->RedCustomizePanelObj = object(scene, "RedCustomizePanelObj");
    c->BlueCustomizePanelObj = object(scene, "BlueCustomizePanelObj");
    c->_1playerStartButton = object(scene, "oneplayerStartButton");
    c->_2playersStartButton = object(scene, "twoplayersStartButton");
    c->BackgroundBlue = object(scene, "BackgroundBlue");
    c->BackgroundRed = object(scene, "BackgroundRed");
    // One title and one label per setting are authored; the other copies stay empty.
    c->customizemainlabels = {widget<ui::Label>(scene, "customizemainlabel")};
    c->powerUpTexts = {widget<ui::Label>(scene, "powerUpText")};
    c->weatherTexts = {widget<ui::Label>(scene, "weatherText")};

    struct RoleUi {
        const char* role;   // "bluepivot": the widgets are named after it
        const char* player; // the match figure that wears the role's uniform
        GameObject* Customization::*buy;
        ui::Label* Customization::*price;
        GameObject* Customization::*tab;
        GameObject* Customization::*arrows;
        ui::Label* Customization::*counter;
        GameObject* Customization::*dummy;
        GameObject* Customization::*model;
        GameObject* Customization::*real;
    };
    using C = Customization;
    static const RoleUi kRoles[] = {
        {"bluepivot", "BluePlayer1", &C::BUYCURRENTFORMbluepivot, &C::priceBUYCURRENTFORMbluepivot,
         &C::bluepivotTab, &C::bluepivotChangeArrows, &C::bluepivot_Counterform, &C::dummybluepivot,
         &C::dummybluepivot_, &C::dummybluepivot_Real},
        {"blueguard", "BluePlayer2", &C::BUYCURRENTFORMblueguard, &C::priceBUYCURRENTFORMblueguard,
         &C::blueguardTab, &C::blueguardChangeArrows, &C::blueguard_Counterform, &C::dummyblueguard,
         &C::dummyblueguard_, &C::dummyblueguard_Real},
        {"redpivot", "RedPlayer1", &C::BUYCURRENTFORMredpivot, &C::priceBUYCURRENTFORMredpivot,
         &C::redpivotTab, &C::redpivotChangeArrows, &C::redpivot_Counterform, &C::dummyredpivot,
         &C::dummyredpivot_, &C::dummyredpivot_Real},
        {"redguard", "RedPlayer2", &C::BUYCURRENTFORMredguard, &C::priceBUYCURRENTFORMredguard,
         &C::redguardTab, &C::redguardChangeArrows, &C::redguard_Counterform, &C::dummyredguard,
         &C::dummyredguard_, &C::dummyredguard_Real},
    };
    for (std::size_t i = 0; i < std::size(kRoles); ++i) {
        const RoleUi& r = kRoles[i];
        const std::string role = r.role;
        c->*r.buy = object(scene, ("BUYCURRENTFORM" + role).c_str());
        c->*r.price = widget<ui::Label>(scene, ("priceBUYCURRENTFORM" + role).c_str());
        c->*r.tab = object(scene, (role + "Tab").c_str());
        c->*r.arrows = object(scene, (role + "ChangeArrows").c_str());
        c->*r.counter = widget<ui::Label>(scene, (role + "_Counterform").c_str());
        c->*r.dummy = object(scene, ("dummy" + role).c_str());
        c->*r.model = object(scene, ("dummy" + role + "_").c_str());
        c->*r.real = object(scene, r.player);
        // The preview model wears its uniform as the match figures do, on a "Base_mesh" that draws nothing
        // itself; its picture shows the figure in it.
        if (GameObject* model = c->*r.model) {
            auto& skin = scene.create("Base_mesh", model).addComponent<MeshRenderer>();
            skin.mesh = MeshRenderer::Mesh::Figure;
        }
        if (m.goldRewards) m.goldRewards->previewDummies[i] = c->*r.dummy;
    }
}

/// The promotion panel's check, on an object of its own that is active from the start.
void makePromotion(Scene& scene) {
    auto& promo = scene.create(kestro_ads::kObjectName).addComponent<kestro_ads>();
    promo.AdsUnitInGamePanel = object(scene, "AdsUnitInGamePanel");
    promo.AdsUnitInGame = object(scene, "AdsUnitInGame");
}

/// The gold panels, the coins of every award, the gold labels and the daily reward calendar.
void makeGoldUi(Scene& scene, MainScript& m) {
    GoldRewards* gold = m.goldRewards;
    if (!gold) return;
    for (const char* name : {"goldLabel", "insuffGoldGoldLabel", "insuffGoldFormGoldLabel",
                             "clickGoldGoldLabel", "watchAdsGoldLabel", "calendarGoldLabel"})
        if (auto* l = widget<ui::Label>(scene, name)) gold->goldBarLabels.push_back(l);
    auto three = [&](const char* a, const char* b, const char* c) {
        return std::array<GameObject*, 3>{object(scene, a), object(scene, b), object(scene, c)};
    };
    gold->endGameWinSprite = three("endGameWinSprite1", "endGameWinSprite2", "endGameWinSprite3");
    gold->endGameMultiWinSprite =
        three("endGameMultiWinSprite1", "endGameMultiWinSprite2", "endGameMultiWinSprite3");
    gold->dailygoldSpriteWin = three("dailygoldSpriteWin", "dailygoldSpriteWin2", "dailygoldSpriteWin3");
    gold->rewAfterAfter = three("rewAfterAfter1", "rewAfterAfter2", "rewAfterAfter3");
    gold->tournamentgoldSpriteWin = object(scene, "tournamentgoldSpriteWin");
    gold->dailyRewPanel = object(scene, "dailyRewPanel");
    gold->dailyRewPanelCanvas = object(scene, kCalendarCanvas);
    gold->insuffPanel = object(scene, "insuffPanel");
    gold->insuffGoldinFormPanel = object(scene, "insuffGoldinFormPanel");
    gold->clickGoldPanel = object(scene, "clickGoldPanel");
    gold->areYouSureWatchAdsPanel = object(scene, "areYouSureWatchAdsPanel");
    gold->refreshGoldLabels();

    GameObject* canvas = gold->dailyRewPanelCanvas;
    if (!canvas) return;
    auto& calendar = canvas->addComponent<DailyRewardsInterface>();
    calendar.panelReward = object(scene, "panelReward");
    calendar.txtReward = widget<ui::Label>(scene, "panelRewardText");
    calendar.btnClaim = object(scene, "btnClaim");
    calendar.txtTimeDue = widget<ui::Label>(scene, "txtTimeDue");
    calendar.dailyRewardsGroup = object(scene, "dailyRewardsGroup");
    calendar.dailyRewardTemplate = object(scene, "dailyRewardTemplate");
    if (GameObject* tile = calendar.dailyRewardTemplate) {
        auto& day = tile->addComponent<DailyRewardUI>();
        day.txtDay = widget<ui::Label>(scene, "dailyRewardTileDay");
        day.txtReward = widget<ui::Label>(scene, "dailyRewardTileGold");
        day.imgBackground = tile->getComponent<ui::Widget>();
    }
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
        o.transform().localPosition = at;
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
    const GameSounds& sounds = GameSounds::shared();
    GameObject& fx = scene.create("EffectSource", &sound);
    fx.tag = effectController::kTag;
    fx.addComponent<AudioEmitter>();
    sounds.assignTo(fx.addComponent<effectController>());
    GameObject& fxBall = scene.create("EffectSourceBall", &sound);
    fxBall.tag = effectControllerBall::kTag;
    fxBall.addComponent<AudioEmitter>();
    sounds.assignTo(fxBall.addComponent<effectControllerBall>());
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
    GameObject& ball = makeBall(scene, a);
    m._Top = &ball;
    const auto& layers = a.arena.figureLayers;
    makeFigure(scene, a, "BluePlayer1", KickOffMarks::bluePlayer1, layers[0], ball);
    makeFigure(scene, a, "BluePlayer2", KickOffMarks::bluePlayer2, layers[1], ball);
    makeFigure(scene, a, "RedPlayer1", KickOffMarks::redPlayer1, layers[2], ball);
    makeFigure(scene, a, "RedPlayer2", KickOffMarks::redPlayer2, layers[3], ball);
    makeCameras(scene, m, ball);
    makeMatchUi(scene, a, m, input->bindings());
}

} // namespace

Scene::Builder matchSceneBuilder(std::shared_ptr<const SceneAssets> assets) {
    return [assets](Scene& scene) { build(scene, *assets); };
}

} // namespace wb::content
