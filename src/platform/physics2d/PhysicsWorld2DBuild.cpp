// The first phases of the 2D step: building the Box2D bodies, fixtures and joints of what joined or changed,
// following game code's teleports and applying the forces added since the last step.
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
using detail::kRadPerDeg;
using detail::toB2;
using detail::toVec;

namespace {

// Floor for scales, half sizes and radii, so that an object scaled to zero still gives Box2D a
// shape with some extent.
constexpr float kMinSize = 1e-4f;
constexpr float kMovedDistance = 1e-4f; // m: closer than this to the written pose is no move
constexpr float kMovedAngle = 1e-4f;    // rad

/// The difference of two angles, brought into (-pi, pi].
float wrapped(float radians) {
    constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
    // fmod keeps the sign and leaves less than one full turn, so a single correction is enough:
    // 350 degrees becomes -10, and -190 becomes 170.
    radians = std::fmod(radians, kTwoPi);
    if (radians > std::numbers::pi_v<float>) radians -= kTwoPi;
    if (radians <= -std::numbers::pi_v<float>) radians += kTwoPi;
    return radians;
}

Vec2 position2(const GameObject& o) {
    const Vec3 p = o.transform().position();
    return {p.x, p.y};
}

// Compares with the pose last noted for the object, so only a change made since then counts. The
// tolerances absorb rounding in the Transform, and wrapping keeps 179.999 and -179.999 degrees
// close together. A change in z alone is no move.
bool moved(const GameObject& o, const Vec2& writtenPosition, float writtenAngle) {
    return glm::length(position2(o) - writtenPosition) > kMovedDistance ||
           std::abs(wrapped(detail::angleOf(o) - writtenAngle)) > kMovedAngle;
}

/// Moves a Box2D body to its object's pose, keeping the turns it has made (joint angles count them).
void teleport(b2Body& body, const GameObject& o) {
    // Adds only the short way round: a body at 370 degrees whose object reads 20 goes to 380, not
    // back to 20.
    const float angle = body.GetAngle() + wrapped(detail::angleOf(o) - body.GetAngle());
    body.SetTransform(toB2(position2(o)), angle);
    body.SetAwake(true);
}

std::uint16_t layerBit(const GameObject& o) {
    // A layer out of range takes layer 0's bit, so whatever ignores layer 0 ignores it too.
    if (o.layer < 0 || o.layer >= PhysicsWorld2D::kLayerCount) return 1;
    return static_cast<std::uint16_t>(1u << o.layer);
}

} // namespace

// The order matters: ownerOf accepts only bodies that exist in Box2D, masses are worked out from
// the finished fixtures, and a joint needs both its bodies.
void PhysicsWorld2D::Impl::build() {
    if (!ordered) {
        // Parents come before their children. The stable sort keeps bodies of equal depth in the
        // order they joined, which makes the order repeatable.
        std::stable_sort(bodies.begin(), bodies.end(),
                         [](const auto& a, const auto& b) { return a->depth < b->depth; });
        ordered = true;
    }
    for (auto& b : bodies)
        if (!b->b2) buildBody(*b);
    for (auto& c : colliders)
        if (c->dirty) buildCollider(*c);
    for (auto& b : bodies)
        if (b->massDirty) updateMass(*b);
    for (auto& j : joints)
        if (j->dirty) buildJoint(*j);
}

void PhysicsWorld2D::Impl::buildBody(BodyRecord2D& r) {
    Rigidbody2D& rb = *r.body;
    const GameObject& o = rb.gameObject();
    b2BodyDef def;
    def.type = rb.kinematic_ ? b2_kinematicBody : b2_dynamicBody;
    def.position = toB2(position2(o));
    def.angle = detail::angleOf(o);
    // Starts with the velocity stored in the component, which is what bodyDisabled saved if the
    // body was in the world before.
    def.linearVelocity = toB2(rb.velocity_);
    def.angularVelocity = rb.angularVelocity_ * kRadPerDeg;
    def.linearDamping = rb.linearDrag_;
    def.angularDamping = rb.angularDrag_;
    def.gravityScale = rb.gravityScale_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&r);
    r.b2 = world.CreateBody(&def);
    // Noting the starting pose keeps followTeleports from taking it for a move.
    r.writtenPosition = position2(o);
    r.writtenAngle = def.angle;
    // The body has no fixtures yet, so its mass has to wait until the colliders are built.
    r.massDirty = true;
}

void PhysicsWorld2D::Impl::destroyBody(BodyRecord2D& r) {
    if (!r.b2) return;
    // Box2D takes the body's fixtures and joints with it: their records are built again later.
    for (auto& c : colliders)
        if (c->on == r.b2) {
            // The fixtures are only forgotten here, as DestroyBody frees them; clearFixtures would
            // otherwise destroy them a second time.
            c->fixtures.clear();
            c->on = nullptr;
            c->owner = nullptr;
            c->collider->attached_ = nullptr;
            c->dirty = true;
        }
    // This search has to run before DestroyBody, which frees the joints that GetBodyA and GetBodyB
    // read from.
    for (auto& j : joints)
        if (j->b2 && (j->b2->GetBodyA() == r.b2 || j->b2->GetBodyB() == r.b2)) {
            j->b2 = nullptr;
            j->dirty = true;
        }
    world.DestroyBody(r.b2);
    r.b2 = nullptr;
}

// Walks up from the collider's own object and takes the first body that is built. Null means there
// is none, and the collider becomes static.
detail::BodyRecord2D* PhysicsWorld2D::Impl::ownerOf(const Collider2D& c) const {
    for (const Transform* t = &c.gameObject().transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().getComponent<Rigidbody2D>(); rb && rb->record_ && rb->record_->b2)
            return rb->record_;
    return nullptr;
}

ColliderRecord2D* PhysicsWorld2D::Impl::recordOf(const Collider2D& c) const {
    for (const auto& r : colliders)
        if (r->collider == &c) return r.get();
    return nullptr;
}

detail::JointRecord2D* PhysicsWorld2D::Impl::recordOf(const HingeJoint2D& j) const {
    for (const auto& r : joints)
        if (r->joint == &j) return r.get();
    return nullptr;
}

void PhysicsWorld2D::Impl::markCollidersUnder(const GameObject& o) {
    for (auto& c : colliders) {
        const Transform& t = c->collider->gameObject().transform();
        // Colliders with a nearer body of their own are marked as well; their rebuild just finds
        // the same owner again.
        if (&t == &o.transform() || t.isChildOf(o.transform())) c->dirty = true;
    }
}

// Also works on a record that was never built, where the pointers are null and the list is empty.
// The owner loses area, so its mass is due again. Fixtures go before ownStatic, because
// DestroyFixture needs a living body.
void PhysicsWorld2D::Impl::clearFixtures(ColliderRecord2D& r) {
    if (r.owner) r.owner->massDirty = true;
    if (r.on)
        for (b2Fixture* f : r.fixtures)
            r.on->DestroyFixture(f);
    r.fixtures.clear();
    if (r.ownStatic) world.DestroyBody(r.ownStatic);
    r.ownStatic = nullptr;
    r.on = nullptr;
    r.owner = nullptr;
    r.collider->attached_ = nullptr;
}

void PhysicsWorld2D::Impl::buildCollider(ColliderRecord2D& r) {
    // Each rebuild starts from nothing, since the owner may have changed as well as the shape.
    clearFixtures(r);
    r.dirty = false;
    Collider2D& c = *r.collider;
    const GameObject& o = c.gameObject();
    r.owner = ownerOf(c);
    const GameObject* holder = &o; // the object whose frame the fixtures are given in
    if (r.owner) {
        r.on = r.owner->b2;
        r.owner->massDirty = true;
        holder = &r.owner->body->gameObject();
        c.attached_ = r.owner->body;
    } else {
        b2BodyDef def;
        def.position = toB2(position2(o));
        def.angle = detail::angleOf(o);
        // Without an owner the collider gets a static body of its own; its noted pose lets
        // followTeleports move it along with the object.
        r.ownStatic = world.CreateBody(&def);
        r.on = r.ownStatic;
        r.writtenPosition = position2(o);
        r.writtenAngle = def.angle;
    }
    // The collider's frame in the holder's: where its object sits and how it is turned.
    const Vec3 s3 = o.transform().lossyScale();
    // Sizes ignore the sign of the scale: -2 counts as 2.
    const Vec2 scale{std::max(std::abs(s3.x), kMinSize), std::max(std::abs(s3.y), kMinSize)};
    const float turn = detail::angleOf(o) - detail::angleOf(*holder);
    const b2Rot holderRot(detail::angleOf(*holder));
    // World positions already contain the holder's scale, so only its turn is undone. With the
    // holder at (2, 0) turned 90 degrees and the object at (2, 1), the difference (0, 1) becomes
    // (1, 0). A static collider is its own holder, which gives zero offset and zero turn.
    const b2Vec2 objectInHolder = b2MulT(holderRot, toB2(position2(o) - position2(*holder)));
    const b2Rot rot(turn);
    auto place = [&](const Vec2& localPoint) {
        return objectInHolder + b2Mul(rot, toB2(localPoint * scale));
    };

    b2FixtureDef def;
    def.density = 1; // scaled to the body's mass afterwards
    def.friction = c.friction_;
    def.restitution = c.bounciness_;
    def.isSensor = c.isTrigger_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&r);
    // The body's object decides the layer for all its colliders; a child's own layer counts only
    // while no body owns it.
    const GameObject& layerObject = r.owner ? r.owner->body->gameObject() : o;
    def.filter.categoryBits = layerBit(layerObject);
    def.filter.maskBits = (layerObject.layer >= 0 && layerObject.layer < kLayerCount)
                              ? layerMasks[static_cast<std::size_t>(layerObject.layer)]
                              : 0xffff;

    auto addBox = [&](const Vec2& centre, const Vec2& size) {
        b2PolygonShape box;
        // SetAsBox takes half sizes: a width of 2 at scale 3 is passed as 3.
        box.SetAsBox(std::max(size.x * scale.x * 0.5f, kMinSize), std::max(size.y * scale.y * 0.5f, kMinSize),
                     place(centre), turn);
        // CreateFixture clones the shape, so the local one may go out of scope.
        def.shape = &box;
        r.fixtures.push_back(r.on->CreateFixture(&def));
    };
    auto addCircle = [&](const Vec2& centre, float radius) {
        b2CircleShape circle;
        circle.m_p = place(centre);
        // A disc cannot become an ellipse, so the larger scale wins: radius 0.5 at scale (2, 3)
        // gives 1.5.
        circle.m_radius = std::max(radius * std::max(scale.x, scale.y), kMinSize);
        def.shape = &circle;
        r.fixtures.push_back(r.on->CreateFixture(&def));
    };
    const Collider2D::Shape shape = c.shape();
    switch (shape.kind) {
    case Collider2D::Shape::Kind::Box:
        addBox(c.offset_, shape.size);
        break;
    case Collider2D::Shape::Kind::Circle:
        addCircle(c.offset_, shape.radius);
        break;
    case Collider2D::Shape::Kind::Capsule: {
        // For size (0.5, 1) the radius is 0.25 and the straight part 0.5. The caps sit at 0.25
        // above and below the centre and reach 0.5, half the height.
        const float radius = shape.size.x * 0.5f;
        const float straight = shape.size.y - shape.size.x; // the box between the two caps
        // Size (1, 0.6) gives a straight part of -0.4, so a single disc of radius 0.5 remains.
        if (straight <= kMinSize) {
            addCircle(c.offset_, radius);
            break;
        }
        addBox(c.offset_, {shape.size.x, straight});
        addCircle(c.offset_ + Vec2(0, straight * 0.5f), radius);
        addCircle(c.offset_ - Vec2(0, straight * 0.5f), radius);
        break;
    }
    }
}

void PhysicsWorld2D::Impl::updateMass(BodyRecord2D& r) {
    r.massDirty = false;
    // The flag is already cleared for a kinematic body; bodyChanged raises it again when the body
    // turns dynamic.
    if (!r.b2 || r.b2->GetType() != b2_dynamicBody) return;
    const Rigidbody2D& rb = *r.body;
    r.b2->ResetMassData(); // from the fixtures at density 1: their area and centroid
    b2MassData md;
    r.b2->GetMassData(&md);
    const float m = rb.mass_;
    const Vec3 s3 = rb.gameObject().transform().lossyScale();
    // A centre set by game code is in local units and needs the object's scale; the fixtures'
    // centroid already includes it.
    const b2Vec2 centre = rb.comOverride_ ? toB2(rb.com_ * Vec2(s3.x, s3.y)) : md.center;
    float inertiaAboutCentre = 0;
    if (md.mass > 0) {
        // Box2D gives the inertia about the body's origin, so it is moved to the centroid and then
        // scaled to the wanted mass. Mass 2 at distance 1 with inertia 3 has 3 - 2 = 1 about its
        // centroid; for a body of mass 6 that becomes 3.
        inertiaAboutCentre = (md.I - md.mass * b2Dot(md.center, md.center)) * (m / md.mass);
    } else {
        inertiaAboutCentre = m * 0.05f; // no solid shape: a small disc, so it still turns
    }
    md.mass = m;
    md.center = centre;
    // SetMassData expects inertia about the origin again, so the offset is added back with the new
    // mass and centre: 3 + 6 * 1 = 9 in that example. The floor keeps the part about the centre
    // above zero.
    md.I = std::max(inertiaAboutCentre, 1e-6f) + m * b2Dot(centre, centre);
    r.b2->SetMassData(&md);
}

void PhysicsWorld2D::Impl::buildJoint(JointRecord2D& r) {
    HingeJoint2D& j = *r.joint;
    Rigidbody2D* own = j.gameObject().getComponent<Rigidbody2D>();
    // Both early returns leave dirty set, so the joint is tried again at each step until its
    // bodies exist.
    if (!own || !own->record_ || !own->record_->b2) return; // waits for its body
    b2Body* other = ground;
    if (j.connected_) {
        if (!j.connected_->record_ || !j.connected_->record_->b2) return; // waits for the connected body
        other = j.connected_->record_->b2;
    }
    r.dirty = false;
    b2Body* self = own->record_->b2;
    const Vec3 s3 = j.gameObject().transform().lossyScale();
    b2RevoluteJointDef def;
    // Box2D measures the second body against the first, hence this order. Initialize takes the
    // present pose as angle 0: built with the other at 10 degrees and this one at 30, the joint
    // reads 20 once this body reaches 50.
    def.Initialize(other, self, self->GetWorldPoint(toB2(j.anchor_ * Vec2(s3.x, s3.y))));
    def.collideConnected = false;
    r.b2 = static_cast<b2RevoluteJoint*>(world.CreateJoint(&def));
    applyJointSettings(r);
}

void PhysicsWorld2D::Impl::destroyJoint(JointRecord2D& r) {
    if (r.b2) world.DestroyJoint(r.b2);
    r.b2 = nullptr;
}

void PhysicsWorld2D::Impl::applyJointSettings(JointRecord2D& r) {
    const HingeJoint2D& j = *r.joint;
    b2RevoluteJoint& b = *r.b2;
    b.EnableMotor(j.useMotor_);
    b.SetMotorSpeed(j.motor_.motorSpeed * kRadPerDeg);
    b.SetMaxMotorTorque(std::max(0.0f, j.motor_.maxMotorTorque));
    // Box2D requires lower <= upper, so limits given the wrong way round are swapped: 30 and -10
    // become -10 to 30.
    const float lo = std::min(j.limits_.min, j.limits_.max) * kRadPerDeg;
    const float hi = std::max(j.limits_.min, j.limits_.max) * kRadPerDeg;
    b.SetLimits(lo, hi);
    b.EnableLimit(j.useLimits_);
    // Sleeping bodies are not simulated, so without this a new motor speed or limit might have no
    // effect until something else woke them.
    b.GetBodyA()->SetAwake(true);
    b.GetBodyB()->SetAwake(true);
}

void PhysicsWorld2D::Impl::followTeleports() {
    auto follow = [](b2Body* body, const GameObject& o, Vec2& writtenPosition, float& writtenAngle) {
        // A collider owned by a body has no ownStatic, so body is null and it is passed over.
        if (!body || !moved(o, writtenPosition, writtenAngle)) return;
        // SetTransform leaves the velocity alone, so a teleported body carries on at the speed it
        // had.
        teleport(*body, o);
        writtenPosition = position2(o);
        writtenAngle = detail::angleOf(o);
    };
    for (auto& b : bodies) {
        follow(b->b2, b->body->gameObject(), b->writtenPosition, b->writtenAngle);
        // This can only clear stepped, never set it: the flag is lost once the object is away from
        // currentPosition or currentAngle.
        b->stepped =
            b->stepped && b->b2 && !moved(b->body->gameObject(), b->currentPosition, b->currentAngle);
    }
    for (auto& c : colliders)
        follow(c->ownStatic, c->collider->gameObject(), c->writtenPosition, c->writtenAngle);
}

void PhysicsWorld2D::Impl::applyPending() {
    for (auto& r : bodies) {
        Rigidbody2D& rb = *r->body;
        b2Body* b = r->b2;
        if (b && b->GetType() == b2_dynamicBody) {
            // The zero checks matter because applying a force wakes the body; without them resting
            // bodies would never fall asleep.
            if (rb.pendingForce_ != Vec2(0)) b->ApplyForceToCenter(toB2(rb.pendingForce_), true);
            if (rb.pendingImpulse_ != Vec2(0)) b->ApplyLinearImpulseToCenter(toB2(rb.pendingImpulse_), true);
            if (rb.pendingTorque_ != 0) b->ApplyTorque(rb.pendingTorque_, true);
            if (rb.pendingAngularImpulse_ != 0) b->ApplyAngularImpulse(rb.pendingAngularImpulse_, true);
            // Zero or less means no limit. The clamp includes the impulses just applied, but
            // torque acts only during the step that follows.
            const float limit = rb.maxAngularVelocity_ * kRadPerDeg;
            if (limit > 0 && std::abs(b->GetAngularVelocity()) > limit)
                b->SetAngularVelocity(std::clamp(b->GetAngularVelocity(), -limit, limit));
        }
        // Cleared even when nothing was applied, so forces added to a kinematic body are dropped
        // and do not pile up until it turns dynamic.
        rb.pendingForce_ = rb.pendingImpulse_ = Vec2(0);
        rb.pendingTorque_ = rb.pendingAngularImpulse_ = 0;
        // Taken after the impulses and before the step, so it contains the impulses but not yet
        // the forces, gravity or contacts.
        if (b) r->preStepVelocity = toVec(b->GetLinearVelocity());
    }
}

} // namespace wb
