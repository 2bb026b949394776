#include "app/MatchProbe.h"

#include "match/MainScript.h"
#include "match/ballStart.h"
#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/physics3d/Rigidbody3D.h"
#include "platform/scene/GameObject.h"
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
    world_ = scene.system<PhysicsWorld3D>();
    for (std::size_t i = 0; i < figures_.size(); ++i)
        figures_[i] = scene.findIncludingInactive(MatchResult::kFigures[i]);

    result_ = MatchResult{};
    uprightFrames_ = {};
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
    refreshBodies(scene);
    for (WatchedBody& w : bodies_) {
        const bool outside = isOutsideWorld(w.body->position());
        if (outside && !w.outside) ++result_.bodiesOutside; // once per excursion, not once per step
        w.outside = outside;
    }
}

void MatchProbe::render(Scene& scene) {
    if (!watching_) return;
    noteGoals(scene); // a goal reported outside a physics step (never in play, but cheap to catch)
    now_ = scene.time().time();
    ++result_.frames;
    for (std::size_t i = 0; i < figures_.size(); ++i)
        if (figures_[i] && leanDegrees(figures_[i]->transform().rotation()) < kUprightLeanLimit)
            ++uprightFrames_[i];
}

MatchResult MatchProbe::result() const {
    MatchResult r = result_;
    r.length = now_ - startTime_;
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
