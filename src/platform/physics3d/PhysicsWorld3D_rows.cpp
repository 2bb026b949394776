// The solver's inner work, in SSE2 where the machine has it. Each impulse row of a joint, a friction
// direction or a contact is solved against the velocity changes so far: Bullet as packaged works these out
// one float at a time; here the row's products are taken side by side and summed across once (the sums
// round in another order than Bullet's, so the floats differ from its own in the last bits). The joints'
// rows are set up and the iterations run over the rows here too, with every sum in Bullet's order (the
// same floats as Bullet's own set-up and loop, checked in RowSolverTest), only cheaper: each product once,
// four dot products at a time, no call through a pointer per row.
#include "platform/physics3d/PhysicsWorld3D_ops.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace wb::detail {

#if defined(__SSE2__)

namespace {

inline __m128 load(const btVector3& v) {
    return _mm_loadu_ps(v.m_floats);
}

/// The impulse change a row asks for before its limits: right-hand side less the softness of what it has,
/// less what both bodies' velocity changes already do along it (one dot product of the row's four
/// vectors, summed across at the end).
inline btScalar unclampedDelta(const btSolverBody& a, const btSolverBody& b, const btSolverConstraint& c) {
    const __m128 xyz = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
    const __m128 alongA =
        _mm_add_ps(_mm_mul_ps(load(c.m_contactNormal1), load(a.m_deltaLinearVelocity)),
                   _mm_mul_ps(load(c.m_relpos1CrossNormal), load(a.m_deltaAngularVelocity)));
    const __m128 alongB =
        _mm_add_ps(_mm_mul_ps(load(c.m_contactNormal2), load(b.m_deltaLinearVelocity)),
                   _mm_mul_ps(load(c.m_relpos2CrossNormal), load(b.m_deltaAngularVelocity)));
    __m128 v = _mm_and_ps(_mm_add_ps(alongA, alongB), xyz);
    v = _mm_add_ps(v, _mm_movehl_ps(v, v));
    v = _mm_add_ss(v, _mm_shuffle_ps(v, v, 1));
    return c.m_rhs - btScalar(c.m_appliedImpulse) * c.m_cfm - _mm_cvtss_f32(v) * c.m_jacDiagABInv;
}

/// A body's velocity changes from an impulse along the row (nothing for the fixed body). The w lanes are
/// left as they were.
inline void applyImpulse(btSolverBody& body, const btVector3& normal, const btVector3& angular,
                         btScalar impulse) {
    if (!body.m_originalBody) return;
    const __m128 xyz = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
    const __m128 magnitude = _mm_set1_ps(impulse);
    const __m128 linear = _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(load(normal), load(body.m_invMass)), magnitude),
                                     load(body.m_linearFactor));
    const __m128 turn = _mm_mul_ps(load(angular), _mm_mul_ps(magnitude, load(body.m_angularFactor)));
    _mm_storeu_ps(body.m_deltaLinearVelocity.m_floats,
                  _mm_add_ps(load(body.m_deltaLinearVelocity), _mm_and_ps(linear, xyz)));
    _mm_storeu_ps(body.m_deltaAngularVelocity.m_floats,
                  _mm_add_ps(load(body.m_deltaAngularVelocity), _mm_and_ps(turn, xyz)));
}

/// A row held between its lower and upper limits (joints, friction: bounded) or only above its lower
/// one (a contact's normal, which only pushes).
template <bool kBounded>
[[gnu::always_inline]] inline btScalar solveRow(btSolverBody& a, btSolverBody& b,
                                                const btSolverConstraint& c) {
    btScalar delta = unclampedDelta(a, b, c);
    const btScalar sum = btScalar(c.m_appliedImpulse) + delta;
    if (sum < c.m_lowerLimit) {
        delta = c.m_lowerLimit - c.m_appliedImpulse;
        c.m_appliedImpulse = c.m_lowerLimit;
    } else if (kBounded && sum > c.m_upperLimit) {
        delta = c.m_upperLimit - c.m_appliedImpulse;
        c.m_appliedImpulse = c.m_upperLimit;
    } else {
        c.m_appliedImpulse = sum;
    }
    applyImpulse(a, c.m_contactNormal1, c.m_angularComponentA, delta);
    applyImpulse(b, c.m_contactNormal2, c.m_angularComponentB, delta);
    return delta * (1. / c.m_jacDiagABInv);
}

/// The largest squared change of any row in an iteration: the solve stops early once it is no more than
/// the world's residual.
inline void keepLargest(btScalar& largest, btScalar change) {
    largest = btMax(largest, change * change);
}

} // namespace

btScalar RowSolver::solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                         btPersistentManifold** manifolds, int numManifolds,
                                         btTypedConstraint** constraints, int numConstraints,
                                         const btContactSolverInfo& info, btIDebugDraw* debugDrawer) {
    // Only the plain order is ours; a shuffled or interleaved one is Bullet's.
    if (info.m_solverMode & (SOLVER_RANDMIZE_ORDER | SOLVER_INTERLEAVE_CONTACT_AND_FRICTION_CONSTRAINTS))
        return btSequentialImpulseConstraintSolver::solveSingleIteration(iteration, bodies, numBodies,
                                                                         manifolds, numManifolds, constraints,
                                                                         numConstraints, info, debugDrawer);
    btSolverBody* const body = m_tmpSolverBodyPool.size() ? &m_tmpSolverBodyPool[0] : nullptr;
    btScalar largest = 0;
    // The joints' rows, then contacts, then friction bounded by its contact's push, as Bullet orders them.
    for (int i = 0, n = m_tmpSolverNonContactConstraintPool.size(); i < n; ++i) {
        const btSolverConstraint& c = m_tmpSolverNonContactConstraintPool[m_orderNonContactConstraintPool[i]];
        if (iteration < c.m_overrideNumSolverIterations)
            keepLargest(largest, solveRow<true>(body[c.m_solverBodyIdA], body[c.m_solverBodyIdB], c));
    }
    if (iteration >= info.m_numIterations) return largest;
    // A six-dof spring solves through its rows alone; any other kind may have a step of its own.
    for (int i = 0; i < numConstraints; ++i) {
        btTypedConstraint& joint = *constraints[i];
        if (!joint.isEnabled() || joint.getConstraintType() == D6_SPRING_2_CONSTRAINT_TYPE) continue;
        btSolverBody& a = m_tmpSolverBodyPool[getOrInitSolverBody(joint.getRigidBodyA(), info.m_timeStep)];
        btSolverBody& b = m_tmpSolverBodyPool[getOrInitSolverBody(joint.getRigidBodyB(), info.m_timeStep)];
        joint.solveConstraintObsolete(a, b, info.m_timeStep);
    }
    for (int i = 0, n = m_tmpSolverContactConstraintPool.size(); i < n; ++i) {
        const btSolverConstraint& c = m_tmpSolverContactConstraintPool[m_orderTmpConstraintPool[i]];
        keepLargest(largest, solveRow<false>(body[c.m_solverBodyIdA], body[c.m_solverBodyIdB], c));
    }
    for (int i = 0, n = m_tmpSolverContactFrictionConstraintPool.size(); i < n; ++i) {
        btSolverConstraint& c = m_tmpSolverContactFrictionConstraintPool[m_orderFrictionConstraintPool[i]];
        const btScalar push = m_tmpSolverContactConstraintPool[c.m_frictionIndex].m_appliedImpulse;
        if (!(push > 0)) continue;
        c.m_lowerLimit = -(c.m_friction * push);
        c.m_upperLimit = c.m_friction * push;
        keepLargest(largest, solveRow<true>(body[c.m_solverBodyIdA], body[c.m_solverBodyIdB], c));
    }
    for (int i = 0, n = m_tmpSolverContactRollingFrictionConstraintPool.size(); i < n; ++i) {
        btSolverConstraint& c = m_tmpSolverContactRollingFrictionConstraintPool[i];
        const btScalar push = m_tmpSolverContactConstraintPool[c.m_frictionIndex].m_appliedImpulse;
        if (!(push > 0)) continue;
        const btScalar most = std::min(c.m_friction * push, c.m_friction);
        c.m_lowerLimit = -most;
        c.m_upperLimit = most;
        keepLargest(largest, solveRow<true>(body[c.m_solverBodyIdA], body[c.m_solverBodyIdB], c));
    }
    return largest;
}

namespace {

/// A body's part in a joint's rows: its inverse inertia by columns (so that the matrix times a vector is
/// summed lane by lane in the same order as row by row), and what its velocity is before the solve.
struct RowBody {
    __m128 inertia0, inertia1, inertia2;
    __m128 angularFactor, inverseMass, linear, angular;

    RowBody(const btRigidBody& rigid, const btSolverBody& solver) {
        const btMatrix3x3& m = rigid.getInvInertiaTensorWorld();
        __m128 r0 = load(m[0]), r1 = load(m[1]), r2 = load(m[2]), r3 = _mm_setzero_ps();
        _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
        inertia0 = r0;
        inertia1 = r1;
        inertia2 = r2;
        angularFactor = load(rigid.getAngularFactor());
        inverseMass = _mm_set1_ps(rigid.getInvMass());
        // The fixed body's external impulses are zero, added all the same (so a -0 comes out as Bullet's).
        const bool moves = solver.m_originalBody != nullptr;
        linear = _mm_add_ps(load(rigid.getLinearVelocity()),
                            moves ? load(solver.m_externalForceImpulse) : _mm_setzero_ps());
        angular = _mm_add_ps(load(rigid.getAngularVelocity()),
                             moves ? load(solver.m_externalTorqueImpulse) : _mm_setzero_ps());
    }

    __m128 inverseInertiaTimes(__m128 v) const {
        const __m128 x = _mm_shuffle_ps(v, v, 0x00), y = _mm_shuffle_ps(v, v, 0x55),
                     z = _mm_shuffle_ps(v, v, 0xAA);
        return _mm_add_ps(_mm_add_ps(_mm_mul_ps(inertia0, x), _mm_mul_ps(inertia1, y)),
                          _mm_mul_ps(inertia2, z));
    }
};

/// Four dot products of three lanes each, summed x, then y, then z as one float at a time would: lane k of
/// the result is a_k . b_k.
inline __m128 fourDots(__m128 a0, __m128 a1, __m128 a2, __m128 a3) {
    _MM_TRANSPOSE4_PS(a0, a1, a2, a3);
    return _mm_add_ps(_mm_add_ps(a0, a1), a2);
}

inline float lane(__m128 v, int k) {
    alignas(16) float f[4];
    _mm_store_ps(f, v);
    return f[k];
}

/// A row's inverse effective mass, angular impulse directions and target, from its Jacobian as the joint
/// wrote it and the two bodies' masses and velocities before the solve.
inline void finishRow(btSolverConstraint& row, const RowBody& a, const RowBody& b, btScalar damping) {
    const __m128 normal1 = load(row.m_contactNormal1), torque1 = load(row.m_relpos1CrossNormal);
    const __m128 normal2 = load(row.m_contactNormal2), torque2 = load(row.m_relpos2CrossNormal);
    const __m128 turnA = a.inverseInertiaTimes(torque1), turnB = b.inverseInertiaTimes(torque2);
    const __m128 xyz = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
    _mm_storeu_ps(row.m_angularComponentA.m_floats, _mm_and_ps(_mm_mul_ps(turnA, a.angularFactor), xyz));
    _mm_storeu_ps(row.m_angularComponentB.m_floats, _mm_and_ps(_mm_mul_ps(turnB, b.angularFactor), xyz));
    const __m128 mass =
        fourDots(_mm_mul_ps(_mm_mul_ps(normal1, a.inverseMass), normal1), _mm_mul_ps(turnA, torque1),
                 _mm_mul_ps(_mm_mul_ps(normal2, b.inverseMass), normal2), _mm_mul_ps(turnB, torque2));
    const __m128 speed = fourDots(_mm_mul_ps(normal1, a.linear), _mm_mul_ps(torque1, a.angular),
                                  _mm_mul_ps(normal2, b.linear), _mm_mul_ps(torque2, b.angular));
    btScalar sum = lane(mass, 0);
    sum += lane(mass, 1);
    sum += lane(mass, 2);
    sum += lane(mass, 3);
    row.m_jacDiagABInv = btFabs(sum) > SIMD_EPSILON ? btScalar(1) / sum : btScalar(0);
    const btScalar relativeSpeed = (lane(speed, 0) + lane(speed, 1)) + (lane(speed, 2) + lane(speed, 3));
    const btScalar velocityError = btScalar(0) - relativeSpeed * damping;
    const btScalar positional = row.m_rhs * row.m_jacDiagABInv;
    row.m_rhs = positional + velocityError * row.m_jacDiagABInv;
    row.m_appliedImpulse = 0;
}

/// All of a row's bytes zero, sixteen at a time (a string store's start-up costs more than the row).
inline void clearRow(btSolverConstraint& row) {
    static_assert(sizeof(btSolverConstraint) % 16 == 0, "a row is whole SSE registers");
    auto* const bytes = reinterpret_cast<char*>(&row);
#pragma GCC unroll 16
    for (std::size_t k = 0; k < sizeof(btSolverConstraint); k += 16)
        _mm_storeu_ps(reinterpret_cast<float*>(bytes + k), _mm_setzero_ps());
}

} // namespace

void RowSolver::convertJoints(btTypedConstraint** constraints, int numConstraints,
                              const btContactSolverInfo& info) {
    for (int i = 0; i < numConstraints; ++i) {
        constraints[i]->buildJacobian();
        constraints[i]->internalSetAppliedImpulse(0);
    }
    m_tmpConstraintSizesPool.resizeNoInitialize(numConstraints);
    int totalRows = 0;
    for (int i = 0; i < numConstraints; ++i) {
        btTypedConstraint::btConstraintInfo1& size = m_tmpConstraintSizesPool[i];
        if (btJointFeedback* feedback = constraints[i]->getJointFeedback()) {
            feedback->m_appliedForceBodyA.setZero();
            feedback->m_appliedTorqueBodyA.setZero();
            feedback->m_appliedForceBodyB.setZero();
            feedback->m_appliedTorqueBodyB.setZero();
        }
        size.m_numConstraintRows = 0;
        size.nub = 0;
        if (constraints[i]->isEnabled()) constraints[i]->getInfo1(&size);
        totalRows += size.m_numConstraintRows;
    }
    m_tmpSolverNonContactConstraintPool.resizeNoInitialize(totalRows);
    for (int i = 0, row = 0; i < numConstraints; ++i) {
        const int rows = m_tmpConstraintSizesPool[i].m_numConstraintRows;
        if (rows == 0) continue;
        btTypedConstraint& joint = *constraints[i];
        const int a = getOrInitSolverBody(joint.getRigidBodyA(), info.m_timeStep);
        const int b = getOrInitSolverBody(joint.getRigidBodyB(), info.m_timeStep);
        convertJointRows(&m_tmpSolverNonContactConstraintPool[row], joint, rows, a, b, info);
        row += rows;
    }
}

void RowSolver::convertJointRows(btSolverConstraint* rows, btTypedConstraint& joint, int rowCount, int bodyA,
                                 int bodyB, const btContactSolverInfo& info) {
    const int iterations = joint.getOverrideNumSolverIterations() > 0 ? joint.getOverrideNumSolverIterations()
                                                                      : info.m_numIterations;
    m_maxOverrideNumSolverIterations = std::max(m_maxOverrideNumSolverIterations, iterations);
    for (int j = 0; j < rowCount; ++j) {
        clearRow(rows[j]);
        rows[j].m_lowerLimit = -SIMD_INFINITY;
        rows[j].m_upperLimit = SIMD_INFINITY;
        rows[j].m_solverBodyIdA = bodyA;
        rows[j].m_solverBodyIdB = bodyB;
        rows[j].m_overrideNumSolverIterations = iterations;
    }
    static_assert(sizeof(btSolverConstraint) % sizeof(btScalar) == 0,
                  "the joint steps through rows by floats");
    btTypedConstraint::btConstraintInfo2 fill;
    fill.fps = btScalar(1) / info.m_timeStep;
    fill.erp = info.m_erp;
    fill.m_J1linearAxis = rows->m_contactNormal1.m_floats;
    fill.m_J1angularAxis = rows->m_relpos1CrossNormal.m_floats;
    fill.m_J2linearAxis = rows->m_contactNormal2.m_floats;
    fill.m_J2angularAxis = rows->m_relpos2CrossNormal.m_floats;
    fill.rowskip = sizeof(btSolverConstraint) / sizeof(btScalar);
    fill.m_constraintError = &rows->m_rhs;
    rows->m_cfm = info.m_globalCfm;
    fill.m_damping = info.m_damping;
    fill.cfm = &rows->m_cfm;
    fill.m_lowerLimit = &rows->m_lowerLimit;
    fill.m_upperLimit = &rows->m_upperLimit;
    fill.m_numIterations = info.m_numIterations;
    joint.getInfo2(&fill);

    const RowBody a(joint.getRigidBodyA(), m_tmpSolverBodyPool[bodyA]);
    const RowBody b(joint.getRigidBodyB(), m_tmpSolverBodyPool[bodyB]);
    const btScalar breaking = joint.getBreakingImpulseThreshold();
    for (int j = 0; j < rowCount; ++j) {
        btSolverConstraint& row = rows[j];
        if (row.m_upperLimit >= breaking) row.m_upperLimit = breaking;
        if (row.m_lowerLimit <= -breaking) row.m_lowerLimit = -breaking;
        row.m_originalContactPoint = &joint;
        finishRow(row, a, b, fill.m_damping);
    }
}

btScalar RowSolver::solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies,
                                                 btPersistentManifold** manifolds, int numManifolds,
                                                 btTypedConstraint** constraints, int numConstraints,
                                                 const btContactSolverInfo& info, btIDebugDraw* debugDrawer) {
    const btScalar r = btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySetup(
        bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
    setConstraintRowSolverGeneric(&solveRow<true>);
    setConstraintRowSolverLowerLimit(&solveRow<false>);
    return r;
}

#else

btScalar RowSolver::solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies,
                                                 btPersistentManifold** manifolds, int numManifolds,
                                                 btTypedConstraint** constraints, int numConstraints,
                                                 const btContactSolverInfo& info, btIDebugDraw* debugDrawer) {
    return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySetup(
        bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
}

void RowSolver::convertJoints(btTypedConstraint** constraints, int numConstraints,
                              const btContactSolverInfo& info) {
    btSequentialImpulseConstraintSolver::convertJoints(constraints, numConstraints, info);
}

btScalar RowSolver::solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                         btPersistentManifold** manifolds, int numManifolds,
                                         btTypedConstraint** constraints, int numConstraints,
                                         const btContactSolverInfo& info, btIDebugDraw* debugDrawer) {
    return btSequentialImpulseConstraintSolver::solveSingleIteration(iteration, bodies, numBodies, manifolds,
                                                                     numManifolds, constraints,
                                                                     numConstraints, info, debugDrawer);
}

#endif

} // namespace wb::detail
