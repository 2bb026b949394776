#include "menus/DropShadow.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"

namespace wb {

void DropShadow::update() {
    constexpr float kDrop = 0.1f; // down along the world's up axis, after the offset
    Transform& t = transform();
    t.localPosition = zeropos;
    t.setPosition(t.position() - Vec3(0, kDrop, 0));
    // The copy says what its label says.
    if (auto* own = gameObject().getComponent<ui::Label>())
        if (const Transform* parent = t.parent())
            if (auto* label = parent->gameObject().getComponent<ui::Label>()) own->setText(label->text());
}

} // namespace wb
