#pragma once
// Bullet side of platform/physics3d: the records the world keeps per object and per joint. Included only by
// the .cpp files of this folder (Bullet's include path is private to wb_platform).

#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/scene/Contact.h"

#include <array>
#include <btBulletDynamicsCommon.h>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace wb {

class GameObject;
class Collider3D;
class Rigidbody3D;
class CharacterJoint3D;

inline btVector3 toBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline Vec3 toVec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat toQuat(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform toBt(const Vec3& p, const Quat& q) {
    return btTransform(toBt(q), toBt(p));
}

namespace detail {

struct ObjectRecord;

/// Who a Bullet collision object, or one child shape of a body's compound, stands for: the user pointer of
/// every collision object we add, and one per child shape that sits on an object below its body's.
struct CollisionEntry {
    // The collider's id for a collider of its own or on a child object, the body's id for the colliders on
    // the body's own object (they touch as one, as they always have).
    std::uint64_t key = 0;
    GameObject* object = nullptr;     // the collider's object
    GameObject* bodyObject = nullptr; // the body's object when it is another one (a child collider's body)
    Collider3D* collider = nullptr;
    Rigidbody3D* body = nullptr;
    bool trigger = false;
    const ObjectRecord* record = nullptr; // a body's own entry: where its child shapes are looked up

    /// Same side of a pair; the collider pointer is left out (it follows the first solid collider).
    bool sameSideAs(const CollisionEntry& o) const {
        return key == o.key && object == o.object && bodyObject == o.bodyObject && body == o.body &&
               trigger == o.trigger;
    }
};

/// A collider that is a Bullet object of its own: static, or a trigger that follows its body.
struct StandaloneCollider {
    Collider3D* collider = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    CollisionEntry entry;
    btTransform local; // from the body's centre-of-mass frame (follower) or from the object's frame (static)
};

/// Everything the world holds for one scene object.
struct ObjectRecord {
    GameObject* object = nullptr;
    Rigidbody3D* body = nullptr; // live body on the object, if any
    std::unique_ptr<btRigidBody> rigid;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;
    // By compound child index (Bullet's btManifoldPoint::m_index0/1 and the ray's child index): the solid
    // collider and who it stands for (bodyEntry for the body's own object, an entry of childEntries else).
    std::vector<Collider3D*> childColliders;
    std::vector<const CollisionEntry*> childParts;
    std::vector<std::unique_ptr<CollisionEntry>> childEntries; // solid colliders on objects below the body
    CollisionEntry bodyEntry;
    std::vector<std::unique_ptr<StandaloneCollider>> standalone;

    int layer = 0;
    Vec3 com{0}; // centre of mass in the object's frame, scaled
    // The object's world pose as the world last wrote or saw it: a difference means game code moved it.
    Vec3 writtenPosition{0};
    Quat writtenRotation{1, 0, 0, 0};
    // The object's Transform::worldVersion when its pose was last found equal to the written one: while
    // the version stays, the pose does too, and the step need not work it out to compare.
    std::uint64_t seenVersion = ~std::uint64_t{0};
    Vec3 builtScale{1}; // the object's world scale its shapes were built at: a change rebuilds them
    std::uint64_t scaleSeenVersion = ~std::uint64_t{0}; // the version its scale was last found built at
    bool hasKinematicTarget = false;
    btTransform kinematicTarget = btTransform::getIdentity(); // body frame
    btTransform lastFinite = btTransform::getIdentity();      // body frame
    Vec3 preStepVelocity{0};
};

struct JointRecord {
    CharacterJoint3D* joint = nullptr;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    ObjectRecord* self = nullptr;                            // this body's record while built
    ObjectRecord* connected = nullptr;                       // the connected body's record while built
    btTransform connectedFrame = btTransform::getIdentity(); // in the connected object's frame (or world)
    bool connectedFrameKnown = false;
    bool connectedGone = false; // the connected body's object was destroyed: stays unbuilt
};

enum class Phase { Enter, Stay, Exit };

/// A touching pair, keys in increasing order; trigger pairs and contact pairs are separate kinds.
using PairKey = std::tuple<std::uint64_t, std::uint64_t, bool>;

struct PairState {
    CollisionEntry a, b;
    bool trigger = false;
    std::vector<ContactPoint> pointsForA; // normals from b towards a
    Vec3 relativeVelocityForA{0};         // b minus a, m/s, before the step
};

/// Bullet's narrowphase for one of the broadphase's pairs, less the pairs that cannot touch this step
/// (PhysicsWorld3D_pairs.cpp).
void narrowphase(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

/// Bullet's dynamics world, less the step's bounds of static objects (PhysicsWorld3D_pairs.cpp): theirs are
/// set where they are built or moved, so they settle in the broadphase's tree of objects that keep still
/// and are never paired with each other.
class StepWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override;
};

/// Bullet's sequential impulse solver with rows of our own where the machine has SSE2
/// (PhysicsWorld3D_rows.cpp): each solve's setup puts Bullet's back, so they go in again after it.
class RowSolver : public btSequentialImpulseConstraintSolver {
protected:
    btScalar solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies,
                                          btPersistentManifold** manifolds, int numManifolds,
                                          btTypedConstraint** constraints, int numConstraints,
                                          const btContactSolverInfo& info,
                                          btIDebugDraw* debugDrawer) override;
    btScalar solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                  btPersistentManifold** manifolds, int numManifolds,
                                  btTypedConstraint** constraints, int numConstraints,
                                  const btContactSolverInfo& info, btIDebugDraw* debugDrawer) override;
    void convertJoints(btTypedConstraint** constraints, int numConstraints,
                       const btContactSolverInfo& info) override;

private:
    /// One joint's rows: cleared, filled by the joint, then given their bodies' masses and velocities.
    void convertJointRows(btSolverConstraint* rows, btTypedConstraint& joint, int rowCount, int bodyA,
                          int bodyB, const btContactSolverInfo& info);
};

} // namespace detail

struct PhysicsWorld3D::Impl {
    Impl();
    ~Impl();

    /// Bullet's default pools hold 4096 contact manifolds and 4096 pair algorithms, 4.4 MB a world that
    /// was most of a match's heap; a match has at most some 110 manifolds and 240 algorithms alive. Past
    /// a pool Bullet takes from the heap, with the same results.
    static btDefaultCollisionConstructionInfo poolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 512;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
        return info;
    }

    btDefaultCollisionConfiguration config{poolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    detail::RowSolver solver;
    detail::StepWorld world{&dispatcher, &broadphase, &solver, &config};

    std::vector<std::unique_ptr<detail::ObjectRecord>> records; // in registration order: the step order
    std::unordered_map<const GameObject*, detail::ObjectRecord*> byObject; // lookup only, never iterated
    std::vector<std::unique_ptr<detail::JointRecord>> joints;
    // Which object's record holds each live collider: its body's object, or its own for a static one.
    std::unordered_map<const Collider3D*, GameObject*> colliderOwners; // lookup only, never iterated
    std::map<detail::PairKey, detail::PairState> pairs;
    std::vector<detail::PairState> pendingExits;
    // The contact scan's storage, kept from step to step: map nodes of pairs that ended (reused for new
    // ones) and the exits and events of the step being delivered (their contact lists keep their room).
    std::vector<std::map<detail::PairKey, detail::PairState>::node_type> spareNodes;
    std::vector<detail::PairState> exits;
    std::vector<std::pair<detail::PairState, detail::Phase>> events;
    std::array<std::uint32_t, kLayerCount> layerMasks{};
    std::array<std::uint32_t, kLayerCount> triggerMasks{};         // ANDed into a trigger's layer mask
    std::vector<std::pair<int, detail::ObjectRecord*>> writeOrder; // afterStep's, kept for its storage
    std::uint64_t nextId = 1;
    bool warnedNoColliderPlane = false;
};

} // namespace wb
