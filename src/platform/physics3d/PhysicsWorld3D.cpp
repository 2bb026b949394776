/*
 * Runs a physics step around Bullet and keeps Bullet's objects in line with the scene. In a fixed
 * step, beforeStep carries changed layers, scales, poses and gathered forces into Bullet, the
 * simulation advances by dt, afterStep writes the poses into the Transforms, and scanAndDeliver
 * comes last, so callbacks see the new poses. The pose and transform version kept in a record tell
 * a move by game code from the world's own writing. The component hooks register, rebuild or drop
 * bodies, shapes and joints through ImplOps, which works on the state held in Impl.
 */
#include "platform/physics3d/PhysicsWorld3D.h"

#include "platform/physics3d/PhysicsWorld3D_ops.h"

#include <chrono>

namespace wb {

// ---- the step's phases ----

namespace {

/// A pose with a NaN never equals the written one, so it is worked out and compared every step.
bool isNumber(const Vec3& p, const Quat& q) {
    // Only NaN fails here, because it differs from itself; an infinite component equals itself and
    // passes.
    return p == p && q == q;
}

} // namespace

/// Game code sets GameObject::layer directly; it is picked up here.
void PhysicsWorld3D::ImplOps::syncLayers() {
    for (auto& rp : im.records) {
        // A layer outside the masks is pulled to the nearest end, so 40 becomes 31 and -3 becomes
        // 0.
        const int layer = std::clamp(rp->object->layer, 0, kLayerCount - 1);
        if (layer == rp->layer) continue;
        rp->layer = layer;
        refilter(*rp);
    }
}

/// Game code scales objects directly (a power-up's bigger ball, heads, goals); their shapes follow here.
void PhysicsWorld3D::ImplOps::syncScales() {
    std::vector<GameObject*> scaled;
    for (auto& rp : im.records) {
        const std::uint64_t version = rp->object->transform().worldVersion();
        // An unchanged version saves working out the world scale.
        if (version == rp->scaleSeenVersion) continue;
        if (absScale(*rp->object) != rp->builtScale)
            scaled.push_back(rp->object);
        else
            rp->scaleSeenVersion = version;
    }
    // Rebuilding waits until the loop is over, so nothing it does to the records can disturb the
    // walk.
    rebuildAll(scaled);
}

// Layers and scales come first, because a scale change rebuilds shapes and the loop below must
// work on the ones that will be stepped. Each record then takes over a moved pose before its
// materials and, for a dynamic body, the gathered forces and the spin limit.
void PhysicsWorld3D::ImplOps::beforeStep() {
    syncLayers();
    syncScales();
    for (auto& rp : im.records) {
        ObjectRecord& r = *rp;
        GameObject& o = *r.object;
        const std::uint64_t version = o.transform().worldVersion();
        // Starting from the written pose means that an unchanged version needs no world pose
        // worked out and leaves moved false.
        Vec3 p = r.writtenPosition;
        Quat q = r.writtenRotation;
        bool moved = false;
        if (version != r.seenVersion) {
            p = o.transform().position();
            q = o.transform().rotation();
            // The version can change without the pose, as with a new scale, so the pose itself is
            // compared with the written one.
            moved = p != r.writtenPosition || q != r.writtenRotation;
            if (isNumber(p, q)) r.seenVersion = version;
        }
        if (r.rigid) {
            Rigidbody3D& b = *r.body;
            btRigidBody& rb = *r.rigid;
            if (moved) {
                // Bullet places a body by its centre of mass, a Transform by the object's origin.
                // Without rotation, an object at (1, 0, 0) with com (0, 0.5, 0) gives a target at
                // (1, 0.5, 0).
                const btTransform target = toBt(p, q) * translation(r.com);
                if (b.kinematic_) {
                    r.kinematicTarget = target;
                    r.hasKinematicTarget = true;
                } else {
                    teleport(r, target);
                    // Both ends of the interpolation jump together, so drawing does not sweep the
                    // body across the gap.
                    b.previousPosition_ = b.currentPosition_ = p;
                    b.previousRotation_ = b.currentRotation_ = q;
                }
                // Noted as written, so the next step does not take the same move a second time.
                r.writtenPosition = p;
                r.writtenRotation = q;
            }
            // The target comes from bodyMoveTo or from a moved Transform just above; when both
            // happened, the Transform has overwritten it.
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
                // Only a real push wakes the body. Waking it for zero vectors would keep resting
                // bodies from ever sleeping.
                const bool pushed = b.pendingForce_ != Vec3(0) || b.pendingImpulse_ != Vec3(0) ||
                                    b.pendingTorque_ != Vec3(0) || b.pendingTorqueImpulse_ != Vec3(0) ||
                                    b.pendingSpinChange_ != Vec3(0);
                if (pushed) {
                    rb.activate(true); // a sleeping body drops what it is given
                    // Bullet integrates forces and torques over the step, while impulses change
                    // the velocity at once. On a free 2 kg body, 6 N over 0.02 s adds 0.06 m/s and
                    // an impulse of 6 N·s adds 3 m/s.
                    rb.applyCentralForce(toBt(b.pendingForce_));
                    rb.applyCentralImpulse(toBt(b.pendingImpulse_));
                    rb.applyTorque(toBt(b.pendingTorque_));
                    rb.applyTorqueImpulse(toBt(b.pendingTorqueImpulse_));
                    // Added straight to the velocity, so inertia plays no part; the angular factor
                    // keeps an axis with factor 0 from turning.
                    rb.setAngularVelocity(rb.getAngularVelocity() +
                                          toBt(b.pendingSpinChange_) * rb.getAngularFactor());
                }
                // Bullet never clamps the spin itself.
                const btVector3 spin = rb.getAngularVelocity();
                const float len = spin.length();
                // Shortens the spin but keeps its axis: with a limit of 10, (0, 12, 16) has length
                // 20 and becomes (0, 6, 8). The impulses applied above already count.
                if (len > b.maxAngularVelocity_ && len > 0)
                    rb.setAngularVelocity(spin * (b.maxAngularVelocity_ / len));
            }
            // Kinematic bodies are cleared too, so a push given to one does not wait and go off
            // when it later becomes dynamic.
            b.pendingForce_ = b.pendingImpulse_ = b.pendingTorque_ = b.pendingTorqueImpulse_ =
                b.pendingSpinChange_ = Vec3(0);
            // Taken after the impulses and the spin limit, but before the solver changes the
            // velocity.
            r.preStepVelocity = toVec(rb.getLinearVelocity());
            // For a body, local is relative to the centre of mass; in the branch below it is
            // relative to the object's origin.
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
            // material is a public field that reports no change, so it is applied again every
            // step.
            for (auto& s : r.standalone) {
                applyMaterial(*s->object, s->collider->material);
            }
        }
    }
    for (auto& j : im.joints)
        if (j->constraint) setJointErp(*j);
}

// Three passes: check the bodies and find their depth, write the poses parents first, then read
// back what the Transforms hold.
void PhysicsWorld3D::ImplOps::afterStep() {
    auto& bodies = im.writeOrder;
    bodies.clear();
    for (auto& rp : im.records) {
        ObjectRecord& r = *rp;
        if (!r.rigid) continue;
        // A faulty pose must not reach lastFinite, so it is updated only when the check passes.
        if (!finiteBody(*r.rigid))
            resetFault(r);
        else
            r.lastFinite = r.rigid->getWorldTransform();
        // Counts the ancestors: 0 for a root object, 1 for its child, 2 for a grandchild.
        int depth = 0;
        for (const Transform* t = r.object->transform().parent(); t; t = t->parent())
            ++depth;
        bodies.emplace_back(depth, &r);
    }
    // Parents first, so a body under another body is placed relative to its parent's new pose. A stable
    // insertion sort: the bodies come nearly in order, and it needs no buffer each step.
    for (std::size_t i = 1; i < bodies.size(); ++i)
        for (std::size_t k = i; k > 0 && bodies[k].first < bodies[k - 1].first; --k)
            std::swap(bodies[k], bodies[k - 1]);
    for (auto& [depth, rp] : bodies) {
        ObjectRecord& r = *rp;
        Rigidbody3D& b = *r.body;
        // The way back from the centre of mass to the object's origin: without rotation, a body at
        // (1, 0.5, 0) with com (0, 0.5, 0) puts the object at (1, 0, 0).
        const btTransform object = r.rigid->getWorldTransform() * translation(-r.com);
        const Vec3 p = toVec(object.getOrigin());
        const Quat q = glm::normalize(toQuat(object.getRotation()));
        // The old pose must be saved before it is overwritten: previous and current are the two
        // ends that drawing blends between.
        b.previousPosition_ = b.currentPosition_;
        b.previousRotation_ = b.currentRotation_;
        b.currentPosition_ = p;
        b.currentRotation_ = q;
        r.object->transform().setPositionAndRotation(p, q);
    }
    // Read back from the Transforms instead of keeping p and q: a pose stored relative to a parent
    // can come back slightly rounded, and beforeStep would take the difference for a move by game
    // code.
    for (auto& [depth, rp] : bodies) {
        const Transform& t = rp->object->transform();
        rp->writtenPosition = t.position();
        rp->writtenRotation = t.rotation();
        if (isNumber(rp->writtenPosition, rp->writtenRotation)) rp->seenVersion = t.worldVersion();
    }
}

PhysicsWorld3D::Impl::Impl() {
    layerMasks.fill(0xffffffffu);
    triggerMasks.fill(0xffffffffu);
    dispatcher.setNearCallback(&detail::narrowphase);
}

// Bullet holds plain pointers to these objects and does not own them, so they leave the world
// before the records free them. Constraints go first, because they refer to the bodies.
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
    // Bullet gets at least one iteration: 0 or -5 becomes 1.
    info.m_numIterations = std::max(1, settings_.solverIterations);
    info.m_leastSquaresResidualThreshold = std::max(0.0f, settings_.solverResidual);
    info.m_minimumSolverBatchSize = std::max(1, settings_.solverBatch);
    info.m_restitutionVelocityThreshold = settings_.bounceThreshold;
}

// impl_ is destroyed after this body has run, so the records can still be walked to find the
// components that point at them.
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
    // Bullet's own world setter passes gravity on to awake bodies only, so the settings of each
    // body are applied again.
    for (auto& r : impl_->records)
        if (r->rigid) ops.applySettings(*r);
}

// The clamped value is stored, so the getter returns what Bullet uses; the two setters below work
// the same way.
void PhysicsWorld3D::setSolverIterations(int n) {
    settings_.solverIterations = std::max(1, n);
    impl_->world.getSolverInfo().m_numIterations = settings_.solverIterations;
}

void PhysicsWorld3D::setSolverResidual(float residual) {
    settings_.solverResidual = std::max(0.0f, residual);
    impl_->world.getSolverInfo().m_leastSquaresResidualThreshold = settings_.solverResidual;
}

void PhysicsWorld3D::setSolverBatch(int size) {
    settings_.solverBatch = std::max(1, size);
    impl_->world.getSolverInfo().m_minimumSolverBatchSize = settings_.solverBatch;
}

namespace {

using LayerMasks = std::array<std::uint32_t, PhysicsWorld3D::kLayerCount>;

bool validLayers(int a, int b) {
    return a >= 0 && b >= 0 && a < PhysicsWorld3D::kLayerCount && b < PhysicsWorld3D::kLayerCount;
}

// Each layer has a row with one bit per other layer: if masks[3] is 0b100, the pair (3, 2) gives
// true and (3, 1) false. The range check comes first, since it guards both the index and the
// shift; a layer out of range gives false.
bool layerBit(const LayerMasks& masks, int a, int b) {
    return validLayers(a, b) && ((masks[static_cast<std::size_t>(a)] >> b) & 1u);
}

} // namespace

/// Sets the pair's bit both ways; the objects on either layer are added again with their new masks.
void PhysicsWorld3D::ImplOps::setLayerBit(LayerMasks& masks, int a, int b, bool on) {
    // An unchanged bit ends here, which saves adding objects to the world again. Testing one
    // direction is enough, because both are written together.
    if (!validLayers(a, b) || layerBit(masks, a, b) == on) return;
    auto set = [&](int x, int y) {
        std::uint32_t& m = masks[static_cast<std::size_t>(x)];
        // With y = 2 the bit is 0b100: switching on turns 0b001 into 0b101, switching off turns it
        // back.
        m = on ? (m | (1u << y)) : (m & ~(1u << y));
    };
    set(a, b);
    set(b, a);
    for (auto& r : im.records)
        if (r->layer == a || r->layer == b) refilter(*r);
}

bool PhysicsWorld3D::layersCollide(int a, int b) const {
    return layerBit(impl_->layerMasks, a, b);
}

void PhysicsWorld3D::setLayerCollision(int a, int b, bool collide) {
    ImplOps{*this, *impl_}.setLayerBit(impl_->layerMasks, a, b, collide);
}

bool PhysicsWorld3D::layersTrigger(int a, int b) const {
    return layerBit(impl_->triggerMasks, a, b);
}

void PhysicsWorld3D::setLayerTriggers(int a, int b, bool report) {
    ImplOps{*this, *impl_}.setLayerBit(impl_->triggerMasks, a, b, report);
}

// Tests the poses Bullet holds. An object moved through its Transform since the last step is still
// hit at its old place until beforeStep takes the move over.
std::optional<RaycastHit> PhysicsWorld3D::raycast(const Vec3& origin, const Vec3& direction,
                                                  float maxDistance, std::uint32_t layerMask,
                                                  bool hitTriggers) {
    // A zero direction cannot be normalized. Written as !(maxDistance > 0), the test also turns
    // away NaN, which a plain <= 0 would let through.
    if (glm::length(direction) <= 0 || !(maxDistance > 0)) return std::nullopt;
    const Vec3 dir = glm::normalize(direction);
    const btVector3 from = toBt(origin), to = toBt(origin + dir * maxDistance);
    struct Callback : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        bool triggers = false;
        int part = -1; // the compound child of the closest hit so far
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            // The base class applies the layer filter first. An object without an entry is passed
            // over, because the result is filled from the entry.
            if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
            const CollisionEntry* e = entryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return e && (triggers || !e->trigger);
        }
        // Called only for a hit closer than the ones before; Bullet puts a compound child's index in the
        // triangle index.
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
            // -1 stands for a hit that carries no child index.
            part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
            return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
        }
    } cb(from, to);
    cb.triggers = hitTriggers;
    // All bits are set, so an object's own collision mask, unless it is empty, does not refuse the
    // ray and layerMask makes the choice.
    cb.m_collisionFilterGroup = -1;
    cb.m_collisionFilterMask = static_cast<int>(layerMask);
    // The ray picks its candidates by layer and bounding box, and both may be out of date between
    // steps.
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
    // dir has unit length, so the fraction scales straight to metres: 0.25 of 8 m is 2 m.
    hit.distance = cb.m_closestHitFraction * maxDistance;
    return hit;
}

float PhysicsWorld3D::interpolationAlpha(const Time& time) {
    // With steps of 0.02 s, a frame 0.005 s past the last one gives 0.25. Times outside the step
    // are held at 0 or 1, so drawing never runs past the known poses.
    const double alpha = (time.time() - time.fixedTime()) / Time::kFixedDeltaTime;
    return static_cast<float>(std::clamp(alpha, 0.0, 1.0));
}

void PhysicsWorld3D::fixedStep(Scene&, double dt) {
    ImplOps ops{*this, *impl_};
    using Clock = std::chrono::steady_clock;
    auto mark = Clock::now();
    // Adds the time since the last mark and sets a new one, so the phases join without gaps.
    auto lap = [&mark](double& into) {
        const auto now = Clock::now();
        into += std::chrono::duration<double>(now - mark).count();
        mark = now;
    };
    ops.beforeStep();
    lap(profile_.prepare);
    const auto step = static_cast<btScalar>(dt);
    // One step of exactly dt: forces are cleared only at the end of stepSimulation, so substeps would
    // apply them twice.
    impl_->world.stepSimulation(step, 1, step);
    ++stepCount_;
    lap(profile_.simulate);
    ops.afterStep();
    lap(profile_.writeBack);
    ops.scanAndDeliver();
    lap(profile_.contacts);
    ++profile_.steps;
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
    // pendingExits can also hold exits from an earlier disabling, so both kinds are gathered here.
    // They move to a list of their own before delivery, because callbacks run game code that may
    // change pendingExits.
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
    // The record goes only after the exits are delivered. The byObject entry must go with it: its
    // key is the object's address, and a later object at that address would find a record that no
    // longer exists.
    if (ObjectRecord* r = ops.recordOf(object)) {
        ops.forgetOwners(*r);
        ops.destroyBody(*r);
        ops.removeStandalones(*r);
        impl_->byObject.erase(&object);
        std::erase_if(impl_->records, [&](const auto& p) { return p.get() == r; });
    }
    for (auto& j : impl_->joints) {
        CharacterJoint3D& cj = *j->joint;
        // Joints on other objects may still point at the destroyed object's body, so all joints
        // are searched.
        if (cj.connectedBody_ && &cj.connectedBody_->gameObject() == &object) {
            ops.unbuildJoint(*j);
            cj.connectedBody_ = nullptr;
            j->connectedGone = true; // not re-anchored to the world: a limb whose parent is gone hangs free
        }
    }
}

// ---- component hooks ----

PhysicsWorld3D* PhysicsWorld3D::of(const Component& c) {
    // Null when the scene has no world, so callers must check; a collider then stays unregistered.
    PhysicsWorld3D* w = c.scene().system<PhysicsWorld3D>();
    if (!w)
        log::error("physics: \"" + c.gameObject().name +
                   "\" has a physics component but its scene has no PhysicsWorld3D");
    return w;
}

void PhysicsWorld3D::colliderEnabled(Collider3D& c) {
    c.world_ = this;
    // 0 means not yet numbered. The number survives disabling and enabling, and colliders and
    // bodies draw from the same counter.
    if (c.id_ == 0) c.id_ = impl_->nextId++;
    ImplOps{*this, *impl_}.colliderMoved(c);
}

void PhysicsWorld3D::colliderDisabled(Collider3D& c) {
    // Cleared before colliderMoved, so the collider no longer counts as live while its shapes are
    // worked out again.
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
    // As with colliders, world_ is cleared before the update; record_ follows only once it is
    // done.
    b.world_ = nullptr;
    ImplOps{*this, *impl_}.bodyMoved(b.gameObject());
    b.record_ = nullptr;
}

void PhysicsWorld3D::bodyChanged(Rigidbody3D& b) {
    // Without a record there is no Bullet body to change, and the new value simply stays in the
    // component.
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
    // The body starts at rest in its new mode. A leftover kinematic target would be applied by
    // beforeStep even to a body that is now dynamic, and waking it lets gravity act on a body that
    // was asleep.
    r->rigid->setLinearVelocity(btVector3(0, 0, 0));
    r->rigid->setAngularVelocity(btVector3(0, 0, 0));
    r->rigid->clearForces();
    r->hasKinematicTarget = false;
    r->rigid->activate(true);
}

// Moves the body at once instead of at the next step. Storing the pose as written keeps beforeStep
// from finding the same move again, which for a kinematic body would turn the jump into a
// velocity.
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
    // Builds on a target that is already waiting, so a move and a turn asked for in separate calls
    // before one step both take effect. The offset by -com gives the object's origin, which is
    // what callers set.
    btTransform object =
        (r->hasKinematicTarget ? r->kinematicTarget : r->rigid->getWorldTransform()) * translation(-r->com);
    if (position) object.setOrigin(toBt(*position));
    if (rotation) object.setRotation(toBt(*rotation));
    r->kinematicTarget = object * translation(r->com);
    r->hasKinematicTarget = true;
}

void PhysicsWorld3D::jointEnabled(CharacterJoint3D& j) {
    j.world_ = this;
    // The list holds the record by pointer, so record_ stays valid as the list grows. It is set
    // before the build attempt, which uses it.
    auto rec = std::make_unique<JointRecord>();
    rec->joint = &j;
    j.record_ = rec.get();
    impl_->joints.push_back(std::move(rec));
    ImplOps{*this, *impl_}.tryBuildJoint(*j.record_);
}

void PhysicsWorld3D::jointDisabled(CharacterJoint3D& j) {
    if (j.record_) ImplOps{*this, *impl_}.unbuildJoint(*j.record_);
    // record_ is cleared only afterwards, because the search compares against it.
    std::erase_if(impl_->joints, [&](const auto& p) { return p.get() == j.record_; });
    j.record_ = nullptr;
    j.world_ = nullptr;
}

void PhysicsWorld3D::jointStructureChanged(CharacterJoint3D& j) {
    if (!j.record_) return;
    ImplOps ops{*this, *impl_};
    ops.unbuildJoint(*j.record_);
    // Forgets the old frame and the lost body, so the joint is built afresh from its present
    // settings.
    j.record_->connectedFrameKnown = false;
    j.record_->connectedGone = false;
    ops.tryBuildJoint(*j.record_);
}

void PhysicsWorld3D::jointLimitsChanged(CharacterJoint3D& j) {
    // Limits are applied to the existing record, without taking the joint apart.
    if (j.record_) ImplOps{*this, *impl_}.applyLimits(*j.record_);
}

} // namespace wb
