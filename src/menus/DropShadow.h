#pragma once
// A label's shadow: a copy of the label kept every frame at a fixed offset from it and a little lower
// still. The shadow is the label's sibling, made before it, so that it draws behind the label; it follows
// the label after the frame's sequences have written to it, so that it never shows the text of a refresh
// before.

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace wb {

class GameObject;

class DropShadow : public Component {
public:
    Vec3 zeropos{-0.1f, 0.2f, 0}; // offset from the label, in their parent's space (scene value)
    GameObject* label = nullptr;  // the label shadowed, a sibling drawn after this one (scene value)

    void lateUpdate() override;
};

} // namespace wb
