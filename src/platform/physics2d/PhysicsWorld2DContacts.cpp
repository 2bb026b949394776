// The last phases of the 2D step: the poses written into the Transforms, and the touching pairs compared with
// those of the step before and delivered to the components as exits, enters and stays.
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/PhysicsWorld2D_internal.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/scene/Contact.h"
#include "platform/scene/GameObject.h"

#include <utility>

namespace wb {

using detail::ColliderRecord2D;
using detail::PairKey2D;
using detail::PairState2D;
using detail::Side2D;
using detail::toVec;

namespace {

enum class Phase { Enter, Stay, Exit };

Side2D sideOf(const ColliderRecord2D& r) {
    Side2D s;
    s.collider = r.collider;
    s.object = &r.collider->gameObject();
    if (r.owner) {
        s.body = r.owner->body;
        GameObject* bodyObject = &s.body->gameObject();
        if (bodyObject != s.object) s.bodyObject = bodyObject;
    }
    return s;
}

template <class Fn> void callEach(GameObject& o, Fn&& fn) {
    // A callback may add components; those hear the next event.
    const std::size_t n = o.components().size();
    for (std::size_t i = 0; i < n; ++i)
        fn(*o.components()[i]);
}

/// Delivers one side of a pair, about `other`, to the side's collider's object and its body's object.
void deliverSide(const Side2D& self, const Side2D& other, const PairState2D& p, bool selfIsA, Phase phase) {
    if (!other.object) return;
    auto receivers = [&](auto&& fn) {
        for (GameObject* target : {self.object, self.bodyObject})
            if (target && !target->isDestroyed()) callEach(*target, fn);
    };
    if (p.trigger) {
        GameObject& about = *other.object;
        receivers([&](Component& c) {
            if (phase == Phase::Enter)
                c.onTriggerEnter2D(about);
            else if (phase == Phase::Stay)
                c.onTriggerStay2D(about);
            else
                c.onTriggerExit2D(about);
        });
        return;
    }
    Collision2D col;
    col.other = other.object;
    col.otherCollider = other.collider;
    col.otherBody = other.body;
    col.relativeVelocity = selfIsA ? p.velocityOfBMinusA : -p.velocityOfBMinusA;
    col.points = p.points;
    // From the other body towards this one.
    col.normal = selfIsA ? -p.normalFromAToB : p.normalFromAToB;
    receivers([&](Component& c) {
        if (phase == Phase::Enter)
            c.onCollisionEnter2D(col);
        else if (phase == Phase::Stay)
            c.onCollisionStay2D(col);
        else
            c.onCollisionExit2D(col);
    });
}

void deliverPair(const PairState2D& p, Phase phase) {
    deliverSide(p.a, p.b, p, true, phase);
    deliverSide(p.b, p.a, p, false, phase);
}

bool involves(const Side2D& s, const GameObject& o) {
    return s.object == &o || s.bodyObject == &o;
}

/// The velocity before the step, so that a contact begun in it tells how fast the two met.
Vec2 velocityOf(const ColliderRecord2D& r) {
    return r.owner ? r.owner->preStepVelocity : Vec2(0);
}

} // namespace

void PhysicsWorld2D::Impl::writePoses() {
    // Parents first (the list is sorted by depth), so a child body's own pose is the last word.
    for (auto& r : bodies) {
        if (!r->b2) continue;
        Transform& t = r->body->gameObject().transform();
        const b2Vec2 p = r->b2->GetPosition();
        t.setPosition({p.x, p.y, t.position().z});
        t.setRotation(glm::angleAxis(r->b2->GetAngle(), Vec3(0, 0, 1)));
        r->previousPosition = r->stepped ? r->currentPosition : toVec(p);
        r->previousAngle = r->stepped ? r->currentAngle : r->b2->GetAngle();
        r->currentPosition = toVec(p);
        r->currentAngle = r->b2->GetAngle();
        r->stepped = true;
        // What the Transform reads back, so that only game code's moves count as teleports.
        const Vec3 back = t.position();
        r->writtenPosition = {back.x, back.y};
        r->writtenAngle = detail::angleOf(r->body->gameObject());
    }
}

void PhysicsWorld2D::Impl::deliverContacts() {
    std::map<PairKey2D, PairState2D> now;
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        if (fa->IsSensor() && fb->IsSensor()) continue;
        auto* ra = reinterpret_cast<ColliderRecord2D*>(fa->GetUserData().pointer);
        auto* rb = reinterpret_cast<ColliderRecord2D*>(fb->GetUserData().pointer);
        if (!ra || !rb || ra == rb) continue;
        const bool swapped = ra->id > rb->id;
        if (swapped) {
            std::swap(ra, rb);
            std::swap(fa, fb);
        }
        auto [it, fresh] = now.try_emplace({ra->id, rb->id});
        PairState2D& p = it->second;
        if (fresh) {
            p.a = sideOf(*ra);
            p.b = sideOf(*rb);
            p.trigger = fa->IsSensor() || fb->IsSensor();
            p.velocityOfBMinusA = velocityOf(*rb) - velocityOf(*ra);
        }
        if (p.trigger) continue;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        const int count = c->GetManifold()->pointCount;
        for (int i = 0; i < count; ++i)
            p.points.push_back(toVec(wm.points[i]));
        // Box2D's normal points from its fixture A to its B.
        const Vec2 n = toVec(wm.normal);
        p.normalFromAToB = swapped ? -n : n;
    }

    // Worked out in full before anything is delivered: a callback may switch colliders off.
    std::vector<std::pair<PairState2D, Phase>> events;
    for (const auto& [key, p] : pairs)
        if (!now.contains(key)) events.emplace_back(p, Phase::Exit);
    for (const auto& [key, p] : now)
        if (!pairs.contains(key)) events.emplace_back(p, Phase::Enter);
    for (const auto& [key, p] : now)
        if (pairs.contains(key)) events.emplace_back(p, Phase::Stay);
    pairs = std::move(now);
    for (const auto& [p, phase] : events)
        deliverPair(p, phase);
}

void PhysicsWorld2D::Impl::dropPairsOf(const GameObject& o) {
    std::vector<PairState2D> ended;
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (involves(it->second.a, o) || involves(it->second.b, o)) {
            ended.push_back(it->second);
            it = pairs.erase(it);
        } else {
            ++it;
        }
    }
    // The side that stays hears the exit now; the destroyed one hears nothing (deliverSide skips it).
    for (const PairState2D& p : ended) {
        if (!involves(p.a, o)) deliverSide(p.a, p.b, p, true, Phase::Exit);
        if (!involves(p.b, o)) deliverSide(p.b, p.a, p, false, Phase::Exit);
    }
}

} // namespace wb
