// The contact tracker: the touching pairs after each step, what entered, stayed and left, and the pairs
// of colliders that went away.
#include "platform/physics3d/PhysicsWorld3D_ops.h"

namespace wb {

void PhysicsWorld3D::ImplOps::endPairsOf(std::uint64_t key) {
    for (auto it = im.pairs.begin(); it != im.pairs.end();) {
        if (std::get<0>(it->first) == key || std::get<1>(it->first) == key) {
            im.pendingExits.push_back(std::move(it->second));
            it = im.pairs.erase(it);
        } else {
            ++it;
        }
    }
}

/// A side that is still there keeps its pairs, with its entry refreshed so exits name live colliders.
void PhysicsWorld3D::ImplOps::refreshPairsOf(const CollisionEntry& e) {
    for (auto& [key, p] : im.pairs) {
        if (p.a.key == e.key) p.a = e;
        if (p.b.key == e.key) p.b = e;
    }
}

Vec3 PhysicsWorld3D::ImplOps::velocityOf(const CollisionEntry& e) const {
    return e.body && e.body->record_ ? e.body->record_->preStepVelocity : Vec3(0);
}

void PhysicsWorld3D::ImplOps::scanAndDeliver() {
    std::map<PairKey, PairState> current;
    const int n = im.dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = im.dispatcher.getManifoldByIndexInternal(i);
        if (!entryOf(m->getBody0()) || !entryOf(m->getBody1())) continue;
        // Each point names the child shape on either side: one manifold may hold several pairs.
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            if (pt.getDistance() > kTouchDistance) continue;
            const CollisionEntry* e0 = partOf(m->getBody0(), pt.m_index0);
            const CollisionEntry* e1 = partOf(m->getBody1(), pt.m_index1);
            if (e0->object == e1->object || (e0->trigger && e1->trigger) ||
                (e0->body && e0->body == e1->body))
                continue;
            const bool trigger = e0->trigger || e1->trigger;
            const bool swapped = e0->key > e1->key;
            const CollisionEntry& a = swapped ? *e1 : *e0;
            const CollisionEntry& b = swapped ? *e0 : *e1;
            const PairKey key{a.key, b.key, trigger};
            auto it = current.find(key);
            const bool inserted = it == current.end();
            if (inserted) it = current.insert(freshNode(key)).position;
            PairState& p = it->second;
            if (inserted) {
                p.a = a;
                p.b = b;
                p.trigger = trigger;
                p.relativeVelocityForA = velocityOf(b) - velocityOf(a);
            }
            if (trigger) continue;
            ContactPoint cp;
            cp.point = toVec((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
            // Bullet's normal points from body 1 towards body 0.
            cp.normal = toVec(swapped ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB);
            cp.separation = pt.getDistance();
            p.pointsForA.push_back(cp);
        }
    }

    // Game code may end pairs while the exits and events are delivered: they are copies, in storage of
    // their own.
    std::size_t exitCount = 0;
    auto exit = [&](const PairState& p) {
        if (exitCount == im.exits.size()) im.exits.emplace_back();
        im.exits[exitCount++] = p;
    };
    for (const PairState& p : im.pendingExits)
        exit(p);
    im.pendingExits.clear();
    for (auto& [key, p] : im.pairs)
        if (!current.contains(key)) exit(p);
    std::size_t count = 0;
    for (auto& [key, p] : current) {
        if (count == im.events.size()) im.events.emplace_back();
        im.events[count].first = p;
        im.events[count].second = im.pairs.contains(key) ? Phase::Stay : Phase::Enter;
        ++count;
    }
    while (!im.pairs.empty())
        im.spareNodes.push_back(im.pairs.extract(im.pairs.begin()));
    im.pairs = std::move(current);

    // Game code runs from here on and may change the world; what it changes is seen at the next step.
    for (std::size_t i = 0; i < exitCount; ++i)
        deliverPair(im.exits[i], Phase::Exit);
    for (std::size_t i = 0; i < count; ++i)
        deliverPair(im.events[i].first, im.events[i].second);
}

/// A map node for a pair new to this step's scan: one of a pair that ended, emptied, or a new one.
std::map<PairKey, PairState>::node_type PhysicsWorld3D::ImplOps::freshNode(const PairKey& key) {
    if (im.spareNodes.empty()) {
        std::map<PairKey, PairState> one;
        one.try_emplace(key);
        return one.extract(one.begin());
    }
    auto node = std::move(im.spareNodes.back());
    im.spareNodes.pop_back();
    node.key() = key;
    // A new pair's state, keeping only the room of the ended pair's contact list.
    PairState& p = node.mapped();
    std::vector<ContactPoint> points = std::move(p.pointsForA);
    points.clear();
    p = PairState{};
    p.pointsForA = std::move(points);
    return node;
}

} // namespace wb
