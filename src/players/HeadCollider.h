#pragma once
// The punching figure's head: on a contact it compares the other collider's tag with its own `tag` field,
// and nothing follows from it yet (a hook for a knock-down).

#include "platform/scene/Component.h"

#include <string>

namespace wb {

class HeadCollider : public Component {
public:
    std::string tag; // the tag it looks out for

    void onCollisionEnter2D(const Collision2D& c) override;
};

} // namespace wb
