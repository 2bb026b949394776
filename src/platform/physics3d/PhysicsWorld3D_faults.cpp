// Fault handling: a body whose position or velocity stopped being finite goes back to rest at its last
// finite pose, counted and logged once.
#include "platform/physics3d/PhysicsWorld3D_ops.h"

namespace wb {

void PhysicsWorld3D::ImplOps::resetFault(ObjectRecord& r) {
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

} // namespace wb
