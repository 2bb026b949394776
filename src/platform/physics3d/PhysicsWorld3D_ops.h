#pragma once
// The world's own operations on its records, one phase a file: building bodies and compounds with their
// mass and inertia (PhysicsWorld3D_bodies.cpp), joints and their limits (PhysicsWorld3D_joints.cpp), the
// contact tracker (PhysicsWorld3D_contacts.cpp), fault handling (PhysicsWorld3D_faults.cpp); the step's
// phases and the public interface stay in PhysicsWorld3D.cpp. Included only by those files.

#include "platform/log/Log.h"
#include "platform/physics3d/CharacterJoint3D.h"
#include "platform/physics3d/Collider3D.h"
#include "platform/physics3d/PhysicsWorld3D_internal.h"
#include "platform/physics3d/Rigidbody3D.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <mutex>
#include <numbers>

namespace wb {

namespace detail {

inline constexpr float kStep = static_cast<float>(Time::kFixedDeltaTime);
// Points within this distance count as touching, m. Bullet keeps points up to ~2 cm apart in its manifolds;
// a resting body hovers around zero, so a small positive margin keeps a resting contact from flickering.
inline constexpr float kTouchDistance = 0.01f;

inline btScalar averageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
/// Each Bullet object carries its material's bounce combine mode in user index 2.
inline void applyMaterial(btCollisionObject& o, const PhysicsMaterial& m) {
    o.setFriction(m.friction);
    o.setRestitution(m.bounciness);
    o.setUserIndex2(static_cast<int>(m.bounceCombine));
}

inline btScalar combineBounce(btScalar ra, int modeA, btScalar rb, int modeB) {
    using Combine = PhysicsMaterial::Combine;
    const auto mode = static_cast<Combine>(std::max(std::max(modeA, 0), std::max(modeB, 0)));
    switch (mode) {
    case Combine::Minimum:
        return std::min(ra, rb);
    case Combine::Multiply:
        return ra * rb;
    case Combine::Maximum:
        return std::max(ra, rb);
    case Combine::Average:
        break;
    }
    return (ra + rb) * btScalar(0.5);
}

inline btScalar combinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return combineBounce(a->getRestitution(), a->getUserIndex2(), b->getRestitution(), b->getUserIndex2());
}

/// Our drag (speed × 1 / (1 + drag·dt) per step) as Bullet's damping (speed × (1 − d)^dt).
inline float bulletDamping(float drag) {
    if (!(drag > 0)) return 0;
    const float d = 1 - std::pow(1 + drag * kStep, -1 / kStep);
    return std::clamp(d, 0.0f, 1.0f);
}

inline Vec3 absScale(const GameObject& o) {
    return glm::abs(o.transform().lossyScale());
}

inline bool finite(const btVector3& v) {
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

inline bool finiteBody(const btRigidBody& b) {
    const btTransform& t = b.getWorldTransform();
    return finite(t.getOrigin()) && finite(t.getBasis()[0]) && finite(t.getBasis()[1]) &&
           finite(t.getBasis()[2]) && finite(b.getLinearVelocity()) && finite(b.getAngularVelocity());
}

inline CollisionEntry* entryOf(const btCollisionObject* o) {
    return static_cast<CollisionEntry*>(o->getUserPointer());
}

/// Who child shape `index` of o stands for. Bullet names the compound child in a manifold point's
/// m_index0/m_index1 (for getBody0/getBody1) and in a ray result's triangle index; anything else is -1.
inline const CollisionEntry* partOf(const btCollisionObject* o, int index) {
    const CollisionEntry* e = entryOf(o);
    if (!e || !e->record || index < 0) return e;
    const auto& parts = e->record->childParts;
    return static_cast<std::size_t>(index) < parts.size() ? parts[static_cast<std::size_t>(index)] : e;
}

/// The material of the collider behind child shape `index` of o.
inline const PhysicsMaterial* materialOf(const btCollisionObject* o, int index) {
    const CollisionEntry* e = entryOf(o);
    if (!e) return nullptr;
    if (e->record && index >= 0) {
        const auto& colliders = e->record->childColliders;
        if (static_cast<std::size_t>(index) < colliders.size())
            return &colliders[static_cast<std::size_t>(index)]->material;
    }
    return e->collider ? &e->collider->material : nullptr;
}

/// Bullet combines the materials of two collision objects; a body's compound has one, so every body asks
/// for this callback, which redoes the combine per point with the two touching colliders' own materials.
inline bool combinePerCollider(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                               const btCollisionObjectWrapper* w1, int, int index1) {
    const PhysicsMaterial* a = materialOf(w0->getCollisionObject(), index0);
    const PhysicsMaterial* b = materialOf(w1->getCollisionObject(), index1);
    if (!a || !b) return false;
    cp.m_combinedFriction = (btScalar(a->friction) + btScalar(b->friction)) * btScalar(0.5);
    cp.m_combinedRestitution = combineBounce(a->bounciness, static_cast<int>(a->bounceCombine), b->bounciness,
                                             static_cast<int>(b->bounceCombine));
    return false;
}

inline btTransform translation(const Vec3& v) {
    return btTransform(btQuaternion::getIdentity(), toBt(v));
}

inline btTransform transformPose(const GameObject& o) {
    return toBt(o.transform().position(), o.transform().rotation());
}

inline void callEach(GameObject& o, auto&& fn) {
    // Callbacks may add components: the ones added now join at the next step.
    const std::size_t n = o.components().size();
    for (std::size_t i = 0; i < n; ++i)
        fn(*o.components()[i]);
}

/// Delivers one side of a pair, about `other`: to `self`'s collider's object and, for a collider on an
/// object below its body, to the body's object too. Destroyed objects hear nothing.
inline void deliverSide(const CollisionEntry& self, const CollisionEntry& other, const PairState& p,
                        bool selfIsA, Phase phase) {
    if (!other.object) return;
    auto receivers = [&](auto&& fn) {
        for (GameObject* target : {self.object, self.bodyObject})
            if (target && !target->isDestroyed()) callEach(*target, fn);
    };
    if (p.trigger) {
        GameObject& about = *other.object;
        receivers([&](Component& c) {
            if (phase == Phase::Enter)
                c.onTriggerEnter(about);
            else if (phase == Phase::Stay)
                c.onTriggerStay(about);
            else
                c.onTriggerExit(about);
        });
        return;
    }
    // One Collision a level of nesting (a callback may end pairs, and those are delivered inside it), kept
    // from step to step so that its contact list is not allocated anew for every pair.
    thread_local std::deque<Collision> scratch;
    thread_local std::size_t depth = 0;
    if (depth == scratch.size()) scratch.emplace_back();
    Collision& col = scratch[depth];
    struct Level {
        std::size_t& d;
        explicit Level(std::size_t& n) : d(n) { ++d; }
        ~Level() { --d; }
        Level(const Level&) = delete;
        Level& operator=(const Level&) = delete;
    } level(depth);
    col.other = other.object;
    col.otherCollider = other.collider;
    col.otherBody = other.body;
    col.relativeVelocity = selfIsA ? p.relativeVelocityForA : -p.relativeVelocityForA;
    col.contacts.assign(p.pointsForA.begin(), p.pointsForA.end());
    if (!selfIsA)
        for (ContactPoint& cp : col.contacts)
            cp.normal = -cp.normal;
    receivers([&](Component& c) {
        if (phase == Phase::Enter)
            c.onCollisionEnter(col);
        else if (phase == Phase::Stay)
            c.onCollisionStay(col);
        else
            c.onCollisionExit(col);
    });
}

inline void deliverPair(const PairState& p, Phase phase) {
    deliverSide(p.a, p.b, p, true, phase);
    deliverSide(p.b, p.a, p, false, phase);
}

inline bool involves(const CollisionEntry& e, const GameObject& o) {
    return e.object == &o || e.bodyObject == &o;
}

/// Bullet's contact callbacks are process-wide and every world of ours wants the same ones. They are set
/// once, before the first world steps: worlds are built on several threads at once (matches played side
/// by side), and each setting them again would race with the others' reads.
inline void installContactCallbacks() {
    static std::once_flag once;
    std::call_once(once, [] {
        gCalculateCombinedFrictionCallback = averageFriction;
        gCalculateCombinedRestitutionCallback = combinedRestitution;
        gContactAddedCallback = combinePerCollider;
    });
}

/// A collider's shape with the object's scale applied.
struct ScaledShape {
    Collider3D::Shape::Kind kind;
    Vec3 half{0};
    float radius = 0;
    float height = 0; // capsule, end to end
    int axis = 1;
    Vec3 normal{0, 1, 0};
    Vec3 center{0};
};

} // namespace detail

// The helpers above are this folder's own: its files use them unqualified.
using namespace detail;

struct PhysicsWorld3D::ImplOps {
    PhysicsWorld3D& w;
    Impl& im;

    int group(int layer) const { return static_cast<int>(1u << layer); }
    int mask(int layer) const { return static_cast<int>(im.layerMasks[static_cast<std::size_t>(layer)]); }
    /// A trigger's mask: Bullet pairs two objects only when each one's group is in the other's mask, so a
    /// layer left out here is never paired with the trigger, whatever the other side's mask says.
    int triggerMask(int layer) const {
        const auto l = static_cast<std::size_t>(layer);
        return static_cast<int>(im.layerMasks[l] & im.triggerMasks[l]);
    }
    int maskOf(const StandaloneCollider& s, int layer) const {
        return s.entry.trigger ? triggerMask(layer) : mask(layer);
    }

    ObjectRecord* recordOf(const GameObject& o) const;

    Rigidbody3D* liveBody(const GameObject& o) const;
    std::vector<Collider3D*> liveColliders(const GameObject& o) const;

    /// Every side a record stands for: its body's own colliders, its child colliders, its triggers and
    /// statics.
    static std::vector<CollisionEntry> entriesOf(const ObjectRecord& r);

    static std::vector<Collider3D*> membersOf(const ObjectRecord& r);

    void endPairsOf(std::uint64_t key);

    /// A side that is still there keeps its pairs, with its entry refreshed so exits name live colliders.
    void refreshPairsOf(const CollisionEntry& e);

    // ---- who owns a collider ----

    /// A collider with its object (the body's own, or one below it).
    struct Member {
        Collider3D* collider;
        GameObject* object;
    };

    /// The nearest of o and its ancestors with a live body: the body a collider on o belongs to.
    GameObject* bodyObjectAbove(GameObject& o) const;

    /// The live colliders below o that belong to o's body: down to (not into) objects with bodies of their
    /// own, depth first in child order.
    void collectBelow(const GameObject& o, std::vector<Member>& out) const;

    /// The colliders o's record holds: a body's own and child ones; the object's own if static; none when
    /// they belong to a body above it.
    std::vector<Member> membersFor(GameObject& o) const;

    GameObject* recordedOwner(const Collider3D& c) const;

    /// Rebuilds each object once, in the order given.
    void rebuildAll(const std::vector<GameObject*>& objects);

    /// A collider came, went or changed: the record that held it and the one that holds it now.
    void colliderMoved(Collider3D& c);

    /// A body came or went on o: o, and every record that held or now holds a collider at or below o.
    void bodyMoved(GameObject& o);

    // ---- bodies ----

    void applySettings(ObjectRecord& r);

    void addBodyToWorld(ObjectRecord& r);

    /// A collider placed in the body's object frame (world units, unscaled).
    struct Placed {
        Member member;
        ScaledShape shape;
        btTransform local;
    };

    /// A body's centre of mass (in its object's frame, scaled), mass and principal moments.
    struct MassProps {
        Vec3 com;
        float mass;
        Vec3 inertia;
    };
    /// The mass shared among the solid shapes by volume, their moments shifted to the centre of mass.
    static MassProps massOf(const Rigidbody3D& b, const GameObject& o, const Vec3& sc,
                            const std::vector<Placed>& solid);
    /// The body's triggers, each a Bullet object of its own that follows the body.
    void addTriggers(ObjectRecord& r, const std::vector<Placed>& triggers, const Vec3& com);
    void buildBody(ObjectRecord& r, const std::vector<Member>& members);

    void buildStatics(ObjectRecord& r, const std::vector<Member>& members);

    void removeStandalones(ObjectRecord& r);

    void destroyBody(ObjectRecord& r);

    void forgetOwners(const ObjectRecord& r);

    /// Builds o's record afresh from what is live now: a body with its colliders and those below it, or
    /// o's static colliders, or nothing.
    void rebuild(GameObject& o);
    void refilter(ObjectRecord& r);
    void setLayerBit(std::array<std::uint32_t, kLayerCount>& masks, int a, int b, bool on);

    void teleport(ObjectRecord& r, const btTransform& bodyPose);

    void resetFault(ObjectRecord& r);

    // ---- joints ----

    static bool jointTouches(const JointRecord& j, const GameObject& o);

    void unbuildJoint(JointRecord& j);

    void framesFor(JointRecord& j, btTransform& inConnected, btTransform& inSelf);

    void tryBuildJoint(JointRecord& j);

    void applyLimits(JointRecord& j);

    void setJointErp(JointRecord& j);

    void refreshJoints(const GameObject& o);

    JointRecord* jointRecordOf(const CharacterJoint3D& cj);

    // ---- the step ----

    /// Game code sets GameObject::layer directly; it is picked up here.
    void syncLayers();

    /// Game code scales objects directly (a power-up's bigger ball, heads, goals); their shapes follow here.
    void syncScales();

    void beforeStep();

    void afterStep();

    Vec3 velocityOf(const CollisionEntry& e) const;

    void scanAndDeliver();
    std::map<detail::PairKey, detail::PairState>::node_type freshNode(const detail::PairKey& key);
};

} // namespace wb
