#pragma once
// The "you" arrows stand over the human's figures wherever the camera shows them: every frame, after the
// cameras have moved, each arrow that shows is put over the head of its figure, projected through the
// active camera into the canvas. The menu's arrow routine decides which arrows show and for how long.

#include "platform/scene/Component.h"

#include <array>

namespace wb {

class GameObject;

class YouArrows : public Component {
public:
    static constexpr float kAboveRoot = 1.62f; // m above a figure's root: just over its head
    static constexpr float kArrowLift = 30;    // canvas units from that point up to the arrow's centre

    /// The arrows in the order of MainScript::arrowIcons (Red keeper, Red striker, Blue keeper, Blue
    /// striker) and the figure each points at.
    std::array<GameObject*, 4> arrows{};
    std::array<GameObject*, 4> figures{};

    void lateUpdate() override;
};

} // namespace wb
