#include "match/PenaltyShootout.h"

#include "ai/PressRhythm.h"
#include "economy/GoldRewards.h"
#include "match/MainScript.h"
#include "match/ballStart.h"
#include "menus/crowdControl.h"
#include "menus/effectController.h"
#include "menus/effectControllerBall.h"
#include "platform/physics3d/Rigidbody3D.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/WidgetTweens.h"
#include "players/PlayerController2.h"

#include <cmath>
#include <string>

namespace wb {

namespace {

using Side = ShootoutScore::Side;

constexpr const char* kKick = "penaltyKick";
constexpr const char* kResult = "penaltyResult";
constexpr const char* kComputerTaker = "penaltyComputerTaker";
constexpr const char* kComputerKeeper = "penaltyComputerKeeper";

constexpr float kGoalLineZ = 9.74f; // m: Red's goal line at +z, Blue's at -z
constexpr float kFigureY = 0.36f;   // m: a figure's root standing on the pitch, as at a kick-off
constexpr float kBallRestY = 0.23f; // m: the ball's centre lying on the spot (its radius and a hair)
constexpr float kCrowdCheer = MainScript::kCrowdCheer;
constexpr float kCrowdCalm = MainScript::kCrowdCalm;

// The marks' colours: a kick to come, a goal, a miss.
constexpr Color kMarkToCome{1, 1, 1, 0.35f};
constexpr Color kMarkScored{0.2f, 0.85f, 0.3f, 1};
constexpr Color kMarkMissed{0.9f, 0.2f, 0.2f, 1};

constexpr PenaltyShootout::Operation kOperations[] = {
    {"penaltyKickHold", &PenaltyShootout::penaltyKickHold},
    {"penaltyKickRelease", &PenaltyShootout::penaltyKickRelease},
};

const char* takerName(Side side) {
    return side == Side::Blue ? "BluePlayer2" : "RedPlayer2";
}

const char* keeperName(Side side) {
    return side == Side::Blue ? "BluePlayer1" : "RedPlayer1";
}

Side other(Side side) {
    return side == Side::Blue ? Side::Red : Side::Blue;
}

} // namespace

std::span<const PenaltyShootout::Operation> PenaltyShootout::operations() {
    return kOperations;
}

bool PenaltyShootout::run(std::string_view name) {
    for (const Operation& op : kOperations)
        if (op.name == name) {
            (this->*op.run)();
            return true;
        }
    return false;
}

void PenaltyShootout::start() {
    if (!m) m = gameObject().getComponent<MainScript>();
    showMarks();
}

// ---- the shoot-out ----

void PenaltyShootout::begin() {
    stopAll();
    score_ = {};
    kicks_.clear();
    running_ = true;
    startedAt_ = time().time();
    if (m) m->blueTeamScore = m->redTeamScore = 0;
    showMarks();
    startSequence(kKick, kickSequence());
}

void PenaltyShootout::leave() {
    stopAll();
    // Back in the menu nothing scores.
    if (ballStart* b = ball()) b->goalEnable = false;
}

void PenaltyShootout::stopAll() {
    for (const char* name : {kKick, kResult, kComputerTaker, kComputerKeeper})
        stopSequence(name);
    if (running_) releaseAll();
    running_ = kickOpen_ = false;
    showBanner(false, KickEnd::Stopped, Side::Blue);
}

Sequence PenaltyShootout::kickSequence() {
    const Side taker = score_.nextTaker();
    placeForKick(taker);
    co_await seconds(tuning.settle);
    if (auto* fx = scene().findWithTag(effectController::kTag))
        if (auto* c = fx->getComponent<effectController>()) c->PlayhakemDudukKisa();
    kickOpen_ = true;
    ballMoved_ = keeperDiving_ = false;
    openedAt_ = stillSince_ = time().time();
    if (taker == Side::Red)
        startSequence(kComputerTaker, computerPresses(takerName(Side::Red), tuning.takerReactionMin,
                                                      tuning.takerReactionMax));
}

void PenaltyShootout::placeForKick(Side taker) {
    // The taker shoots at the goal its side attacks: Blue towards +z, Red towards -z.
    const float dir = taker == Side::Blue ? 1.0f : -1.0f;
    const float line = dir * kGoalLineZ;
    const float spot = line - dir * tuning.spotFromLine;
    struct Mark {
        const char* name;
        Vec3 at;
    };
    const Mark marks[] = {
        {takerName(taker), {0, kFigureY, spot - dir * tuning.takerBehind}},
        {keeperName(other(taker)), {0, kFigureY, line - dir * tuning.keeperOffLine}},
        {keeperName(taker), {-tuning.asideX, kFigureY, 0}},
        {takerName(other(taker)), {tuning.asideX, kFigureY, 0}},
    };
    for (const Mark& mark : marks) {
        GameObject* o = scene().findIncludingInactive(mark.name);
        if (!o) continue;
        if (auto* pc = o->getComponent<PlayerController2>()) {
            pc->KickRelease();
            pc->resetPlayerPhysicsValues();
        }
        o->transform().setPosition(mark.at);
    }
    placeBall({0, kBallRestY, spot});
}

void PenaltyShootout::placeBall(const Vec3& spot) {
    ballStart* b = ball();
    if (!b) return;
    b->stopKickOff();
    b->balllastHitTagName.clear();
    if (Rigidbody3D* body = b->body()) {
        body->setKinematic(true); // the switch drops the ball's speed
        body->setKinematic(false);
        body->setRotation(Quat(1, 0, 0, 0));
        body->setPosition(spot);
    } else {
        b->gameObject().transform().setPosition(spot);
    }
}

void PenaltyShootout::update() {
    if (!kickOpen_) return;
    const double now = time().time();
    if (ballSpeed() >= tuning.stoppedSpeed) {
        ballMoved_ = true;
        stillSince_ = now;
    }
    // A ball never touched ends the kick once the taker's time is up; a kicked one once it lies still.
    const bool still = now - stillSince_ >= tuning.stoppedFor;
    const bool timeUp = now - openedAt_ >= tuning.takeWithin;
    if ((still && (ballMoved_ || timeUp)) || now - openedAt_ >= tuning.longest) endKick(KickEnd::Stopped);
}

bool PenaltyShootout::onBallTrigger(const std::string& tag) {
    if (!running_) return false;
    if (!kickOpen_) return true;
    // Only the keeper's goal counts: a ball that rolls the length of the pitch into the taker's own goal
    // is a miss like any other.
    const Side taker = score_.nextTaker();
    const char* keepersGoal = taker == Side::Blue ? "redGoalTrigger" : "blueGoalTrigger";
    if (tag == keepersGoal)
        endKick(KickEnd::Goal);
    else if (tag == "redGoalTrigger" || tag == "blueGoalTrigger" || tag == "redAutTrigger" ||
             tag == "blueAutTrigger")
        endKick(KickEnd::Out);
    return true;
}

void PenaltyShootout::endKick(KickEnd end) {
    kickOpen_ = false;
    stopSequence(kComputerTaker);
    stopSequence(kComputerKeeper);
    const Side taker = score_.nextTaker();
    score_.record(end == KickEnd::Goal);
    kicks_.push_back({taker, end, time().time() - startedAt_});
    if (m) {
        m->blueTeamScore = score_.goals(Side::Blue);
        m->redTeamScore = score_.goals(Side::Red);
    }
    showMarks();
    if (score_.decided()) {
        // Decided now: the gold of a Blue win is stored before anything shows it.
        if (m) m->macBittimi = true;
        if (m && score_.winner() == Side::Blue && m->goldRewards) m->goldRewards->payOnePlayerWin();
    }
    startSequence(kResult, resultSequence(end));
}

Sequence PenaltyShootout::resultSequence(KickEnd end) {
    const Side taker = kicks_.back().taker;
    // The crowd of whoever came off best cheers: the taker's for a goal, the keeper's otherwise.
    const Side cheering = end == KickEnd::Goal ? taker : other(taker);
    crowdControl* fans = nullptr;
    if (GameObject* o = scene().find("PluginDeposu")) fans = o->getComponent<crowdControl>();
    auto setCrowd = [&](float speed) {
        if (fans) (cheering == Side::Blue ? fans->blueCrowdSpeed : fans->redCrowdSpeed) = speed;
    };
    setCrowd(kCrowdCheer);
    if (end == KickEnd::Goal)
        if (GameObject* o = scene().findWithTag(effectControllerBall::kTag))
            if (auto* fx = o->getComponent<effectControllerBall>()) fx->PlayBasket();
    showBanner(true, end, taker);
    co_await seconds(tuning.resultShown);
    showBanner(false, end, taker);
    setCrowd(kCrowdCalm);
    releaseAll();

    if (!score_.decided()) {
        startSequence(kKick, kickSequence());
        co_return;
    }
    running_ = false;
    if (!m) co_return;
    if (auto* fx = scene().findWithTag(effectController::kTag))
        if (auto* c = fx->getComponent<effectController>()) c->PlaymacSonu();
    m->gameEndFlag = true;
    m->startSequence("gameAndAdsinComing", m->gameAndAdsinComing());
    score_.winner() == Side::Blue ? m->blueWins_InFunction() : m->redWins_InFunction();
}

void PenaltyShootout::showBanner(bool show, KickEnd end, Side taker) {
    if (!m) return;
    // A goal shows the GOAL banner in the taker's colour; an out the OUT banner; a save or a ball that
    // stopped shows no banner, only the keeper's cheering crowd and the red mark.
    GameObject* panel = end == KickEnd::Goal  ? m->GoalPanelObj
                        : end == KickEnd::Out ? m->AutPanelObj
                                              : nullptr;
    const char* spriteName = end == KickEnd::Goal ? "goalSprite" : "autSprite";
    if (!show) {
        for (GameObject* p : {m->GoalPanelObj, m->AutPanelObj})
            if (p && p->activeSelf()) {
                if (auto* w = p->getComponent<ui::Widget>()) ui::fadeAlpha(*w, 0, 0.1f);
                p->setActive(false);
            }
        return;
    }
    if (!panel) return;
    panel->setActive(true);
    if (auto* w = panel->getComponent<ui::Widget>()) ui::fadeAlpha(*w, 1, 0.1f);
    GameObject* sprite = scene().findIncludingInactive(spriteName);
    if (auto* s = sprite ? sprite->getComponent<ui::Sprite>() : nullptr) {
        const bool blue = taker == Side::Blue;
        s->spriteName =
            end == KickEnd::Goal ? (blue ? "blueGoal" : "redGoal") : (blue ? "blueAut" : "redAut");
        scaleTo(sprite->transform(), Vec3(1), 0.2f);
    }
}

void PenaltyShootout::showMarks() {
    // The current five of each side: the first five, then each five of sudden death from an empty row.
    for (const Side side : {Side::Blue, Side::Red}) {
        const std::vector<bool>& k = score_.kicks(side);
        const std::size_t taken = k.size();
        const std::size_t first =
            taken == 0 ? 0 : ((taken - 1) / ShootoutScore::kRoundKicks) * ShootoutScore::kRoundKicks;
        for (int i = 0; i < ShootoutScore::kRoundKicks; ++i) {
            const std::string name = std::string(side == Side::Blue ? "penaltyMarkBlue" : "penaltyMarkRed") +
                                     std::to_string(i + 1);
            GameObject* o = scene().findIncludingInactive(name);
            auto* s = o ? o->getComponent<ui::Sprite>() : nullptr;
            if (!s) continue;
            const std::size_t n = first + static_cast<std::size_t>(i);
            s->color = n < taken ? (k[n] ? kMarkScored : kMarkMissed) : kMarkToCome;
        }
    }
}

// ---- the figures in play ----

PlayerController2* PenaltyShootout::figureInPlay(Side side) const {
    if (!running_) return nullptr;
    const Side taker = score_.nextTaker();
    return figure(side == taker ? takerName(side) : keeperName(side));
}

void PenaltyShootout::penaltyKickHold() {
    if (!kickOpen_) return;
    const bool taking = score_.nextTaker() == Side::Blue;
    PlayerController2* p = figureInPlay(Side::Blue);
    if (!p) return;
    p->KickHold();
    // The computer's keeper reads Blue's run-up: it dives a reaction after the taker's first press.
    if (taking && !keeperDiving_) {
        keeperDiving_ = true;
        startSequence(kComputerKeeper, computerPresses(keeperName(Side::Red), tuning.keeperReactionMin,
                                                       tuning.keeperReactionMax));
    }
}

void PenaltyShootout::penaltyKickRelease() {
    // A raised leg always comes down, whoever is in play now.
    for (const char* name : {"BluePlayer1", "BluePlayer2"})
        if (PlayerController2* p = figure(name)) p->KickRelease();
}

Sequence PenaltyShootout::computerPresses(const char* figureName, float reactionMin, float reactionMax) {
    co_await seconds(random().range(reactionMin, reactionMax));
    // Then on in the computer's match rhythm for a ball close by, until the kick ends: a taker follows
    // its shot up, a keeper meets what comes back off its first dive.
    while (kickOpen_) {
        PlayerController2* p = figure(figureName);
        if (!p) co_return;
        p->KickHold();
        co_await seconds(random().range(rhythm::kHoldMin, rhythm::kHoldMax));
        p->KickRelease();
        co_await seconds(random().range(rhythm::kNearGapMin, rhythm::kNearGapMax));
    }
}

void PenaltyShootout::releaseAll() {
    for (const char* name : {"BluePlayer1", "BluePlayer2", "RedPlayer1", "RedPlayer2"})
        if (PlayerController2* p = figure(name)) p->KickRelease();
}

// ---- helpers ----

PlayerController2* PenaltyShootout::figure(const char* name) const {
    GameObject* o = scene().findIncludingInactive(name);
    return o ? o->getComponent<PlayerController2>() : nullptr;
}

ballStart* PenaltyShootout::ball() const {
    return m && m->_Top ? m->_Top->getComponent<ballStart>() : nullptr;
}

float PenaltyShootout::ballSpeed() const {
    ballStart* b = ball();
    Rigidbody3D* body = b ? b->body() : nullptr;
    if (!body) return 0;
    const Vec3 v = body->velocity();
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

} // namespace wb
