#pragma once
// A label's shadow: a copy of the label, its child, kept every frame at a fixed offset from it and a
// little lower still.

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace wb {

class DropShadow : public Component {
public:
    Vec3 zeropos{-0.1f, 0.2f, 0}; // local offset from the label (scene value)

    void update() override;
};

} // namespace wb
