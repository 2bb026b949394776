// The world's records: which object holds which collider, and bodies and compounds built from them with
// their mass, centre of mass and inertia; statics and triggers as objects of their own.
#include "platform/physics3d/PhysicsWorld3D_ops.h"

namespace wb {

namespace {

// Smallest half extent or radius after scaling. A flattened or zero-sized collider still gets a
// volume above zero (a box at least 8e-12), which massOf relies on when it divides by the total.
constexpr float kMinSize = 1e-4f;

// Bakes the object's scale into the collider's sizes, so Bullet shapes need no scaling of their
// own. Negative sizes count as positive.
ScaledShape scaled(const Collider3D& c, const Vec3& sc) {
    const Collider3D::Shape s = c.shape();
    ScaledShape d{s.kind};
    d.center = c.center() * sc;
    switch (s.kind) {
    case Collider3D::Shape::Kind::Box:
        d.half = glm::max(glm::abs(s.halfExtents) * sc, Vec3(kMinSize));
        break;
    case Collider3D::Shape::Kind::Sphere:
        // A sphere cannot stretch, so the largest axis scale wins: radius 0.5 at scale (1, 3, 2)
        // becomes 1.5.
        d.radius = std::max(std::abs(s.radius) * std::max({sc.x, sc.y, sc.z}), kMinSize);
        break;
    case Collider3D::Shape::Kind::Capsule: {
        d.axis = std::clamp(s.axis, 0, 2);
        // The two axes across the capsule: for axis 1 they are 2 and 0. The larger of their scales
        // widens the radius.
        const int a1 = (d.axis + 1) % 3, a2 = (d.axis + 2) % 3;
        d.radius = std::max(std::abs(s.radius) * std::max(sc[a1], sc[a2]), kMinSize);
        // Height includes both caps, so it may not fall below two radii. Height 1 and radius 0.5
        // on axis 1 at scale (2, 1, 1) give radius 1 and height 2, a capsule with no straight
        // part.
        d.height = std::max(std::abs(s.height) * sc[d.axis], 2 * d.radius);
        break;
    }
    case Collider3D::Shape::Kind::Plane:
        // A zero normal cannot be normalised and would give NaNs, so it falls back to straight up.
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
        // Bullet measures a capsule between its cap centres, so the caps come off the full height.
        // scaled() keeps this from going negative.
        const float cylinder = d.height - 2 * d.radius;
        if (d.axis == 0) return std::make_unique<btCapsuleShapeX>(d.radius, cylinder);
        if (d.axis == 2) return std::make_unique<btCapsuleShapeZ>(d.radius, cylinder);
        return std::make_unique<btCapsuleShape>(d.radius, cylinder);
    }
    case Kind::Plane:
        // The plane constant is 0 because the shape's centre is carried by the collision object's
        // transform instead.
        return std::make_unique<btStaticPlaneShape>(toBt(d.normal), 0);
    }
    return nullptr;
}

// Volumes serve as weights in massOf: mass is shared out as if all of a body's shapes had one
// density.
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
        // Solid box formula over full edge lengths: a unit cube of mass 12 gives 2 about each
        // axis.
        return Vec3(e.y * e.y + e.z * e.z, e.x * e.x + e.z * e.z, e.x * e.x + e.y * e.y) * (m / 12);
    }
    case Collider3D::Shape::Kind::Sphere:
        return Vec3(0.4f * m * d.radius * d.radius);
    case Collider3D::Shape::Kind::Capsule: {
        // A cylinder and two hemispheres sharing the mass by volume.
        const float r = d.radius, h = d.height - 2 * r;
        // Pi is left out of both volumes, since only their ratio counts. With r 0.5 and h 1 they
        // are 0.25 and 0.167, so the cylinder takes 0.6 of the mass.
        const float vc = h * r * r, vs = 4.0f / 3 * r * r * r;
        const float mc = m * vc / (vc + vs), ms = m - mc;
        const float along = mc * r * r / 2 + ms * 0.4f * r * r;
        // Each hemisphere's centroid lies 3r/8 beyond the cylinder's end, which is where the last
        // two terms come from. At h = 0 the whole expression shrinks to a sphere's 0.4 m r².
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
    // Diagonal of R·I·Rᵀ: each output axis sums the principal moments weighted by squared basis
    // entries. A quarter turn about z makes (1, 2, 3) into (2, 1, 3).
    Vec3 out(0);
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) {
            const float r = basis[i][k];
            out[i] += r * r * principal[k];
        }
    return out;
}

} // namespace

ObjectRecord* PhysicsWorld3D::ImplOps::recordOf(const GameObject& o) const {
    auto it = im.byObject.find(&o);
    return it == im.byObject.end() ? nullptr : it->second;
}

// The first body component registered with this world, in component order. One that is not in this
// world does not count, so its object is treated as having no body.
Rigidbody3D* PhysicsWorld3D::ImplOps::liveBody(const GameObject& o) const {
    for (const auto& c : o.components())
        if (auto* b = dynamic_cast<Rigidbody3D*>(c.get()); b && b->world_ == &w) return b;
    return nullptr;
}

// Component order is kept, and it carries through to the compound's child indices and to the
// collider that bodyEntry names.
std::vector<Collider3D*> PhysicsWorld3D::ImplOps::liveColliders(const GameObject& o) const {
    std::vector<Collider3D*> out;
    for (const auto& c : o.components())
        if (auto* col = dynamic_cast<Collider3D*>(c.get()); col && col->world_ == &w) out.push_back(col);
    return out;
}

/// Every side a record stands for: its body's own colliders, its child colliders, its triggers and
/// statics.
std::vector<CollisionEntry> PhysicsWorld3D::ImplOps::entriesOf(const ObjectRecord& r) {
    // Copies rather than pointers: rebuild takes this list before it destroys the entries and
    // compares it with the new ones afterwards.
    std::vector<CollisionEntry> out;
    if (r.rigid) out.push_back(r.bodyEntry);
    for (const auto& e : r.childEntries)
        out.push_back(*e);
    for (const auto& s : r.standalone)
        out.push_back(s->entry);
    return out;
}

std::vector<Collider3D*> PhysicsWorld3D::ImplOps::membersOf(const ObjectRecord& r) {
    // childColliders already holds all the solid ones, the body's own included, so only triggers
    // and statics are added.
    std::vector<Collider3D*> out = r.childColliders;
    for (const auto& s : r.standalone)
        out.push_back(s->collider);
    return out;
}

/// The nearest of o and its ancestors with a live body: the body a collider on o belongs to.
GameObject* PhysicsWorld3D::ImplOps::bodyObjectAbove(GameObject& o) const {
    // The walk starts at o itself, so an object's own body wins over one further up.
    for (Transform* t = &o.transform(); t; t = t->parent())
        if (liveBody(t->gameObject())) return &t->gameObject();
    return nullptr;
}

/// The live colliders below o that belong to o's body: down to (not into) objects with bodies of their
/// own, depth first in child order.
void PhysicsWorld3D::ImplOps::collectBelow(const GameObject& o, std::vector<Member>& out) const {
    for (Transform* child : o.transform().children()) {
        GameObject& g = child->gameObject();
        // Skips the whole branch, not just this object: anything deeper belongs to this body or to
        // another one below it.
        if (liveBody(g)) continue;
        for (Collider3D* c : liveColliders(g))
            out.push_back({c, &g});
        collectBelow(g, out);
    }
}

/// The colliders o's record holds: a body's own and child ones; the object's own if static; none when
/// they belong to a body above it.
std::vector<PhysicsWorld3D::ImplOps::Member> PhysicsWorld3D::ImplOps::membersFor(GameObject& o) const {
    std::vector<Member> out;
    const bool body = liveBody(o) != nullptr;
    // Without this a child collider would be built twice, once in the body's compound and once as
    // a static of its own.
    if (!body && bodyObjectAbove(o)) return out;
    for (Collider3D* c : liveColliders(o))
        out.push_back({c, &o});
    if (body) collectBelow(o, out);
    return out;
}

GameObject* PhysicsWorld3D::ImplOps::recordedOwner(const Collider3D& c) const {
    auto it = im.colliderOwners.find(&c);
    return it == im.colliderOwners.end() ? nullptr : it->second;
}

/// Rebuilds each object once, in the order given.
void PhysicsWorld3D::ImplOps::rebuildAll(const std::vector<GameObject*>& objects) {
    std::vector<GameObject*> done;
    for (GameObject* o : objects) {
        // A null stands for a collider no record held, or one that has left the world. The search
        // drops repeats, as callers often name the same object as both old and new holder.
        if (!o || std::find(done.begin(), done.end(), o) != done.end()) continue;
        done.push_back(o);
        rebuild(*o);
    }
}

/// A collider came, went or changed: the record that held it and the one that holds it now.
void PhysicsWorld3D::ImplOps::colliderMoved(Collider3D& c) {
    // Stays null when the collider has left the world, so only its former holder is rebuilt.
    GameObject* now = nullptr;
    if (c.world_) {
        GameObject* body = bodyObjectAbove(c.gameObject());
        now = body ? body : &c.gameObject();
    }
    // The owner map still names the old holder here; it changes only inside rebuild.
    rebuildAll({recordedOwner(c), now});
}

/// A body came or went on o: o, and every record that held or now holds a collider at or below o.
void PhysicsWorld3D::ImplOps::bodyMoved(GameObject& o) {
    std::vector<Member> affected;
    for (Collider3D* c : liveColliders(o))
        affected.push_back({c, &o});
    collectBelow(o, affected);
    // o goes in first so that it is rebuilt even when no collider is affected, as with a bare
    // body.
    std::vector<GameObject*> objects{&o};
    for (const Member& m : affected)
        objects.push_back(recordedOwner(*m.collider));
    // Former holders are not enough. When a parent's body goes, a child collider held by the
    // parent must now become a static in the child's own record, which may not exist yet.
    for (const Member& m : affected) {
        GameObject* body = bodyObjectAbove(*m.object);
        objects.push_back(body ? body : m.object);
    }
    rebuildAll(objects);
}

void PhysicsWorld3D::ImplOps::applySettings(ObjectRecord& r) {
    Rigidbody3D& b = *r.body;
    btRigidBody& rb = *r.rigid;
    rb.setDamping(bulletDamping(b.linearDamping_), bulletDamping(b.angularDamping_));
    rb.setLinearFactor(toBt(b.linearFactor_));
    rb.setAngularFactor(toBt(b.angularFactor_));
    rb.setSleepingThresholds(w.settings_.sleepLinearSpeed, w.settings_.sleepAngularSpeed);
    int flags = rb.getFlags();
    flags = b.useGravity_ ? (flags & ~BT_DISABLE_WORLD_GRAVITY) : (flags | BT_DISABLE_WORLD_GRAVITY);
    rb.setFlags(flags);
    // Gravity is set on the body itself as well. The flag above keeps Bullet from putting the
    // world's gravity back on a body that opted out.
    rb.setGravity(b.useGravity_ && !b.kinematic_ ? toBt(w.settings_.gravity) : btVector3(0, 0, 0));
    // A kinematic body must not fall asleep, or its moves would stop reaching the bodies it
    // touches. Forcing is needed because plain setActivationState does not replace
    // DISABLE_DEACTIVATION.
    if (b.kinematic_ || b.neverSleep_) {
        rb.forceActivationState(DISABLE_DEACTIVATION);
    } else if (rb.getActivationState() == DISABLE_DEACTIVATION) {
        // Reached only when leaving the never-sleep state, so a settings change does not wake a
        // body that is sleeping normally. The timer restarts to give it a full wait before it may
        // sleep.
        rb.forceActivationState(ACTIVE_TAG);
        rb.setDeactivationTime(0);
    }
}

void PhysicsWorld3D::ImplOps::addBodyToWorld(ObjectRecord& r) {
    // Must come before applySettings: adding a body gives it the world's gravity unless it opted
    // out, and may mark a massless one as sleeping.
    im.world.addRigidBody(r.rigid.get(), group(r.layer), mask(r.layer));
    applySettings(r);
}

// Centre of mass, mass and diagonal inertia for the solid shapes, in the object's frame. Triggers
// are not passed in and so weigh nothing.
PhysicsWorld3D::ImplOps::MassProps PhysicsWorld3D::ImplOps::massOf(const Rigidbody3D& b, const GameObject& o,
                                                                   const Vec3& sc,
                                                                   const std::vector<Placed>& solid) {
    float volume = 0;
    Vec3 weighted(0);
    for (const Placed& p : solid) {
        const float v = volumeOf(p.shape);
        volume += v;
        weighted += toVec(p.local.getOrigin()) * v;
    }
    // The override is given unscaled, so the scale is applied here. Otherwise it is the
    // volume-weighted mean: volume 1 at x = 0 and volume 3 at x = 4 put it at x = 3.
    const Vec3 com = b.comOverride_ ? b.com_ * sc : (volume > 0 ? weighted / volume : Vec3(0));
    // Bullet reads mass 0 as immovable, so a dynamic body keeps a tiny mass at the least.
    const float mass = std::max(b.mass_, 1e-4f);
    Vec3 inertia(0);
    for (const Placed& p : solid) {
        const float m = mass * volumeOf(p.shape) / volume;
        const Vec3 d = toVec(p.local.getOrigin()) - com;
        // Shapes on the body's own object are only shifted, never turned, so their axes already
        // match. Child shapes may be rotated.
        const Vec3 own = p.member.object == &o ? inertiaOf(p.shape, m)
                                               : diagonalIn(p.local.getBasis(), inertiaOf(p.shape, m));
        // Parallel axis theorem, diagonal only: mass 1 at d = (0, 2, 0) adds (4, 0, 4).
        inertia += own + m * (Vec3(glm::dot(d, d)) - d * d);
    }
    if (solid.empty()) inertia = Vec3(0.1f * mass); // a 0.5 m ball's worth, so a bare body still turns
    return {com, mass, inertia};
}

// Creates the body, or refits the existing one in place so that its velocity survives a collider
// change. The caller has set r.body and removed the old standalones.
void PhysicsWorld3D::ImplOps::buildBody(ObjectRecord& r, const std::vector<Member>& members) {
    Rigidbody3D& b = *r.body;
    GameObject& o = *r.object;
    const Vec3 sc = absScale(o);
    r.builtScale = sc;
    // Decided before anything is touched; the steps below that set starting velocity and poses run
    // for a new body only.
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
            // This comes before the trigger test, so trigger planes are dropped too. A skipped
            // collider joins no list and therefore gets no recorded owner.
            continue;
        }
        Placed p{m, {}, {}};
        if (m.object == &o) {
            p.shape = scaled(c, sc);
            p.local = translation(p.shape.center);
        } else {
            // A child shape takes the child's own world scale, while its placement comes from the
            // two poses.
            p.shape = scaled(c, absScale(*m.object));
            p.local = fromWorld * transformPose(*m.object) * translation(p.shape.center);
        }
        (c.isTrigger() ? triggers : solid).push_back(p);
    }

    const MassProps props = massOf(b, o, sc, solid);
    const Vec3 com = props.com;
    const float mass = props.mass;
    const Vec3 inertia = props.inertia;
    // Shifts a placement from the object's frame to the centre-of-mass frame: with com (0, 1, 0),
    // a shape at (0, 1.5, 0) lands at (0, 0.5, 0).
    const auto fromCom = [&](const btTransform& local) {
        return btTransform(local.getBasis(), local.getOrigin() - toBt(com));
    };

    auto compound = std::make_unique<btCompoundShape>();
    std::vector<std::unique_ptr<btCollisionShape>> children;
    // The compound keeps plain pointers, so the children must be stored beside it. Their order is
    // the child index that contacts report.
    for (const Placed& p : solid) {
        children.push_back(makeShape(p.shape));
        compound->addChildShape(fromCom(p.local), children.back().get());
    }

    if (created) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), toBt(inertia));
        r.rigid = std::make_unique<btRigidBody>(info);
        // The record lives on the heap and bodyEntry is assigned in place, so this address holds
        // for the body's whole life.
        r.rigid->setUserPointer(&r.bodyEntry);
    } else {
        // Taken out before the shape is swapped, so that Bullet drops pairs and contacts computed
        // for the old one. addBodyToWorld puts it back at the end.
        im.world.removeRigidBody(r.rigid.get());
        r.rigid->setCollisionShape(compound.get());
    }
    // The old compound is freed here, once the body points at the new one, and its children after
    // it.
    r.compound = std::move(compound);
    r.childShapes = std::move(children);

    btRigidBody& rb = *r.rigid;
    // Asks Bullet to call its global contact-added callback for new points on this body.
    int flags = rb.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    flags = b.kinematic_ ? (flags | btCollisionObject::CF_KINEMATIC_OBJECT)
                         : (flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.setCollisionFlags(flags);
    // Done while the body is out of the world: setMassProps also sets or clears Bullet's static
    // flag, which is read when the body is added.
    if (b.kinematic_)
        rb.setMassProps(0, btVector3(0, 0, 0));
    else
        rb.setMassProps(mass, toBt(inertia));
    r.com = com;
    // Recomputed from the object's pose, so a shifted centre of mass does not move the object.
    const btTransform bodyPose = objectPose * translation(com);
    rb.setCenterOfMassTransform(bodyPose);
    rb.updateInertiaTensor();
    if (created) {
        // The factors zero the start speed along locked axes. A rebuilt body skips this and keeps
        // the speed it has.
        rb.setLinearVelocity(b.kinematic_ ? btVector3(0, 0, 0) : toBt(b.velocity_ * b.linearFactor_));
        rb.setAngularVelocity(b.kinematic_ ? btVector3(0, 0, 0)
                                           : toBt(b.angularVelocity_ * b.angularFactor_));
        // Gives resetFault somewhere to return to before any step has run; the identity stands in
        // if the starting pose itself is not finite.
        r.lastFinite = finite(bodyPose.getOrigin()) ? bodyPose : btTransform::getIdentity();
        b.previousPosition_ = b.currentPosition_ = o.transform().position();
        b.previousRotation_ = b.currentRotation_ = o.transform().rotation();
        // Recorded only at creation. On a rebuild, overwriting these would hide a Transform move
        // still waiting to be picked up.
        r.writtenPosition = o.transform().position();
        r.writtenRotation = o.transform().rotation();
    }

    // Stays null when every solid collider sits on a child object.
    Collider3D* firstOwn = nullptr;
    for (const Placed& p : solid)
        if (p.member.object == &o) {
            firstOwn = p.member.collider;
            break;
        }
    r.bodyEntry = CollisionEntry{b.id_, &o, nullptr, firstOwn, &b, false, &r};
    // childParts points into childEntries and at bodyEntry, so these lists are always cleared and
    // refilled together.
    r.childColliders.clear();
    r.childParts.clear();
    r.childEntries.clear();
    // Runs in the same order as the compound was filled, so index i means the same shape in the
    // compound, childColliders and childParts.
    for (const Placed& p : solid) {
        r.childColliders.push_back(p.member.collider);
        if (p.member.object == &o) {
            r.childParts.push_back(&r.bodyEntry);
            continue;
        }
        // Each entry is allocated on its own so that the pointer put in childParts survives growth
        // of the vector.
        r.childEntries.push_back(std::make_unique<CollisionEntry>(
            CollisionEntry{p.member.collider->id_, p.member.object, &o, p.member.collider, &b, false}));
        r.childParts.push_back(r.childEntries.back().get());
    }
    addBodyToWorld(r);
    // What held it up may be gone: a sleeping body would hang in the air.
    if (!created && !b.kinematic_) rb.activate(true);

    // Last, because each trigger is placed from the body's final world transform.
    addTriggers(r, triggers, com);
}

void PhysicsWorld3D::ImplOps::addTriggers(ObjectRecord& r, const std::vector<Placed>& triggers,
                                          const Vec3& com) {
    Rigidbody3D& b = *r.body;
    GameObject& o = *r.object;
    btRigidBody& rb = *r.rigid;
    for (const Placed& p : triggers) {
        Collider3D* c = p.member.collider;
        auto sa = std::make_unique<StandaloneCollider>();
        sa->collider = c;
        sa->shape = makeShape(p.shape);
        // Held relative to the centre of mass, so the body's world transform times this gives the
        // trigger's pose directly; teleport uses the same product.
        sa->local = btTransform(p.local.getBasis(), p.local.getOrigin() - toBt(com));
        sa->object = std::make_unique<btCollisionObject>();
        sa->object->setCollisionShape(sa->shape.get());
        sa->object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Bullet skips a pair when both sides are inactive. Keeping the trigger active lets it go
        // on seeing bodies that have fallen asleep.
        sa->object->forceActivationState(DISABLE_DEACTIVATION);
        sa->object->setWorldTransform(rb.getWorldTransform() * sa->local);
        // Null when the trigger is on the body's own object, since the entry's object then already
        // names it.
        GameObject* bodyObject = p.member.object == &o ? nullptr : &o;
        sa->entry = CollisionEntry{c->id_, p.member.object, bodyObject, c, &b, true};
        sa->object->setUserPointer(&sa->entry);
        im.world.addCollisionObject(sa->object.get(), group(r.layer), triggerMask(r.layer));
        r.standalone.push_back(std::move(sa));
    }
}

// Also called with no members when a record has lost everything; it then adds nothing and rebuild
// drops the record.
void PhysicsWorld3D::ImplOps::buildStatics(ObjectRecord& r, const std::vector<Member>& members) {
    GameObject& o = *r.object;
    const Vec3 sc = absScale(o);
    r.builtScale = sc;
    const btTransform pose = transformPose(o);
    r.writtenPosition = o.transform().position();
    r.writtenRotation = o.transform().rotation();
    for (const Member& m : members) {
        Collider3D* c = m.collider;
        // One scale fits all, because membersFor gives an object without a body only its own
        // colliders. Planes are accepted here.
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
        im.world.addCollisionObject(sa->object.get(), group(r.layer), maskOf(*sa, r.layer));
        // Static pairs are never tested: that is what keeps a static trigger blind to a sleeping body.
        sa->object->setActivationState(ISLAND_SLEEPING);
        r.standalone.push_back(std::move(sa));
    }
}

void PhysicsWorld3D::ImplOps::removeStandalones(ObjectRecord& r) {
    // Bullet holds plain pointers to these objects, so they leave the world before clear() frees
    // them.
    for (auto& s : r.standalone)
        im.world.removeCollisionObject(s->object.get());
    r.standalone.clear();
}

void PhysicsWorld3D::ImplOps::destroyBody(ObjectRecord& r) {
    if (!r.rigid) return;
    // Constraints refer to the rigid body directly, so joints on either end must be unbuilt before
    // it is freed.
    for (auto& j : im.joints)
        if (j->self == &r || j->connected == &r) unbuildJoint(*j);
    im.world.removeRigidBody(r.rigid.get());
    // Freed from the user down: the body, then the compound it points to, then the shapes the
    // compound points to.
    r.rigid.reset();
    r.compound.reset();
    r.childShapes.clear();
    r.childColliders.clear();
    r.childParts.clear();
    r.childEntries.clear();
    if (r.body) {
        // Other code follows record_ from the component, as velocityOf does, so the link is cut
        // along with the body.
        r.body->record_ = nullptr;
        r.body->velocity_ = Vec3(0); // a body that comes back starts at rest
        r.body->angularVelocity_ = Vec3(0);
    }
    r.body = nullptr;
}

void PhysicsWorld3D::ImplOps::forgetOwners(const ObjectRecord& r) {
    for (Collider3D* c : membersOf(r)) {
        auto it = im.colliderOwners.find(c);
        // Erased only if this record is still the named owner. A collider already taken over by
        // another record keeps its new owner, whichever of the two is rebuilt first.
        if (it != im.colliderOwners.end() && it->second == r.object) im.colliderOwners.erase(it);
    }
}

/// Builds o's record afresh from what is live now: a body with its colliders and those below it, or
/// o's static colliders, or nothing.
void PhysicsWorld3D::ImplOps::rebuild(GameObject& o) {
    ObjectRecord* r = recordOf(o);
    Rigidbody3D* body = liveBody(o);
    const std::vector<Member> members = membersFor(o);
    if (!r) {
        // Nothing to hold and nothing held: no empty record is made.
        if (!body && members.empty()) return;
        auto rec = std::make_unique<ObjectRecord>();
        rec->object = &o;
        rec->layer = std::clamp(o.layer, 0, kLayerCount - 1);
        r = rec.get();
        im.byObject[&o] = r;
        // The vector owns the record while byObject only points to it. Appending puts a new object
        // last in the step order.
        im.records.push_back(std::move(rec));
    }
    // The order from here matters: the old sides are copied and owners forgotten while the record
    // still lists them, and only then is anything torn down.
    const std::vector<CollisionEntry> before = entriesOf(*r);
    forgetOwners(*r);
    // Only a different or missing body is destroyed. The same body stays and buildBody refits it,
    // keeping its motion.
    if (r->body && r->body != body) destroyBody(*r);
    removeStandalones(*r);
    if (body) {
        r->body = body;
        body->record_ = r;
        buildBody(*r, members);
    } else {
        buildStatics(*r, members);
    }
    // Written from what was really built, so a plane skipped on a body gets no owner.
    for (Collider3D* c : membersOf(*r))
        im.colliderOwners[c] = &o;
    const std::vector<CollisionEntry> after = entriesOf(*r);
    for (const CollisionEntry& e : before) {
        // A collider switched from solid to trigger keeps its key but is not the same side: its
        // pairs end, and their exits wait for the next scan.
        auto same = std::find_if(after.begin(), after.end(), [&](const auto& a) { return a.sameSideAs(e); });
        if (same == after.end())
            endPairsOf(e.key);
        else
            refreshPairsOf(*same);
    }

    if (!r->rigid && r->standalone.empty()) {
        // The map entry goes first, then the record itself; r must not be used afterwards.
        im.byObject.erase(&o);
        std::erase_if(im.records, [&](const auto& p) { return p.get() == r; });
    } else {
        refreshJoints(o);
    }
}

// Bullet fixes an object's group and mask when it is added, so a layer change means taking it out
// and adding it again. r.layer must already hold the new layer.
void PhysicsWorld3D::ImplOps::refilter(ObjectRecord& r) {
    if (r.rigid) {
        im.world.removeRigidBody(r.rigid.get());
        addBodyToWorld(r);
    }
    for (auto& s : r.standalone) {
        im.world.removeCollisionObject(s->object.get());
        im.world.addCollisionObject(s->object.get(), group(r.layer), maskOf(*s, r.layer));
        // Without a body the standalones are statics, which rest as asleep. With one they are
        // triggers that must stay active.
        if (!r.rigid) s->object->setActivationState(ISLAND_SLEEPING);
    }
}

// Needs a built body. The pose is that of the centre of mass, not of the object, and velocity is
// left as it was.
void PhysicsWorld3D::ImplOps::teleport(ObjectRecord& r, const btTransform& bodyPose) {
    btRigidBody& rb = *r.rigid;
    rb.setCenterOfMassTransform(bodyPose);
    rb.activate(true);
    // Triggers are separate Bullet objects, so they are carried along here by hand.
    for (auto& s : r.standalone)
        s->object->setWorldTransform(bodyPose * s->local);
    // Refreshes the body's bounds at once, so a query made before the next step looks for it in
    // the new place.
    im.world.updateSingleAabb(&rb);
}

} // namespace wb
