// The solver's own joint rows and iterations against Bullet's: the same world, step by step, must give the
// same rows and the same velocity changes to the bit (our code is only there to be cheaper).
#include "platform/physics3d/PhysicsWorld3D_internal.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using wb::detail::RowSolver;

namespace {

bool sameFloats(const float* a, const float* b, int count) {
    return std::memcmp(a, b, sizeof(float) * static_cast<std::size_t>(count)) == 0;
}

/// A row's values, less the unused fourth lanes of its six vectors.
bool sameRow(const btSolverConstraint& a, const btSolverConstraint& b) {
    const btVector3* va = &a.m_relpos1CrossNormal;
    const btVector3* vb = &b.m_relpos1CrossNormal;
    for (int i = 0; i < 6; ++i)
        if (!sameFloats(va[i].m_floats, vb[i].m_floats, 3)) return false;
    const auto* ra = reinterpret_cast<const char*>(&a.m_appliedPushImpulse);
    const auto* rb = reinterpret_cast<const char*>(&b.m_appliedPushImpulse);
    return std::memcmp(ra, rb, sizeof(btSolverConstraint) - 6 * sizeof(btVector3)) == 0;
}

using Rows = std::vector<btSolverConstraint>;
using Bodies = std::vector<btSolverBody>;

/// A copy of one of Bullet's arrays (whose own copy warns of a default element it never reads).
template <typename T> std::vector<T> copyOf(const btAlignedObjectArray<T>& a) {
    return a.size() ? std::vector<T>(&a[0], &a[0] + a.size()) : std::vector<T>();
}

template <typename T> void putBack(btAlignedObjectArray<T>& a, const std::vector<T>& saved) {
    for (std::size_t i = 0; i < saved.size(); ++i)
        a[static_cast<int>(i)] = saved[i];
}

bool sameRows(const Rows& a, const Rows& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!sameRow(a[i], b[i])) return false;
    return true;
}

bool sameBodies(const Bodies& a, const Bodies& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!sameFloats(a[i].m_deltaLinearVelocity.m_floats, b[i].m_deltaLinearVelocity.m_floats, 3) ||
            !sameFloats(a[i].m_deltaAngularVelocity.m_floats, b[i].m_deltaAngularVelocity.m_floats, 3))
            return false;
    return true;
}

/// Our solver, doing each joint set-up and each iteration twice, ours and Bullet's from the same state,
/// keeping ours and noting any difference.
class CheckedSolver : public RowSolver {
public:
    int conversions = 0, iterations = 0, rowsDiffer = 0, iterationsDiffer = 0;
    int contactRows = 0, frictionRows = 0;

protected:
    void convertJoints(btTypedConstraint** constraints, int numConstraints,
                       const btContactSolverInfo& info) override {
        btSequentialImpulseConstraintSolver::convertJoints(constraints, numConstraints, info);
        const Rows bullets = copyOf(m_tmpSolverNonContactConstraintPool);
        RowSolver::convertJoints(constraints, numConstraints, info);
        ++conversions;
        if (!sameRows(bullets, copyOf(m_tmpSolverNonContactConstraintPool))) ++rowsDiffer;
    }

    btScalar solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                  btPersistentManifold** manifolds, int numManifolds,
                                  btTypedConstraint** constraints, int numConstraints,
                                  const btContactSolverInfo& info, btIDebugDraw* debugDrawer) override {
        const Snapshot before = snapshot();
        const btScalar bullets = btSequentialImpulseConstraintSolver::solveSingleIteration(
            iteration, bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info,
            debugDrawer);
        const Snapshot afterBullets = snapshot();
        restore(before);
        const btScalar ours =
            RowSolver::solveSingleIteration(iteration, bodies, numBodies, manifolds, numManifolds,
                                            constraints, numConstraints, info, debugDrawer);
        const Snapshot afterOurs = snapshot();
        ++iterations;
        contactRows += m_tmpSolverContactConstraintPool.size();
        frictionRows += m_tmpSolverContactFrictionConstraintPool.size();
        if (std::memcmp(&bullets, &ours, sizeof ours) != 0 || !afterBullets.same(afterOurs))
            ++iterationsDiffer;
        return ours;
    }

private:
    struct Snapshot {
        Bodies bodies;
        Rows joints, contacts, friction;
        bool same(const Snapshot& o) const {
            return sameBodies(bodies, o.bodies) && sameRows(joints, o.joints) &&
                   sameRows(contacts, o.contacts) && sameRows(friction, o.friction);
        }
    };
    Snapshot snapshot() const {
        return {copyOf(m_tmpSolverBodyPool), copyOf(m_tmpSolverNonContactConstraintPool),
                copyOf(m_tmpSolverContactConstraintPool), copyOf(m_tmpSolverContactFrictionConstraintPool)};
    }
    void restore(const Snapshot& s) {
        putBack(m_tmpSolverBodyPool, s.bodies);
        putBack(m_tmpSolverNonContactConstraintPool, s.joints);
        putBack(m_tmpSolverContactConstraintPool, s.contacts);
        putBack(m_tmpSolverContactFrictionConstraintPool, s.friction);
    }
};

/// A floppy three-part limb on the ground: a torso held to the world by a loose joint, an upper leg
/// swinging into its limits under a motor, a lower leg with one axis locked; thrown sideways so that the
/// limits, the contacts and their friction all work.
struct Limb {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    CheckedSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btStaticPlaneShape plane{btVector3(0, 1, 0), 0};
    btBoxShape box{btVector3(0.2f, 0.3f, 0.1f)};
    btCapsuleShape capsule{0.08f, 0.4f};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btGeneric6DofSpring2Constraint>> joints;

    btRigidBody& add(btCollisionShape& shape, float mass, const btVector3& at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        info.m_friction = 0.8f;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
        return *bodies.back();
    }

    btGeneric6DofSpring2Constraint& join(btRigidBody& a, btRigidBody& b, const btVector3& inA,
                                         const btVector3& inB) {
        btTransform fa = btTransform::getIdentity(), fb = btTransform::getIdentity();
        fa.setOrigin(inA);
        fb.setOrigin(inB);
        joints.push_back(std::make_unique<btGeneric6DofSpring2Constraint>(a, b, fa, fb, RO_XYZ));
        for (int i = 0; i < 3; ++i)
            joints.back()->setLimit(i, 0, 0);
        world.addConstraint(joints.back().get(), true);
        return *joints.back();
    }

    /// Unthrown, the limb hangs still in the air with no gravity and no motor: every row starts at rest.
    explicit Limb(bool thrown = true) {
        if (!thrown) world.setGravity(btVector3(0, 0, 0));
        const float lift = thrown ? 0 : 1;
        world.getSolverInfo().m_numIterations = 9;
        add(plane, 0, btVector3(0, 0, 0));
        btRigidBody& torso = add(box, 10, btVector3(0, 1.2f + lift, 0));
        btRigidBody& upper = add(capsule, 3, btVector3(0, 0.6f + lift, 0));
        btRigidBody& lower = add(capsule, 2, btVector3(0, 0.1f + lift, 0));
        if (thrown) {
            torso.setLinearVelocity(btVector3(2, 1, 0.5f));
            torso.setAngularVelocity(btVector3(0, 3, 6));
        }

        btTransform inTorso = btTransform::getIdentity();
        inTorso.setOrigin(btVector3(0, 0.3f, 0));
        joints.push_back(std::make_unique<btGeneric6DofSpring2Constraint>(torso, inTorso, RO_XYZ));
        btGeneric6DofSpring2Constraint& held = *joints.back();
        for (int i = 0; i < 3; ++i)
            held.setLimit(i, -0.5f, 0.5f);
        held.setLimit(3, -0.3f, 0.3f);
        world.addConstraint(&held);

        btGeneric6DofSpring2Constraint& hip =
            join(torso, upper, btVector3(0, -0.3f, 0), btVector3(0, 0.3f, 0));
        hip.setLimit(3, -0.4f, 0.4f);
        hip.setLimit(4, -0.2f, 0.2f);
        hip.setLimit(5, -1.2f, 1.2f);
        hip.setBounce(5, 0.3f);
        hip.enableMotor(5, thrown);
        hip.setTargetVelocity(5, 8);
        hip.setMaxMotorForce(5, 40);
        hip.setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, 5);

        btGeneric6DofSpring2Constraint& knee =
            join(upper, lower, btVector3(0, -0.25f, 0), btVector3(0, 0.25f, 0));
        knee.setLimit(3, 0, 0);
        knee.setLimit(4, -0.1f, 0.1f);
        knee.setLimit(5, -1.5f, 0);
        knee.setBreakingImpulseThreshold(500);
    }

    ~Limb() {
        for (auto& j : joints)
            world.removeConstraint(j.get());
        for (auto& b : bodies)
            world.removeRigidBody(b.get());
    }
};

} // namespace

TEST(RowSolver, JointRowsAndIterationsMatchBulletsOwnToTheBit) {
    struct Case {
        const char* name;
        float residual; // 0: every iteration; above 0 the solve stops early on the largest row change
    };
    for (const Case c : {Case{"all iterations", 0}, Case{"early stop", 0.3f}}) {
        SCOPED_TRACE(c.name);
        Limb limb;
        limb.world.getSolverInfo().m_leastSquaresResidualThreshold = c.residual;
        for (int step = 0; step < 150; ++step)
            limb.world.stepSimulation(0.02f, 0);
        EXPECT_EQ(limb.solver.conversions, 150);
        EXPECT_EQ(limb.solver.rowsDiffer, 0);
        EXPECT_GT(limb.solver.iterations, 150);
        EXPECT_EQ(limb.solver.iterationsDiffer, 0);
        // The limb came down on the ground and slid: contacts and their friction were solved too.
        EXPECT_GT(limb.solver.contactRows, 0);
        EXPECT_GT(limb.solver.frictionRows, 0);
    }
}

TEST(RowSolver, AStillWorldStopsAfterItsFirstIterationAsBulletsWould) {
    // With no residual the solve stops only on an iteration in which no row changed at all.
    Limb limb(false);
    for (int step = 0; step < 20; ++step)
        limb.world.stepSimulation(0.02f, 0);
    EXPECT_EQ(limb.solver.rowsDiffer, 0);
    EXPECT_EQ(limb.solver.iterationsDiffer, 0);
    EXPECT_EQ(limb.solver.iterations, 20) << "one iteration a step";
}
