#include "platform/physics3d/PhysicsWorld3D.h"

#include "platform/log/Log.h"
#include "platform/physics3d/CharacterJoint3D.h"
#include "platform/physics3d/Collider3D.h"
#include "platform/physics3d/PhysicsWorld3D_internal.h"
#include "platform/physics3d/Rigidbody3D.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>

namespace wb {

using detail::CollisionEntry;
using detail::JointRecord;
using detail::ObjectRecord;
using detail::PairKey;
using detail::PairState;
using detail::StandaloneCollider;

namespace {

constexpr float kStep = static_cast<float>(Time::kFixedDeltaTime);
// Points within this distance count as touching, m. Bullet keeps points up to ~2 cm apart in its manifolds;
// a resting body hovers around zero, so a small positive margin keeps a resting contact from flickering.
constexpr float kTouchDistance = 0.01f;
constexpr float kMinSize = 1e-4f;

btScalar averageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
/// Each Bullet object carries its material's bounce combine mode in user index 2.
void applyMaterial(btCollisionObject& o, const PhysicsMaterial& m) {
    o.setFriction(m.friction);
    o.setRestitution(m.bounciness);
    o.setUserIndex2(static_cast<int>(m.bounceCombine));
}

btScalar combineBounce(btScalar ra, int modeA, btScalar rb, int modeB) {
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

btScalar combinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return combineBounce(a->getRestitution(), a->getUserIndex2(), b->getRestitution(), b->getUserIndex2());
}

/// Our drag (speed × 1 / (1 + drag·dt) per step) as Bullet's damping (speed × (1 − d)^dt).
float bulletDamping(float drag) {
    if (!(drag > 0)) return 0;
    const float d = 1 - std::pow(1 + drag * kStep, -1 / kStep);
    return std::clamp(d, 0.0f, 1.0f);
}

Vec3 absScale(const GameObject& o) {
    return glm::abs(o.transform().lossyScale());
}

bool finite(const btVector3& v) {
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

bool finiteBody(const btRigidBody& b) {
    const btTransform& t = b.getWorldTransform();
    return finite(t.getOrigin()) && finite(t.getBasis()[0]) && finite(t.getBasis()[1]) &&
           finite(t.getBasis()[2]) && finite(b.getLinearVelocity()) && finite(b.getAngularVelocity());
}

CollisionEntry* entryOf(const btCollisionObject* o) {
    return static_cast<CollisionEntry*>(o->getUserPointer());
}

/// Who child shape `index` of o stands for. Bullet names the compound child in a manifold point's
/// m_index0/m_index1 (for getBody0/getBody1) and in a ray result's triangle index; anything else is -1.
const CollisionEntry* partOf(const btCollisionObject* o, int index) {
    const CollisionEntry* e = entryOf(o);
    if (!e || !e->record || index < 0) return e;
    const auto& parts = e->record->childParts;
    return static_cast<std::size_t>(index) < parts.size() ? parts[static_cast<std::size_t>(index)] : e;
}

/// The material of the collider behind child shape `index` of o.
const PhysicsMaterial* materialOf(const btCollisionObject* o, int index) {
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
bool combinePerCollider(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                        const btCollisionObjectWrapper* w1, int, int index1) {
    const PhysicsMaterial* a = materialOf(w0->getCollisionObject(), index0);
    const PhysicsMaterial* b = materialOf(w1->getCollisionObject(), index1);
    if (!a || !b) return false;
    cp.m_combinedFriction = (btScalar(a->friction) + btScalar(b->friction)) * btScalar(0.5);
    cp.m_combinedRestitution = combineBounce(a->bounciness, static_cast<int>(a->bounceCombine), b->bounciness,
                                             static_cast<int>(b->bounceCombine));
    return false;
}

btTransform translation(const Vec3& v) {
    return btTransform(btQuaternion::getIdentity(), toBt(v));
}

btTransform transformPose(const GameObject& o) {
    return toBt(o.transform().position(), o.transform().rotation());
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

ScaledShape scaled(const Collider3D& c, const Vec3& sc) {
    const Collider3D::Shape s = c.shape();
    ScaledShape d{s.kind};
    d.center = c.center() * sc;
    switch (s.kind) {
    case Collider3D::Shape::Kind::Box:
        d.half = glm::max(glm::abs(s.halfExtents) * sc, Vec3(kMinSize));
        break;
    case Collider3D::Shape::Kind::Sphere:
        d.radius = std::max(std::abs(s.radius) * std::max({sc.x, sc.y, sc.z}), kMinSize);
        break;
    case Collider3D::Shape::Kind::Capsule: {
        d.axis = std::clamp(s.axis, 0, 2);
        const int a1 = (d.axis + 1) % 3, a2 = (d.axis + 2) % 3;
        d.radius = std::max(std::abs(s.radius) * std::max(sc[a1], sc[a2]), kMinSize);
        d.height = std::max(std::abs(s.height) * sc[d.axis], 2 * d.radius);
        break;
    }
    case Collider3D::Shape::Kind::Plane:
        d.normal = glm::length(s.normal) > 0 ? glm::normalize(s.normal) : Vec3(0, 1, 0);
        break;
    }
    return d;
}

std::unique_ptr<btCollisionShape> makeShape(const ScaledShape& d) {
    using Kind = Collider3D::Shape::Kind;
    switch (d.kind) {
    case Kind::Box:
        return std::make_unique<btBoxShape>(toBt(d.half));
    case Kind::Sphere:
        return std::make_unique<btSphereShape>(d.radius);
    case Kind::Capsule: {
        const float cylinder = d.height - 2 * d.radius;
        if (d.axis == 0) return std::make_unique<btCapsuleShapeX>(d.radius, cylinder);
        if (d.axis == 2) return std::make_unique<btCapsuleShapeZ>(d.radius, cylinder);
        return std::make_unique<btCapsuleShape>(d.radius, cylinder);
    }
    case Kind::Plane:
        return std::make_unique<btStaticPlaneShape>(toBt(d.normal), 0);
    }
    return nullptr;
}

float volumeOf(const ScaledShape& d) {
    constexpr float pi = std::numbers::pi_v<float>;
    switch (d.kind) {
    case Collider3D::Shape::Kind::Box:
        return 8 * d.half.x * d.half.y * d.half.z;
    case Collider3D::Shape::Kind::Sphere:
        return 4.0f / 3 * pi * d.radius * d.radius * d.radius;
    case Collider3D::Shape::Kind::Capsule:
        return pi * d.radius * d.radius * (d.height - 2 * d.radius) +
               4.0f / 3 * pi * d.radius * d.radius * d.radius;
    case Collider3D::Shape::Kind::Plane:
        return 0;
    }
    return 0;
}

/// Principal moments about the shape's own centre, in the object's axes.
Vec3 inertiaOf(const ScaledShape& d, float m) {
    switch (d.kind) {
    case Collider3D::Shape::Kind::Box: {
        const Vec3 e = d.half * 2.0f;
        return Vec3(e.y * e.y + e.z * e.z, e.x * e.x + e.z * e.z, e.x * e.x + e.y * e.y) * (m / 12);
    }
    case Collider3D::Shape::Kind::Sphere:
        return Vec3(0.4f * m * d.radius * d.radius);
    case Collider3D::Shape::Kind::Capsule: {
        // A cylinder and two hemispheres sharing the mass by volume.
        const float r = d.radius, h = d.height - 2 * r;
        const float vc = h * r * r, vs = 4.0f / 3 * r * r * r;
        const float mc = m * vc / (vc + vs), ms = m - mc;
        const float along = mc * r * r / 2 + ms * 0.4f * r * r;
        const float across = mc * (h * h / 12 + r * r / 4) + ms * (0.4f * r * r + h * h / 4 + 3 * h * r / 8);
        Vec3 i(across);
        i[d.axis] = along;
        return i;
    }
    case Collider3D::Shape::Kind::Plane:
        return Vec3(0);
    }
    return Vec3(0);
}

/// The diagonal of a shape's inertia tensor in the body's axes, its principal axes turned by `basis`. The
/// products of inertia are dropped, as for the offsets between shapes.
Vec3 diagonalIn(const btMatrix3x3& basis, const Vec3& principal) {
    Vec3 out(0);
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) {
            const float r = basis[i][k];
            out[i] += r * r * principal[k];
        }
    return out;
}

void callEach(GameObject& o, auto&& fn) {
    // Callbacks may add components: the ones added now join at the next step.
    const std::size_t n = o.components().size();
    for (std::size_t i = 0; i < n; ++i)
        fn(*o.components()[i]);
}

enum class Phase { Enter, Stay, Exit };

/// Delivers one side of a pair, about `other`: to `self`'s collider's object and, for a collider on an
/// object below its body, to the body's object too. Destroyed objects hear nothing.
void deliverSide(const CollisionEntry& self, const CollisionEntry& other, const PairState& p, bool selfIsA,
                 Phase phase) {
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
    Collision col;
    col.other = other.object;
    col.otherCollider = other.collider;
    col.otherBody = other.body;
    col.relativeVelocity = selfIsA ? p.relativeVelocityForA : -p.relativeVelocityForA;
    col.contacts = p.pointsForA;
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

void deliverPair(const PairState& p, Phase phase) {
    deliverSide(p.a, p.b, p, true, phase);
    deliverSide(p.b, p.a, p, false, phase);
}

bool involves(const CollisionEntry& e, const GameObject& o) {
    return e.object == &o || e.bodyObject == &o;
}

btTransform jointFrame(const CharacterJoint3D& j, const Vec3& sc) {
    Vec3 x = glm::length(j.axis()) > 0 ? glm::normalize(j.axis()) : Vec3(1, 0, 0);
    Vec3 y = j.swingAxis() - x * glm::dot(j.swingAxis(), x);
    if (glm::length(y) < 1e-4f) y = std::abs(x.y) < 0.9f ? Vec3(0, 1, 0) - x * x.y : Vec3(0, 0, 1) - x * x.z;
    y = glm::normalize(y);
    const Vec3 z = glm::cross(x, y);
    const btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    return btTransform(basis, toBt(j.anchor() * sc));
}

float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180;
}

/// Bullet's contact callbacks are process-wide and every world of ours wants the same ones. They are set
/// once, before the first world steps: worlds are built on several threads at once (matches played side
/// by side), and each setting them again would race with the others' reads.
void installContactCallbacks() {
    static std::once_flag once;
    std::call_once(once, [] {
        gCalculateCombinedFrictionCallback = averageFriction;
        gCalculateCombinedRestitutionCallback = combinedRestitution;
        gContactAddedCallback = combinePerCollider;
    });
}

} // namespace

// ---- Impl ----

struct PhysicsWorld3D::ImplOps {
    PhysicsWorld3D& w;
    Impl& im;

    int group(int layer) const { return static_cast<int>(1u << layer); }
    int mask(int layer) const { return static_cast<int>(im.layerMasks[static_cast<std::size_t>(layer)]); }

    ObjectRecord* recordOf(const GameObject& o) const {
        auto it = im.byObject.find(&o);
        return it == im.byObject.end() ? nullptr : it->second;
    }

    Rigidbody3D* liveBody(const GameObject& o) const {
        for (const auto& c : o.components())
            if (auto* b = dynamic_cast<Rigidbody3D*>(c.get()); b && b->world_ == &w) return b;
        return nullptr;
    }
    std::vector<Collider3D*> liveColliders(const GameObject& o) const {
        std::vector<Collider3D*> out;
        for (const auto& c : o.components())
            if (auto* col = dynamic_cast<Collider3D*>(c.get()); col && col->world_ == &w) out.push_back(col);
        return out;
    }

    /// Every side a record stands for: its body's own colliders, its child colliders, its triggers and
    /// statics.
    static std::vector<CollisionEntry> entriesOf(const ObjectRecord& r) {
        std::vector<CollisionEntry> out;
        if (r.rigid) out.push_back(r.bodyEntry);
        for (const auto& e : r.childEntries)
            out.push_back(*e);
        for (const auto& s : r.standalone)
            out.push_back(s->entry);
        return out;
    }

    static std::vector<Collider3D*> membersOf(const ObjectRecord& r) {
        std::vector<Collider3D*> out = r.childColliders;
        for (const auto& s : r.standalone)
            out.push_back(s->collider);
        return out;
    }

    void endPairsOf(std::uint64_t key) {
        for (auto it = im.pairs.begin(); it != im.pairs.end();) {
            if (std::get<0>(it->first) == key || std::get<1>(it->first) == key) {
                im.pendingExits.push_back(std::move(it->second));
                it = im.pairs.erase(it);
            } else {
                ++it;
            }
        }
    }

    /// A side that is still there keeps its pairs, with its entry refreshed so exits name live colliders.
    void refreshPairsOf(const CollisionEntry& e) {
        for (auto& [key, p] : im.pairs) {
            if (p.a.key == e.key) p.a = e;
            if (p.b.key == e.key) p.b = e;
        }
    }

    // ---- who owns a collider ----

    /// A collider with its object (the body's own, or one below it).
    struct Member {
        Collider3D* collider;
        GameObject* object;
    };

    /// The nearest of o and its ancestors with a live body: the body a collider on o belongs to.
    GameObject* bodyObjectAbove(GameObject& o) const {
        for (Transform* t = &o.transform(); t; t = t->parent())
            if (liveBody(t->gameObject())) return &t->gameObject();
        return nullptr;
    }

    /// The live colliders below o that belong to o's body: down to (not into) objects with bodies of their
    /// own, depth first in child order.
    void collectBelow(const GameObject& o, std::vector<Member>& out) const {
        for (Transform* child : o.transform().children()) {
            GameObject& g = child->gameObject();
            if (liveBody(g)) continue;
            for (Collider3D* c : liveColliders(g))
                out.push_back({c, &g});
            collectBelow(g, out);
        }
    }

    /// The colliders o's record holds: a body's own and child ones; the object's own if static; none when
    /// they belong to a body above it.
    std::vector<Member> membersFor(GameObject& o) const {
        std::vector<Member> out;
        const bool body = liveBody(o) != nullptr;
        if (!body && bodyObjectAbove(o)) return out;
        for (Collider3D* c : liveColliders(o))
            out.push_back({c, &o});
        if (body) collectBelow(o, out);
        return out;
    }

    GameObject* recordedOwner(const Collider3D& c) const {
        auto it = im.colliderOwners.find(&c);
        return it == im.colliderOwners.end() ? nullptr : it->second;
    }

    /// Rebuilds each object once, in the order given.
    void rebuildAll(const std::vector<GameObject*>& objects) {
        std::vector<GameObject*> done;
        for (GameObject* o : objects) {
            if (!o || std::find(done.begin(), done.end(), o) != done.end()) continue;
            done.push_back(o);
            rebuild(*o);
        }
    }

    /// A collider came, went or changed: the record that held it and the one that holds it now.
    void colliderMoved(Collider3D& c) {
        GameObject* now = nullptr;
        if (c.world_) {
            GameObject* body = bodyObjectAbove(c.gameObject());
            now = body ? body : &c.gameObject();
        }
        rebuildAll({recordedOwner(c), now});
    }

    /// A body came or went on o: o, and every record that held or now holds a collider at or below o.
    void bodyMoved(GameObject& o) {
        std::vector<Member> affected;
        for (Collider3D* c : liveColliders(o))
            affected.push_back({c, &o});
        collectBelow(o, affected);
        std::vector<GameObject*> objects{&o};
        for (const Member& m : affected)
            objects.push_back(recordedOwner(*m.collider));
        for (const Member& m : affected) {
            GameObject* body = bodyObjectAbove(*m.object);
            objects.push_back(body ? body : m.object);
        }
        rebuildAll(objects);
    }

    // ---- bodies ----

    void applySettings(ObjectRecord& r) {
        Rigidbody3D& b = *r.body;
        btRigidBody& rb = *r.rigid;
        rb.setDamping(bulletDamping(b.linearDamping_), bulletDamping(b.angularDamping_));
        rb.setLinearFactor(toBt(b.linearFactor_));
        rb.setAngularFactor(toBt(b.angularFactor_));
        rb.setSleepingThresholds(w.settings_.sleepLinearSpeed, w.settings_.sleepAngularSpeed);
        int flags = rb.getFlags();
        flags = b.useGravity_ ? (flags & ~BT_DISABLE_WORLD_GRAVITY) : (flags | BT_DISABLE_WORLD_GRAVITY);
        rb.setFlags(flags);
        rb.setGravity(b.useGravity_ && !b.kinematic_ ? toBt(w.settings_.gravity) : btVector3(0, 0, 0));
        if (b.kinematic_ || b.neverSleep_) {
            rb.forceActivationState(DISABLE_DEACTIVATION);
        } else if (rb.getActivationState() == DISABLE_DEACTIVATION) {
            rb.forceActivationState(ACTIVE_TAG);
            rb.setDeactivationTime(0);
        }
    }

    void addBodyToWorld(ObjectRecord& r) {
        im.world.addRigidBody(r.rigid.get(), group(r.layer), mask(r.layer));
        applySettings(r);
    }

    /// A collider placed in the body's object frame (world units, unscaled).
    struct Placed {
        Member member;
        ScaledShape shape;
        btTransform local;
    };

    void buildBody(ObjectRecord& r, const std::vector<Member>& members) {
        Rigidbody3D& b = *r.body;
        GameObject& o = *r.object;
        const Vec3 sc = absScale(o);
        r.builtScale = sc;
        const bool created = !r.rigid;
        // Keep the object where the simulation has it; a pending Transform move is picked up at the step.
        const btTransform objectPose =
            created ? transformPose(o) : r.rigid->getWorldTransform() * translation(-r.com);
        // Child colliders sit where their Transforms put them relative to the body's object now.
        const btTransform fromWorld = transformPose(o).inverse();

        std::vector<Placed> solid, triggers;
        for (const Member& m : members) {
            Collider3D& c = *m.collider;
            if (c.shape().kind == Collider3D::Shape::Kind::Plane) {
                log::warning("physics: \"" + m.object->name +
                             "\" has a plane collider on a rigid body; planes are static only");
                continue;
            }
            Placed p{m, {}, {}};
            if (m.object == &o) {
                p.shape = scaled(c, sc);
                p.local = translation(p.shape.center);
            } else {
                p.shape = scaled(c, absScale(*m.object));
                p.local = fromWorld * transformPose(*m.object) * translation(p.shape.center);
            }
            (c.isTrigger() ? triggers : solid).push_back(p);
        }

        // Centre of mass and inertia: the mass shared by volume, moments shifted to the centre of mass.
        float volume = 0;
        Vec3 weighted(0);
        for (const Placed& p : solid) {
            const float v = volumeOf(p.shape);
            volume += v;
            weighted += toVec(p.local.getOrigin()) * v;
        }
        Vec3 com = b.comOverride_ ? b.com_ * sc : (volume > 0 ? weighted / volume : Vec3(0));
        const float mass = std::max(b.mass_, 1e-4f);
        Vec3 inertia(0);
        for (const Placed& p : solid) {
            const float m = mass * volumeOf(p.shape) / volume;
            const Vec3 d = toVec(p.local.getOrigin()) - com;
            const Vec3 own = p.member.object == &o ? inertiaOf(p.shape, m)
                                                   : diagonalIn(p.local.getBasis(), inertiaOf(p.shape, m));
            inertia += own + m * (Vec3(glm::dot(d, d)) - d * d);
        }
        if (solid.empty()) inertia = Vec3(0.1f * mass); // a 0.5 m ball's worth, so a bare body still turns
        const auto fromCom = [&](const btTransform& local) {
            return btTransform(local.getBasis(), local.getOrigin() - toBt(com));
        };

        auto compound = std::make_unique<btCompoundShape>();
        std::vector<std::unique_ptr<btCollisionShape>> children;
        for (const Placed& p : solid) {
            children.push_back(makeShape(p.shape));
            compound->addChildShape(fromCom(p.local), children.back().get());
        }

        if (created) {
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), toBt(inertia));
            r.rigid = std::make_unique<btRigidBody>(info);
            r.rigid->setUserPointer(&r.bodyEntry);
        } else {
            im.world.removeRigidBody(r.rigid.get());
            r.rigid->setCollisionShape(compound.get());
        }
        r.compound = std::move(compound);
        r.childShapes = std::move(children);

        btRigidBody& rb = *r.rigid;
        int flags = rb.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        flags = b.kinematic_ ? (flags | btCollisionObject::CF_KINEMATIC_OBJECT)
                             : (flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.setCollisionFlags(flags);
        if (b.kinematic_)
            rb.setMassProps(0, btVector3(0, 0, 0));
        else
            rb.setMassProps(mass, toBt(inertia));
        r.com = com;
        const btTransform bodyPose = objectPose * translation(com);
        rb.setCenterOfMassTransform(bodyPose);
        rb.updateInertiaTensor();
        if (created) {
            rb.setLinearVelocity(b.kinematic_ ? btVector3(0, 0, 0) : toBt(b.velocity_ * b.linearFactor_));
            rb.setAngularVelocity(b.kinematic_ ? btVector3(0, 0, 0)
                                               : toBt(b.angularVelocity_ * b.angularFactor_));
            r.lastFinite = finite(bodyPose.getOrigin()) ? bodyPose : btTransform::getIdentity();
            b.previousPosition_ = b.currentPosition_ = o.transform().position();
            b.previousRotation_ = b.currentRotation_ = o.transform().rotation();
            r.writtenPosition = o.transform().position();
            r.writtenRotation = o.transform().rotation();
        }

        Collider3D* firstOwn = nullptr;
        for (const Placed& p : solid)
            if (p.member.object == &o) {
                firstOwn = p.member.collider;
                break;
            }
        r.bodyEntry = CollisionEntry{b.id_, &o, nullptr, firstOwn, &b, false, &r};
        r.childColliders.clear();
        r.childParts.clear();
        r.childEntries.clear();
        for (const Placed& p : solid) {
            r.childColliders.push_back(p.member.collider);
            if (p.member.object == &o) {
                r.childParts.push_back(&r.bodyEntry);
                continue;
            }
            r.childEntries.push_back(std::make_unique<CollisionEntry>(
                CollisionEntry{p.member.collider->id_, p.member.object, &o, p.member.collider, &b, false}));
            r.childParts.push_back(r.childEntries.back().get());
        }
        addBodyToWorld(r);
        // What held it up may be gone: a sleeping body would hang in the air.
        if (!created && !b.kinematic_) rb.activate(true);

        for (const Placed& p : triggers) {
            Collider3D* c = p.member.collider;
            auto sa = std::make_unique<StandaloneCollider>();
            sa->collider = c;
            sa->shape = makeShape(p.shape);
            sa->local = fromCom(p.local);
            sa->object = std::make_unique<btCollisionObject>();
            sa->object->setCollisionShape(sa->shape.get());
            sa->object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
            sa->object->forceActivationState(DISABLE_DEACTIVATION);
            sa->object->setWorldTransform(rb.getWorldTransform() * sa->local);
            GameObject* bodyObject = p.member.object == &o ? nullptr : &o;
            sa->entry = CollisionEntry{c->id_, p.member.object, bodyObject, c, &b, true};
            sa->object->setUserPointer(&sa->entry);
            im.world.addCollisionObject(sa->object.get(), group(r.layer), mask(r.layer));
            r.standalone.push_back(std::move(sa));
        }
    }

    void buildStatics(ObjectRecord& r, const std::vector<Member>& members) {
        GameObject& o = *r.object;
        const Vec3 sc = absScale(o);
        r.builtScale = sc;
        const btTransform pose = transformPose(o);
        r.writtenPosition = o.transform().position();
        r.writtenRotation = o.transform().rotation();
        for (const Member& m : members) {
            Collider3D* c = m.collider;
            const ScaledShape s = scaled(*c, sc);
            auto sa = std::make_unique<StandaloneCollider>();
            sa->collider = c;
            sa->shape = makeShape(s);
            sa->local = translation(s.center);
            sa->object = std::make_unique<btCollisionObject>();
            sa->object->setCollisionShape(sa->shape.get());
            int flags = btCollisionObject::CF_STATIC_OBJECT;
            if (c->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            sa->object->setCollisionFlags(flags);
            sa->object->setWorldTransform(pose * sa->local);
            applyMaterial(*sa->object, c->material);
            sa->entry = CollisionEntry{c->id_, &o, nullptr, c, nullptr, c->isTrigger()};
            sa->object->setUserPointer(&sa->entry);
            im.world.addCollisionObject(sa->object.get(), group(r.layer), mask(r.layer));
            // Static pairs are never tested: that is what keeps a static trigger blind to a sleeping body.
            sa->object->setActivationState(ISLAND_SLEEPING);
            r.standalone.push_back(std::move(sa));
        }
    }

    void removeStandalones(ObjectRecord& r) {
        for (auto& s : r.standalone)
            im.world.removeCollisionObject(s->object.get());
        r.standalone.clear();
    }

    void destroyBody(ObjectRecord& r) {
        if (!r.rigid) return;
        for (auto& j : im.joints)
            if (j->self == &r || j->connected == &r) unbuildJoint(*j);
        im.world.removeRigidBody(r.rigid.get());
        r.rigid.reset();
        r.compound.reset();
        r.childShapes.clear();
        r.childColliders.clear();
        r.childParts.clear();
        r.childEntries.clear();
        if (r.body) {
            r.body->record_ = nullptr;
            r.body->velocity_ = Vec3(0); // a body that comes back starts at rest
            r.body->angularVelocity_ = Vec3(0);
        }
        r.body = nullptr;
    }

    void forgetOwners(const ObjectRecord& r) {
        for (Collider3D* c : membersOf(r)) {
            auto it = im.colliderOwners.find(c);
            if (it != im.colliderOwners.end() && it->second == r.object) im.colliderOwners.erase(it);
        }
    }

    /// Builds o's record afresh from what is live now: a body with its colliders and those below it, or
    /// o's static colliders, or nothing.
    void rebuild(GameObject& o) {
        ObjectRecord* r = recordOf(o);
        Rigidbody3D* body = liveBody(o);
        const std::vector<Member> members = membersFor(o);
        if (!r) {
            if (!body && members.empty()) return;
            auto rec = std::make_unique<ObjectRecord>();
            rec->object = &o;
            rec->layer = std::clamp(o.layer, 0, kLayerCount - 1);
            r = rec.get();
            im.byObject[&o] = r;
            im.records.push_back(std::move(rec));
        }
        const std::vector<CollisionEntry> before = entriesOf(*r);
        forgetOwners(*r);
        if (r->body && r->body != body) destroyBody(*r);
        removeStandalones(*r);
        if (body) {
            r->body = body;
            body->record_ = r;
            buildBody(*r, members);
        } else {
            buildStatics(*r, members);
        }
        for (Collider3D* c : membersOf(*r))
            im.colliderOwners[c] = &o;
        const std::vector<CollisionEntry> after = entriesOf(*r);
        for (const CollisionEntry& e : before) {
            auto same =
                std::find_if(after.begin(), after.end(), [&](const auto& a) { return a.sameSideAs(e); });
            if (same == after.end())
                endPairsOf(e.key);
            else
                refreshPairsOf(*same);
        }

        if (!r->rigid && r->standalone.empty()) {
            im.byObject.erase(&o);
            std::erase_if(im.records, [&](const auto& p) { return p.get() == r; });
        } else {
            refreshJoints(o);
        }
    }
    void refilter(ObjectRecord& r) {
        if (r.rigid) {
            im.world.removeRigidBody(r.rigid.get());
            addBodyToWorld(r);
        }
        for (auto& s : r.standalone) {
            im.world.removeCollisionObject(s->object.get());
            im.world.addCollisionObject(s->object.get(), group(r.layer), mask(r.layer));
            if (!r.rigid) s->object->setActivationState(ISLAND_SLEEPING);
        }
    }

    void teleport(ObjectRecord& r, const btTransform& bodyPose) {
        btRigidBody& rb = *r.rigid;
        rb.setCenterOfMassTransform(bodyPose);
        rb.activate(true);
        for (auto& s : r.standalone)
            s->object->setWorldTransform(bodyPose * s->local);
        im.world.updateSingleAabb(&rb);
    }

    void resetFault(ObjectRecord& r) {
        Rigidbody3D& b = *r.body;
        btRigidBody& rb = *r.rigid;
        rb.setCenterOfMassTransform(r.lastFinite);
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        rb.clearForces();
        ++w.faultCount_;
        if (!b.faultLogged_) {
            b.faultLogged_ = true;
            log::warning("physics: \"" + r.object->name +
                         "\" had a non-finite position or velocity; reset to rest at its last finite pose");
        }
    }

    // ---- joints ----

    static bool jointTouches(const JointRecord& j, const GameObject& o) {
        const CharacterJoint3D& cj = *j.joint;
        return &cj.gameObject() == &o || (cj.connectedBody_ && &cj.connectedBody_->gameObject() == &o);
    }

    void unbuildJoint(JointRecord& j) {
        if (!j.constraint) return;
        im.world.removeConstraint(j.constraint.get());
        j.constraint.reset();
        j.self = nullptr;
        j.connected = nullptr;
    }

    void framesFor(JointRecord& j, btTransform& inConnected, btTransform& inSelf) {
        const CharacterJoint3D& cj = *j.joint;
        const btTransform frame = jointFrame(cj, absScale(cj.gameObject()));
        inSelf = translation(-j.self->com) * frame;
        inConnected = j.connected ? translation(-j.connected->com) * j.connectedFrame : j.connectedFrame;
    }

    void tryBuildJoint(JointRecord& j) {
        CharacterJoint3D& cj = *j.joint;
        if (j.constraint || j.connectedGone || !cj.world_) return;
        ObjectRecord* self = recordOf(cj.gameObject());
        if (!self || !self->rigid) return;
        ObjectRecord* conn = nullptr;
        if (cj.connectedBody_) {
            if (!cj.connectedBody_->isLive()) return;
            conn = recordOf(cj.connectedBody_->gameObject());
            if (!conn || !conn->rigid || conn == self) return;
        }
        j.self = self;
        j.connected = conn;
        if (!j.connectedFrameKnown) {
            // The joint rests at zero where both bodies are now.
            const btTransform selfObject = self->rigid->getWorldTransform() * translation(-self->com);
            const btTransform connObject = conn ? conn->rigid->getWorldTransform() * translation(-conn->com)
                                                : btTransform::getIdentity();
            j.connectedFrame = connObject.inverse() * selfObject * jointFrame(cj, absScale(cj.gameObject()));
            j.connectedFrameKnown = true;
        }
        btTransform inConn, inSelf;
        framesFor(j, inConn, inSelf);
        // This body is Bullet's B, the connected one (or the world) A.
        if (conn)
            j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*conn->rigid, *self->rigid,
                                                                            inConn, inSelf, RO_XYZ);
        else
            j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*self->rigid, inSelf, RO_XYZ);
        j.constraint->setFrames(inConn, inSelf);
        for (int i = 0; i < 3; ++i)
            j.constraint->setLimit(i, 0, 0);
        applyLimits(j);
        im.world.addConstraint(j.constraint.get(), !cj.enableCollision_);
    }

    void applyLimits(JointRecord& j) {
        if (!j.constraint) return;
        const CharacterJoint3D& cj = *j.joint;
        btGeneric6DofSpring2Constraint& c = *j.constraint;
        const float lo = std::min(cj.lowTwist_.limit, cj.highTwist_.limit);
        const float hi = std::max(cj.lowTwist_.limit, cj.highTwist_.limit);
        // Bullet's angles turn the other way from ours (this part relative to its parent, right-handed).
        c.setLimit(3, radians(-hi), radians(-lo));
        const float s1 = std::clamp(cj.swing1_.limit, 0.0f, 89.0f);
        const float s2 = std::clamp(cj.swing2_.limit, 0.0f, 180.0f);
        c.setLimit(4, radians(-s1), radians(s1));
        c.setLimit(5, radians(-s2), radians(s2));
        c.setBounce(3, std::max(cj.lowTwist_.bounciness, cj.highTwist_.bounciness));
        c.setBounce(4, cj.swing1_.bounciness);
        c.setBounce(5, cj.swing2_.bounciness);
        setJointErp(j);
        if (j.self) j.self->rigid->activate(true);
        if (j.connected) j.connected->rigid->activate(true);
    }

    void setJointErp(JointRecord& j) {
        const CharacterJoint3D& cj = *j.joint;
        j.constraint->setParam(BT_CONSTRAINT_STOP_ERP, cj.twistLimitErp_, 3);
        j.constraint->setParam(BT_CONSTRAINT_STOP_ERP, cj.swingLimitErp_, 4);
        j.constraint->setParam(BT_CONSTRAINT_STOP_ERP, cj.swingLimitErp_, 5);
    }

    void refreshJoints(const GameObject& o) {
        for (auto& j : im.joints) {
            if (!jointTouches(*j, o)) continue;
            if (j->constraint) {
                btTransform inConn, inSelf;
                framesFor(*j, inConn, inSelf);
                j->constraint->setFrames(inConn, inSelf);
            } else {
                tryBuildJoint(*j);
            }
        }
    }

    JointRecord* jointRecordOf(const CharacterJoint3D& cj) {
        for (auto& j : im.joints)
            if (j->joint == &cj) return j.get();
        return nullptr;
    }

    // ---- the step ----

    /// Game code sets GameObject::layer directly; it is picked up here.
    void syncLayers() {
        for (auto& rp : im.records) {
            const int layer = std::clamp(rp->object->layer, 0, kLayerCount - 1);
            if (layer == rp->layer) continue;
            rp->layer = layer;
            refilter(*rp);
        }
    }

    /// Game code scales objects directly (a power-up's bigger ball, heads, goals); their shapes follow here.
    void syncScales() {
        std::vector<GameObject*> scaled;
        for (auto& rp : im.records)
            if (absScale(*rp->object) != rp->builtScale) scaled.push_back(rp->object);
        rebuildAll(scaled);
    }

    void beforeStep() {
        syncLayers();
        syncScales();
        for (auto& rp : im.records) {
            ObjectRecord& r = *rp;
            GameObject& o = *r.object;
            const Vec3 p = o.transform().position();
            const Quat q = o.transform().rotation();
            const bool moved = p != r.writtenPosition || q != r.writtenRotation;
            if (r.rigid) {
                Rigidbody3D& b = *r.body;
                btRigidBody& rb = *r.rigid;
                if (moved) {
                    const btTransform target = toBt(p, q) * translation(r.com);
                    if (b.kinematic_) {
                        r.kinematicTarget = target;
                        r.hasKinematicTarget = true;
                    } else {
                        teleport(r, target);
                        b.previousPosition_ = b.currentPosition_ = p;
                        b.previousRotation_ = b.currentRotation_ = q;
                    }
                    r.writtenPosition = p;
                    r.writtenRotation = q;
                }
                if (r.hasKinematicTarget) {
                    // Only the world transform: Bullet derives the kinematic velocity from the move.
                    rb.setWorldTransform(r.kinematicTarget);
                    r.hasKinematicTarget = false;
                }
                if (!finiteBody(rb)) resetFault(r);
                if (!r.childColliders.empty()) {
                    applyMaterial(rb, r.childColliders.front()->material);
                }
                if (!b.kinematic_) {
                    const bool pushed = b.pendingForce_ != Vec3(0) || b.pendingImpulse_ != Vec3(0) ||
                                        b.pendingTorque_ != Vec3(0) || b.pendingTorqueImpulse_ != Vec3(0) ||
                                        b.pendingSpinChange_ != Vec3(0);
                    if (pushed) {
                        rb.activate(true); // a sleeping body drops what it is given
                        rb.applyCentralForce(toBt(b.pendingForce_));
                        rb.applyCentralImpulse(toBt(b.pendingImpulse_));
                        rb.applyTorque(toBt(b.pendingTorque_));
                        rb.applyTorqueImpulse(toBt(b.pendingTorqueImpulse_));
                        rb.setAngularVelocity(rb.getAngularVelocity() +
                                              toBt(b.pendingSpinChange_) * rb.getAngularFactor());
                    }
                    // Bullet never clamps the spin itself.
                    const btVector3 spin = rb.getAngularVelocity();
                    const float len = spin.length();
                    if (len > b.maxAngularVelocity_ && len > 0)
                        rb.setAngularVelocity(spin * (b.maxAngularVelocity_ / len));
                }
                b.pendingForce_ = b.pendingImpulse_ = b.pendingTorque_ = b.pendingTorqueImpulse_ =
                    b.pendingSpinChange_ = Vec3(0);
                r.preStepVelocity = toVec(rb.getLinearVelocity());
                for (auto& s : r.standalone)
                    s->object->setWorldTransform(rb.getWorldTransform() * s->local);
            } else {
                if (moved) {
                    const btTransform pose = toBt(p, q);
                    for (auto& s : r.standalone) {
                        s->object->setWorldTransform(pose * s->local);
                        im.world.updateSingleAabb(s->object.get());
                    }
                    r.writtenPosition = p;
                    r.writtenRotation = q;
                }
                for (auto& s : r.standalone) {
                    applyMaterial(*s->object, s->collider->material);
                }
            }
        }
        for (auto& j : im.joints)
            if (j->constraint) setJointErp(*j);
    }

    void afterStep() {
        std::vector<std::pair<int, ObjectRecord*>> bodies;
        for (auto& rp : im.records) {
            ObjectRecord& r = *rp;
            if (!r.rigid) continue;
            if (!finiteBody(*r.rigid))
                resetFault(r);
            else
                r.lastFinite = r.rigid->getWorldTransform();
            int depth = 0;
            for (const Transform* t = r.object->transform().parent(); t; t = t->parent())
                ++depth;
            bodies.emplace_back(depth, &r);
        }
        // Parents first, so a body under another body is placed relative to its parent's new pose.
        std::stable_sort(bodies.begin(), bodies.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [depth, rp] : bodies) {
            ObjectRecord& r = *rp;
            Rigidbody3D& b = *r.body;
            const btTransform object = r.rigid->getWorldTransform() * translation(-r.com);
            const Vec3 p = toVec(object.getOrigin());
            const Quat q = glm::normalize(toQuat(object.getRotation()));
            b.previousPosition_ = b.currentPosition_;
            b.previousRotation_ = b.currentRotation_;
            b.currentPosition_ = p;
            b.currentRotation_ = q;
            r.object->transform().setPosition(p);
            r.object->transform().setRotation(q);
        }
        for (auto& [depth, rp] : bodies) {
            rp->writtenPosition = rp->object->transform().position();
            rp->writtenRotation = rp->object->transform().rotation();
        }
    }

    Vec3 velocityOf(const CollisionEntry& e) const {
        return e.body && e.body->record_ ? e.body->record_->preStepVelocity : Vec3(0);
    }

    void scanAndDeliver() {
        std::map<PairKey, PairState> current;
        const int n = im.dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            const btPersistentManifold* m = im.dispatcher.getManifoldByIndexInternal(i);
            if (!entryOf(m->getBody0()) || !entryOf(m->getBody1())) continue;
            // Each point names the child shape on either side: one manifold may hold several pairs.
            for (int k = 0; k < m->getNumContacts(); ++k) {
                const btManifoldPoint& pt = m->getContactPoint(k);
                if (pt.getDistance() > kTouchDistance) continue;
                const CollisionEntry* e0 = partOf(m->getBody0(), pt.m_index0);
                const CollisionEntry* e1 = partOf(m->getBody1(), pt.m_index1);
                if (e0->object == e1->object || (e0->trigger && e1->trigger) ||
                    (e0->body && e0->body == e1->body))
                    continue;
                const bool trigger = e0->trigger || e1->trigger;
                const bool swapped = e0->key > e1->key;
                const CollisionEntry& a = swapped ? *e1 : *e0;
                const CollisionEntry& b = swapped ? *e0 : *e1;
                auto [it, inserted] = current.try_emplace(PairKey{a.key, b.key, trigger});
                PairState& p = it->second;
                if (inserted) {
                    p.a = a;
                    p.b = b;
                    p.trigger = trigger;
                    p.relativeVelocityForA = velocityOf(b) - velocityOf(a);
                }
                if (trigger) continue;
                ContactPoint cp;
                cp.point = toVec((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
                // Bullet's normal points from body 1 towards body 0.
                cp.normal = toVec(swapped ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB);
                cp.separation = pt.getDistance();
                p.pointsForA.push_back(cp);
            }
        }

        std::vector<PairState> exits = std::move(im.pendingExits);
        im.pendingExits.clear();
        for (auto& [key, p] : im.pairs)
            if (!current.contains(key)) exits.push_back(p);
        std::vector<std::pair<PairState, Phase>> events;
        for (auto& [key, p] : current)
            events.emplace_back(p, im.pairs.contains(key) ? Phase::Stay : Phase::Enter);
        im.pairs = std::move(current);

        // Game code runs from here on and may change the world; what it changes is seen at the next step.
        for (const PairState& p : exits)
            deliverPair(p, Phase::Exit);
        for (const auto& [p, phase] : events)
            deliverPair(p, phase);
    }
};

PhysicsWorld3D::Impl::Impl() {
    layerMasks.fill(0xffffffffu);
}

PhysicsWorld3D::Impl::~Impl() {
    for (auto& j : joints)
        if (j->constraint) world.removeConstraint(j->constraint.get());
    for (auto& r : records) {
        if (r->rigid) world.removeRigidBody(r->rigid.get());
        for (auto& s : r->standalone)
            world.removeCollisionObject(s->object.get());
    }
}

// ---- PhysicsWorld3D ----

PhysicsWorld3D::PhysicsWorld3D() : PhysicsWorld3D(Settings{}) {}

PhysicsWorld3D::PhysicsWorld3D(const Settings& settings)
    : settings_(settings), impl_(std::make_unique<Impl>()) {
    installContactCallbacks();
    impl_->world.setGravity(toBt(settings_.gravity));
    btContactSolverInfo& info = impl_->world.getSolverInfo();
    info.m_numIterations = std::max(1, settings_.solverIterations);
    info.m_restitutionVelocityThreshold = settings_.bounceThreshold;
}

PhysicsWorld3D::~PhysicsWorld3D() {
    // Components that outlive the world (never in a Scene, which destroys objects first) must not call back.
    for (auto& r : impl_->records) {
        if (r->body) {
            r->body->record_ = nullptr;
            r->body->world_ = nullptr;
        }
        for (auto& s : r->standalone)
            s->collider->world_ = nullptr;
        for (Collider3D* c : r->childColliders)
            c->world_ = nullptr;
    }
    for (auto& j : impl_->joints) {
        j->joint->record_ = nullptr;
        j->joint->world_ = nullptr;
    }
}

void PhysicsWorld3D::setGravity(const Vec3& g) {
    settings_.gravity = g;
    impl_->world.setGravity(toBt(g));
    ImplOps ops{*this, *impl_};
    for (auto& r : impl_->records)
        if (r->rigid) ops.applySettings(*r);
}

void PhysicsWorld3D::setSolverIterations(int n) {
    settings_.solverIterations = std::max(1, n);
    impl_->world.getSolverInfo().m_numIterations = settings_.solverIterations;
}

bool PhysicsWorld3D::layersCollide(int a, int b) const {
    if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return false;
    return (impl_->layerMasks[static_cast<std::size_t>(a)] >> b) & 1u;
}

void PhysicsWorld3D::setLayerCollision(int a, int b, bool collide) {
    if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return;
    if (layersCollide(a, b) == collide) return;
    auto set = [&](int x, int y) {
        std::uint32_t& m = impl_->layerMasks[static_cast<std::size_t>(x)];
        m = collide ? (m | (1u << y)) : (m & ~(1u << y));
    };
    set(a, b);
    set(b, a);
    ImplOps ops{*this, *impl_};
    for (auto& r : impl_->records)
        if (r->layer == a || r->layer == b) ops.refilter(*r);
}

std::optional<RaycastHit> PhysicsWorld3D::raycast(const Vec3& origin, const Vec3& direction,
                                                  float maxDistance, std::uint32_t layerMask,
                                                  bool hitTriggers) {
    if (glm::length(direction) <= 0 || !(maxDistance > 0)) return std::nullopt;
    const Vec3 dir = glm::normalize(direction);
    const btVector3 from = toBt(origin), to = toBt(origin + dir * maxDistance);
    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        bool triggers = false;
        int part = -1; // the compound child of the closest hit so far
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
            const CollisionEntry* e = entryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return e && (triggers || !e->trigger);
        }
        // Called only for a hit closer than the ones before; Bullet puts a compound child's index in the
        // triangle index.
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
            part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
            return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
        }
    } cb(from, to);
    cb.triggers = hitTriggers;
    cb.m_collisionFilterGroup = -1;
    cb.m_collisionFilterMask = static_cast<int>(layerMask);
    ImplOps{*this, *impl_}.syncLayers();
    impl_->world.updateAabbs();
    impl_->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return std::nullopt;
    const CollisionEntry* e = partOf(cb.m_collisionObject, cb.part);
    RaycastHit hit;
    hit.object = e->object;
    hit.collider = e->collider;
    hit.body = e->body;
    hit.point = toVec(cb.m_hitPointWorld);
    hit.normal = glm::normalize(toVec(cb.m_hitNormalWorld));
    hit.distance = cb.m_closestHitFraction * maxDistance;
    return hit;
}

float PhysicsWorld3D::interpolationAlpha(const Time& time) {
    const double alpha = (time.time() - time.fixedTime()) / Time::kFixedDeltaTime;
    return static_cast<float>(std::clamp(alpha, 0.0, 1.0));
}

void PhysicsWorld3D::fixedStep(Scene&, double dt) {
    ImplOps ops{*this, *impl_};
    ops.beforeStep();
    const auto step = static_cast<btScalar>(dt);
    // One step of exactly dt: forces are cleared only at the end of stepSimulation, so substeps would
    // apply them twice.
    impl_->world.stepSimulation(step, 1, step);
    ++stepCount_;
    ops.afterStep();
    ops.scanAndDeliver();
}

void PhysicsWorld3D::objectDestroyed(GameObject& object) {
    ImplOps ops{*this, *impl_};
    // Its colliders left in onDisable; the pairs they were in end now, heard only by the other side.
    for (auto it = impl_->pairs.begin(); it != impl_->pairs.end();) {
        if (involves(it->second.a, object) || involves(it->second.b, object)) {
            impl_->pendingExits.push_back(std::move(it->second));
            it = impl_->pairs.erase(it);
        } else {
            ++it;
        }
    }
    std::vector<PairState> ending;
    std::erase_if(impl_->pendingExits, [&](PairState& p) {
        if (!involves(p.a, object) && !involves(p.b, object)) return false;
        ending.push_back(std::move(p));
        return true;
    });
    // Destroyed objects are skipped: the destroyed side hears nothing, a child collider's body that stays
    // hears its exit.
    for (const PairState& p : ending)
        deliverPair(p, Phase::Exit);
    if (ObjectRecord* r = ops.recordOf(object)) {
        ops.forgetOwners(*r);
        ops.destroyBody(*r);
        ops.removeStandalones(*r);
        impl_->byObject.erase(&object);
        std::erase_if(impl_->records, [&](const auto& p) { return p.get() == r; });
    }
    for (auto& j : impl_->joints) {
        CharacterJoint3D& cj = *j->joint;
        if (cj.connectedBody_ && &cj.connectedBody_->gameObject() == &object) {
            ops.unbuildJoint(*j);
            cj.connectedBody_ = nullptr;
            j->connectedGone = true; // not re-anchored to the world: a limb whose parent is gone hangs free
        }
    }
}

// ---- component hooks ----

PhysicsWorld3D* PhysicsWorld3D::of(const Component& c) {
    PhysicsWorld3D* w = c.scene().system<PhysicsWorld3D>();
    if (!w)
        log::error("physics: \"" + c.gameObject().name +
                   "\" has a physics component but its scene has no PhysicsWorld3D");
    return w;
}

void PhysicsWorld3D::colliderEnabled(Collider3D& c) {
    c.world_ = this;
    if (c.id_ == 0) c.id_ = impl_->nextId++;
    ImplOps{*this, *impl_}.colliderMoved(c);
}

void PhysicsWorld3D::colliderDisabled(Collider3D& c) {
    c.world_ = nullptr;
    ImplOps{*this, *impl_}.colliderMoved(c);
}

void PhysicsWorld3D::colliderChanged(Collider3D& c) {
    ImplOps{*this, *impl_}.colliderMoved(c);
}

void PhysicsWorld3D::bodyEnabled(Rigidbody3D& b) {
    b.world_ = this;
    if (b.id_ == 0) b.id_ = impl_->nextId++;
    ImplOps{*this, *impl_}.bodyMoved(b.gameObject());
}

void PhysicsWorld3D::bodyDisabled(Rigidbody3D& b) {
    b.world_ = nullptr;
    ImplOps{*this, *impl_}.bodyMoved(b.gameObject());
    b.record_ = nullptr;
}

void PhysicsWorld3D::bodyChanged(Rigidbody3D& b) {
    if (!b.record_) return;
    ImplOps ops{*this, *impl_};
    ops.applySettings(*b.record_);
}

void PhysicsWorld3D::bodyMassChanged(Rigidbody3D& b) {
    ImplOps{*this, *impl_}.rebuild(b.gameObject());
}

void PhysicsWorld3D::bodyKinematicChanged(Rigidbody3D& b) {
    ObjectRecord* r = b.record_;
    if (!r) return;
    ImplOps{*this, *impl_}.rebuild(b.gameObject());
    r->rigid->setLinearVelocity(btVector3(0, 0, 0));
    r->rigid->setAngularVelocity(btVector3(0, 0, 0));
    r->rigid->clearForces();
    r->hasKinematicTarget = false;
    r->rigid->activate(true);
}

void PhysicsWorld3D::bodyTeleported(Rigidbody3D& b) {
    ObjectRecord* r = b.record_;
    if (!r) return;
    const Vec3 p = b.transform().position();
    const Quat q = b.transform().rotation();
    const btTransform target = toBt(p, q) * translation(r->com);
    ImplOps{*this, *impl_}.teleport(*r, target);
    r->hasKinematicTarget = false;
    r->writtenPosition = p;
    r->writtenRotation = q;
    b.previousPosition_ = b.currentPosition_ = p;
    b.previousRotation_ = b.currentRotation_ = q;
}

void PhysicsWorld3D::bodyMoveTo(Rigidbody3D& b, const Vec3* position, const Quat* rotation) {
    ObjectRecord* r = b.record_;
    if (!r) return;
    btTransform object =
        (r->hasKinematicTarget ? r->kinematicTarget : r->rigid->getWorldTransform()) * translation(-r->com);
    if (position) object.setOrigin(toBt(*position));
    if (rotation) object.setRotation(toBt(*rotation));
    r->kinematicTarget = object * translation(r->com);
    r->hasKinematicTarget = true;
}

void PhysicsWorld3D::jointEnabled(CharacterJoint3D& j) {
    j.world_ = this;
    auto rec = std::make_unique<JointRecord>();
    rec->joint = &j;
    j.record_ = rec.get();
    impl_->joints.push_back(std::move(rec));
    ImplOps{*this, *impl_}.tryBuildJoint(*j.record_);
}

void PhysicsWorld3D::jointDisabled(CharacterJoint3D& j) {
    if (j.record_) ImplOps{*this, *impl_}.unbuildJoint(*j.record_);
    std::erase_if(impl_->joints, [&](const auto& p) { return p.get() == j.record_; });
    j.record_ = nullptr;
    j.world_ = nullptr;
}

void PhysicsWorld3D::jointStructureChanged(CharacterJoint3D& j) {
    if (!j.record_) return;
    ImplOps ops{*this, *impl_};
    ops.unbuildJoint(*j.record_);
    j.record_->connectedFrameKnown = false;
    j.record_->connectedGone = false;
    ops.tryBuildJoint(*j.record_);
}

void PhysicsWorld3D::jointLimitsChanged(CharacterJoint3D& j) {
    if (j.record_) ImplOps{*this, *impl_}.applyLimits(*j.record_);
}

} // namespace wb
