#include "menus/DropShadow.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Label.h"

namespace wb {

void DropShadow::lateUpdate() {
    if (!label) return;
    constexpr float kDrop = 0.1f; // down along the world's up axis, after the offset
    Transform& t = transform();
    t.setLocalPosition(label->transform().localPosition() + zeropos);
    t.setPosition(t.position() - Vec3(0, kDrop, 0));
    // The copy says what its label says, in the label's size.
    auto* own = gameObject().getComponent<ui::Label>();
    const auto* shown = label->getComponent<ui::Label>();
    if (!own || !shown) return;
    if (own->text() != shown->text()) own->setText(shown->text());
    own->fontSize = shown->fontSize;
}

} // namespace wb
