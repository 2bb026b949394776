#include "app/MatchProbe.h"

#include "app/BallTouches.h"
#include "match/MainScript.h"
#include "match/ballStart.h"
#include "match/goalScript.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/physics3d/Rigidbody3D.h"
#include "platform/scene/GameObject.h"
#include "players/PlayerController2.h"
#include "powerups/powerUps_.h"

#include <algorithm>
#include <cmath>

namespace wb {

float MatchProbe::leanDegrees(const Quat& rotation) {
    const Vec3 up = rotation * Vec3(0, 1, 0);
    const float cosine = std::clamp(up.y / std::max(glm::length(up), 1e-6f), -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine));
}

bool MatchProbe::isOutsideWorld(const Vec3& p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return true;
    return std::abs(p.z) > kWorldHalfLengthZ || std::abs(p.x) > kWorldHalfWidthX || p.y < kWorldFloorY ||
           p.y > kWorldCeilingY;
}

void MatchProbe::begin(Scene& scene) {
    GameObject* mainObj = scene.findIncludingInactive(MainScript::kObjectName);
    m_ = mainObj ? mainObj->getComponent<MainScript>() : nullptr;
    GameObject* ball = scene.findIncludingInactive(ballStart::kObjectName);
    touches_ = ball ? ball->getComponent<powerUps_>() : nullptr;
    ball_ = ball ? ball->getComponent<ballStart>() : nullptr;
    ballBody_ = ball ? ball->getComponent<Rigidbody3D>() : nullptr;
    goals_ = ball ? ball->getComponent<goalScript>() : nullptr;
    touchesByFigures_ = nullptr;
    if (ball) {
        touchesByFigures_ = ball->getComponent<BallTouches>();
        if (!touchesByFigures_) touchesByFigures_ = &ball->addComponent<BallTouches>();
        touchesByFigures_->forget();
    }
    world_ = scene.system<PhysicsWorld3D>();
    for (std::size_t i = 0; i < figures_.size(); ++i) {
        GameObject* figure = scene.findIncludingInactive(MatchResult::kFigures[i]);
        figures_[i] = figure;
        controllers_[i] = figure ? figure->getComponent<PlayerController2>() : nullptr;
    }

    result_ = MatchResult{};
    uprightFrames_ = {};
    fallenSince_.fill(-1);
    sideShooting_ = {};
    startTime_ = now_ = scene.time().time();
    faultBase_ = world_ ? world_->faultCount() : 0;
    seenBlue_ = m_ ? m_->blueTeamScore : 0;
    seenRed_ = m_ ? m_->redTeamScore : 0;
    bodies_.clear();
    objectCount_ = 0;
    refreshBodies(scene);
    watching_ = true;
}

void MatchProbe::refreshBodies(const Scene& scene) {
    if (scene.objects().size() == objectCount_) return;
    objectCount_ = scene.objects().size();
    std::vector<WatchedBody> now;
    for (const auto& o : scene.objects()) {
        Rigidbody3D* body = o->getComponent<Rigidbody3D>();
        if (!body) continue;
        const auto known = std::find_if(bodies_.begin(), bodies_.end(),
                                        [body](const WatchedBody& w) { return w.body == body; });
        now.push_back({o.get(), body, known != bodies_.end() && known->outside});
    }
    bodies_ = std::move(now);
}

void MatchProbe::objectDestroyed(GameObject& object) {
    // Before the object is freed: a body of a destroyed object must not be read again.
    std::erase_if(bodies_, [&object](const WatchedBody& w) { return w.object == &object; });
    if (objectCount_ > 0) --objectCount_;
}

void MatchProbe::noteGoals(const Scene& scene) {
    if (!m_) return;
    // Each goal adds one, and the goal window stays shut far longer than a step, so one a side at most.
    const auto note = [&](int& seen, int score, TeamSide scorer) {
        while (seen < score) {
            ++seen;
            GoalRecord g;
            g.time = scene.time().time() - startTime_;
            g.scorer = scorer;
            if (touches_) g.lastHitSide = touches_->lastHit;
            if (ball_) g.lastHitTag = ball_->balllastHitTagName;
            if (touchesByFigures_ && touchesByFigures_->last().figure >= 0) {
                const BallTouches::Touch& t = touchesByFigures_->last();
                g.lastFigure = t.figure;
                g.lastFigurePart = t.part;
                g.sinceLastFigureTouch = scene.time().time() - t.time;
            }
            result_.goals.push_back(std::move(g));
        }
    };
    note(seenBlue_, m_->blueTeamScore, TeamSide::Blue);
    note(seenRed_, m_->redTeamScore, TeamSide::Red);
}

void MatchProbe::fixedStep(Scene& scene, double) {
    if (!watching_) return;
    noteGoals(scene);
    // Only a ball in play: while the kick-off holds it kinematic, its velocity is that of being placed.
    if (ballBody_ && !ballBody_->isKinematic())
        result_.maxBallSpeed = std::max<double>(result_.maxBallSpeed, glm::length(ballBody_->velocity()));
    // A ball held for a kick-off starts afresh: a goal straight from it was touched by no figure.
    if (ballBody_ && ballBody_->isKinematic() && touchesByFigures_) touchesByFigures_->forget();
    refreshBodies(scene);
    for (WatchedBody& w : bodies_) {
        const bool outside = isOutsideWorld(w.body->position());
        if (outside && !w.outside) ++result_.bodiesOutside; // once per excursion, not once per step
        w.outside = outside;
    }
}

void MatchProbe::render(Scene& scene) {
    // A suspended scene's frames (a goal replay) simulate nothing: the match is measured as if they were not.
    if (!watching_ || scene.isSuspended()) return;
    noteGoals(scene); // a goal reported outside a physics step (never in play, but cheap to catch)
    const double dt = scene.time().time() - now_;
    now_ = scene.time().time();
    ++result_.frames;
    for (std::size_t i = 0; i < figures_.size(); ++i)
        if (figures_[i] && leanDegrees(figures_[i]->transform().rotation()) < kUprightLeanLimit)
            ++uprightFrames_[i];
    noteFalls();
    notePresses();
    noteSequences(dt);
}

void MatchProbe::noteFalls() {
    for (std::size_t i = 0; i < figures_.size(); ++i) {
        if (!figures_[i]) continue;
        const bool down = leanDegrees(figures_[i]->transform().rotation()) >= kUprightLeanLimit;
        if (down && fallenSince_[i] < 0) fallenSince_[i] = now_;
        if (!down && fallenSince_[i] >= 0) {
            result_.falls[i].push_back({fallenSince_[i] - startTime_, now_ - fallenSince_[i]});
            fallenSince_[i] = -1;
        }
    }
}

void MatchProbe::notePresses() {
    // A hold raises the leg (isShootingNow) until the release: one rising edge per press that reached a
    // figure, in the air too; a press the button's guards refused raises nothing.
    for (std::size_t side = 0; side < sideShooting_.size(); ++side) {
        bool shooting = false;
        for (std::size_t i = 2 * side; i < 2 * side + 2; ++i)
            shooting = shooting || (controllers_[i] && controllers_[i]->isShootingNow);
        if (shooting && !sideShooting_[side]) ++result_.presses[side];
        sideShooting_[side] = shooting;
    }
}

void MatchProbe::noteSequences(double dt) {
    if (goals_ &&
        (goals_->isSequenceRunning(goalScript::kBlueGoal) || goals_->isSequenceRunning(goalScript::kRedGoal)))
        result_.goalSequenceTime += dt;
    else if (goals_ && (goals_->isSequenceRunning(goalScript::kRedAut) ||
                        goals_->isSequenceRunning(goalScript::kBlueAut)))
        result_.outSequenceTime += dt;
    else if ((ballBody_ && ballBody_->isKinematic()) || (ball_ && ball_->isSequenceRunning(ballStart::kFade)))
        result_.kickOffTime += dt;
}

MatchResult MatchProbe::result() const {
    MatchResult r = result_;
    r.length = now_ - startTime_;
    for (std::size_t i = 0; i < fallenSince_.size(); ++i)
        if (fallenSince_[i] >= 0)
            r.falls[i].push_back({fallenSince_[i] - startTime_, now_ - fallenSince_[i]});
    for (std::size_t i = 0; i < uprightFrames_.size(); ++i)
        r.uprightFraction[i] =
            r.frames > 0 ? static_cast<double>(uprightFrames_[i]) / static_cast<double>(r.frames) : 0;
    if (m_) {
        r.blueScore = m_->blueTeamScore;
        r.redScore = m_->redTeamScore;
        r.outs = m_->totalBoundCount;
    }
    if (world_) r.physicsResets = world_->faultCount() - faultBase_;
    return r;
}

} // namespace wb
