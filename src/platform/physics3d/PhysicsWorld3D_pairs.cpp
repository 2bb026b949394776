// The narrowphase's door: which of the broadphase's pairs Bullet's collision algorithms see each step, and
// which objects' bounds the step redoes.
#include "platform/physics3d/PhysicsWorld3D_internal.h"

namespace wb::detail {

namespace {

// Rounding in Bullet's transforms is far below this, m: a pair is left out only when a contact is out of
// reach by a wide margin.
constexpr btScalar kPlaneSlack = btScalar(0.05);

/// The lowest any point of the bounds reaches below the plane's surface (negative: above it).
btScalar depthBelow(const btStaticPlaneShape& plane, const btTransform& planePose, const btVector3& aabbMin,
                    const btVector3& aabbMax) {
    const btVector3 normal = planePose.getBasis() * plane.getPlaneNormal();
    const btScalar constant = plane.getPlaneConstant() + normal.dot(planePose.getOrigin());
    const btVector3 centre = (aabbMin + aabbMax) * btScalar(0.5);
    const btVector3 half = (aabbMax - aabbMin) * btScalar(0.5);
    const btScalar reach =
        std::abs(normal.x()) * half.x() + std::abs(normal.y()) * half.y() + std::abs(normal.z()) * half.z();
    return constant - (normal.dot(centre) - reach);
}

/// A body against a static plane whose step would find nothing and change nothing: its algorithm is
/// built, each of its shapes already holds its (empty) manifold, and the body's bounds, which hold every
/// point of its shapes, lie above the plane by more than the distance its manifolds take points at (a
/// point is added only nearer than the breaking threshold). Skipping it leaves every manifold where it is
/// in the dispatcher's list, so the solver sees the same contacts in the same order.
bool farAbovePlane(const btBroadphasePair& pair) {
    if (!pair.m_algorithm) return false;
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const btBroadphaseProxy* bodyProxy = pair.m_pProxy1;
    if (b->getCollisionShape()->getShapeType() == STATIC_PLANE_PROXYTYPE) {
        std::swap(a, b);
        bodyProxy = pair.m_pProxy0;
    }
    if (a->getCollisionShape()->getShapeType() != STATIC_PLANE_PROXYTYPE) return false;
    const btCollisionShape* shape = b->getCollisionShape();
    if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return false;
    const auto& plane = *static_cast<const btStaticPlaneShape*>(a->getCollisionShape());
    const btScalar depth =
        depthBelow(plane, a->getWorldTransform(), bodyProxy->m_aabbMin, bodyProxy->m_aabbMax);
    if (depth > -kPlaneSlack) return false;

    thread_local btManifoldArray manifolds;
    manifolds.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds);
    if (manifolds.size() != static_cast<const btCompoundShape*>(shape)->getNumChildShapes()) return false;
    for (int i = 0; i < manifolds.size(); ++i) {
        const btPersistentManifold& m = *manifolds[i];
        if (m.getNumContacts() > 0) return false;
        if (-depth < m.getContactBreakingThreshold() + kPlaneSlack) return false;
    }
    return true;
}

} // namespace

void StepWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* o = m_collisionObjects[i];
        // A kinematic body is marked static too (Bullet's for massless), but moves every step.
        if (!o->isStaticObject() || o->isKinematicObject()) updateSingleAabb(o);
    }
}

void narrowphase(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    if (farAbovePlane(pair)) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

} // namespace wb::detail
