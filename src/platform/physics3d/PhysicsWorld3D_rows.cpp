// The solver's inner step: one impulse row of a joint, a friction direction or a contact, solved against the
// velocity changes so far. Bullet as packaged works these out one float at a time; here the row's products
// are taken side by side in SSE2 registers and summed across once (the sums round in another order than
// Bullet's, so the floats differ from its own in the last bits).
#include "platform/physics3d/PhysicsWorld3D_ops.h"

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
    const __m128 alongA = _mm_add_ps(_mm_mul_ps(load(c.m_contactNormal1), load(a.m_deltaLinearVelocity)),
                                     _mm_mul_ps(load(c.m_relpos1CrossNormal), load(a.m_deltaAngularVelocity)));
    const __m128 alongB = _mm_add_ps(_mm_mul_ps(load(c.m_contactNormal2), load(b.m_deltaLinearVelocity)),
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
template <bool kBounded> btScalar solveRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) {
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

} // namespace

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

#endif

} // namespace wb::detail
