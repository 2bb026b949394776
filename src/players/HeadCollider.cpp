#include "players/HeadCollider.h"

#include "platform/scene/GameObject.h"

namespace wb {

void HeadCollider::onCollisionEnter2D(const Collision2D& c) {
    [[maybe_unused]] const bool same = c.other && c.other->tag == tag;
}

} // namespace wb
