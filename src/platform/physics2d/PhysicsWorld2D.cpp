/*
 * Keeps the world's records of bodies, colliders and joints in line with the components, and runs
 * the fixed step. Enabling a component adds a record; the Box2D body, fixtures or joint behind it
 * are made at the start of the next step. Later changes either act at once on what is built or
 * raise a dirty flag for that step. Disabling frees the Box2D side first, then the record, then
 * clears the component's pointers.
 */
#include "platform/physics2d/PhysicsWorld2D.h"

#include "platform/log/Log.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/HingeJoint2D.h"
#include "platform/physics2d/PhysicsWorld2D_internal.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace wb {

using detail::BodyRecord2D;
using detail::ColliderRecord2D;
using detail::JointRecord2D;

namespace detail {

// The turn about z in radians, read from where the object's x axis points: after a quarter turn
// the axis is (0, 1) and the result is pi/2.
float angleOf(const GameObject& o) {
    const Vec3 x = o.transform().rotation() * Vec3(1, 0, 0);
    return std::atan2(x.y, x.x);
}

} // namespace detail

// A default b2BodyDef is static, so ground never moves; hinges without a connected body are pinned
// to it.
PhysicsWorld2D::Impl::Impl(const Vec2& gravity) : world(detail::toB2(gravity)) {
    b2BodyDef def;
    ground = world.CreateBody(&def);
    layerMasks.fill(0xffff);
}

PhysicsWorld2D::Impl::~Impl() = default;

PhysicsWorld2D::PhysicsWorld2D() : PhysicsWorld2D(Settings{}) {}

PhysicsWorld2D::PhysicsWorld2D(const Settings& settings)
    : settings_(settings), impl_(std::make_unique<Impl>(settings.gravity)) {}

// The components let go of the world in onDisable, which the scene calls before its systems go.
PhysicsWorld2D::~PhysicsWorld2D() = default;

void PhysicsWorld2D::setGravity(const Vec2& g) {
    settings_.gravity = g;
    impl_->world.SetGravity(detail::toB2(g));
}

bool PhysicsWorld2D::layersCollide(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return true;
    return (impl_->layerMasks[static_cast<std::size_t>(a)] >> b) & 1u;
}

void PhysicsWorld2D::setLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        log::warning("physics2d: layers run from 0 to 15; " + std::to_string(a) + " and " +
                     std::to_string(b) + " left as they are");
        return;
    }
    // Box2D lets two fixtures meet only if each one's mask accepts the other, so both masks are
    // kept alike. Switching off 2 and 5 clears bit 5 in mask 2 (0xffdf) and bit 2 in mask 5
    // (0xfffb).
    auto set = [&](int x, int y) {
        auto& mask = impl_->layerMasks[static_cast<std::size_t>(x)];
        const auto bit = static_cast<std::uint16_t>(1u << y);
        mask = static_cast<std::uint16_t>(collide ? (mask | bit) : (mask & ~bit));
    };
    set(a, b);
    set(b, a);
}

// The step, in this order: build what joined or changed, follow what game code moved, apply the forces
// added since the last step, step, write the poses back, then tell the components what touches.
void PhysicsWorld2D::fixedStep(Scene&, double dt) {
    impl_->build();
    impl_->followTeleports();
    impl_->applyPending();
    impl_->world.Step(static_cast<float>(dt), settings_.velocityIterations, settings_.positionIterations);
    ++stepCount_;
    impl_->writePoses();
    impl_->deliverContacts();
}

void PhysicsWorld2D::objectDestroyed(GameObject& object) {
    impl_->dropPairsOf(object);
}

PhysicsWorld2D* PhysicsWorld2D::of(const Component& c) {
    PhysicsWorld2D* w = c.scene().system<PhysicsWorld2D>();
    if (!w)
        log::error("physics2d: \"" + c.gameObject().name +
                   "\" has a 2D physics component but its scene has no PhysicsWorld2D");
    return w;
}

// ---- bodies ----

void PhysicsWorld2D::bodyEnabled(Rigidbody2D& b) {
    // The record lives on the heap because record_ and Box2D's user data point to it while the
    // list grows and is sorted.
    auto r = std::make_unique<BodyRecord2D>();
    r->body = &b;
    // Counts the ancestors: 0 for a root object, 1 for its child.
    for (const Transform* t = b.gameObject().transform().parent(); t; t = t->parent())
        ++r->depth;
    b.world_ = this;
    b.record_ = r.get();
    impl_->bodies.push_back(std::move(r));
    impl_->ordered = false;
    // Colliders at or below this object may now belong to this body instead of one further up or
    // none.
    impl_->markCollidersUnder(b.gameObject());
}

void PhysicsWorld2D::bodyDisabled(Rigidbody2D& b) {
    auto& list = impl_->bodies;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r->body == &b; });
    if (it != list.end()) {
        if ((*it)->b2) {
            // Keep what it was doing, for when it comes back.
            b.velocity_ = detail::toVec((*it)->b2->GetLinearVelocity());
            b.angularVelocity_ = (*it)->b2->GetAngularVelocity() / detail::kRadPerDeg;
        }
        // Must come before the erase: it clears the owner pointers that collider records hold to
        // this record.
        impl_->destroyBody(**it);
        list.erase(it);
    }
    b.world_ = nullptr;
    // ownerOf passes over a body without a record, so the colliders marked next attach further up
    // or become static.
    b.record_ = nullptr;
    impl_->markCollidersUnder(b.gameObject());
}

void PhysicsWorld2D::bodyChanged(Rigidbody2D& b) {
    BodyRecord2D* r = b.record_;
    // Nothing to update before the body is built; buildBody reads the same fields.
    if (!r || !r->b2) return;
    b2Body& body = *r->b2;
    body.SetLinearDamping(b.linearDrag_);
    body.SetAngularDamping(b.angularDrag_);
    body.SetGravityScale(b.gravityScale_);
    const b2BodyType type = b.kinematic_ ? b2_kinematicBody : b2_dynamicBody;
    if (body.GetType() != type) {
        body.SetType(type);
        // A switch in either direction stops the body. A kinematic one would otherwise coast on,
        // as neither damping nor forces slow it.
        body.SetLinearVelocity(b2Vec2_zero);
        body.SetAngularVelocity(0);
        body.SetAwake(true);
        if (type == b2_dynamicBody) r->massDirty = true; // Box2D worked it out again from the densities
    }
}

void PhysicsWorld2D::bodyMassChanged(Rigidbody2D& b) {
    if (b.record_) b.record_->massDirty = true;
}

// ---- colliders ----

void PhysicsWorld2D::colliderEnabled(Collider2D& c) {
    // The id is given once, so a collider that is disabled and enabled again keeps its place in
    // the order.
    if (c.id_ == 0) c.id_ = impl_->nextId++;
    auto r = std::make_unique<ColliderRecord2D>();
    r->collider = &c;
    r->id = c.id_;
    c.world_ = this;
    impl_->colliders.push_back(std::move(r));
}

void PhysicsWorld2D::colliderDisabled(Collider2D& c) {
    auto& list = impl_->colliders;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r->collider == &c; });
    if (it != list.end()) {
        // The fixtures' user data points to the record, so they have to go before it does.
        impl_->clearFixtures(**it);
        list.erase(it);
    }
    c.world_ = nullptr;
    c.attached_ = nullptr;
}

void PhysicsWorld2D::colliderChanged(Collider2D& c) {
    // Only marks the record, so several changes between two steps cost one rebuild.
    if (ColliderRecord2D* r = impl_->recordOf(c)) r->dirty = true;
}

// ---- joints ----

void PhysicsWorld2D::jointEnabled(HingeJoint2D& j) {
    auto r = std::make_unique<JointRecord2D>();
    r->joint = &j;
    j.world_ = this;
    j.record_ = r.get();
    impl_->joints.push_back(std::move(r));
}

void PhysicsWorld2D::jointDisabled(HingeJoint2D& j) {
    auto& list = impl_->joints;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r->joint == &j; });
    if (it != list.end()) {
        impl_->destroyJoint(**it);
        list.erase(it);
    }
    j.world_ = nullptr;
    j.record_ = nullptr;
}

void PhysicsWorld2D::jointChanged(HingeJoint2D& j) {
    // An unbuilt joint needs nothing here, since buildJoint applies the settings itself.
    if (j.record_ && j.record_->b2) impl_->applyJointSettings(*j.record_);
}

void PhysicsWorld2D::jointStructureChanged(HingeJoint2D& j) {
    if (!j.record_) return;
    // The old joint goes at once: until the next build nothing holds the bodies together and
    // jointAngle reads 0.
    impl_->destroyJoint(*j.record_);
    j.record_->dirty = true;
}

} // namespace wb
