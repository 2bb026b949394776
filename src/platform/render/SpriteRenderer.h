#pragma once
// A flat picture on a scene object, seen from the side the cameras watch the pitch from (+x): a hair
// style, a shirt, a pair of shoes on a figure. Game code sets the sprite's name (a texture of the
// renderer's library); with no name nothing is drawn. It draws through a MeshRenderer on the same object,
// which it keeps in step: a plane of the sprite's size facing +x, the picture upright with its left edge
// towards -z (the left of the screen as the cameras look).

#include "platform/render/MeshRenderer.h"

#include <string>

namespace wb {

class SpriteRenderer : public Cloneable<SpriteRenderer> {
public:
    std::string sprite;    // texture name; empty: nothing shown
    Color color;           // tint
    Vec2 size{0.3f, 0.3f}; // m: width (along z) and height (along y)
    int sortingOrder = 0;  // larger draws over smaller (a sprite over its outline)
    bool flipX = false;    // mirrored left to right: a side-on picture drawn for one facing, on the other

    /// The plane that shows the sprite now, for the MeshRenderer beside it.
    void apply(MeshRenderer& mesh) const;

    void lateUpdate() override;
};

} // namespace wb
