#pragma once
// Shapes the sprites are painted from, shared by the engine's built-in sprites and the game's own
// pictures: the looks of the coloured buttons, a 9-sliceable rounded square and a football.
// CPU only. Depends on platform/render's painter and registry.

#include "platform/render/UiSpriteRegistry.h"

namespace wb {

/// A coloured look: a gradient body from top to bottom and a rim.
struct UiLook {
    Color top, bottom, rim;
};

namespace uiLooks {
inline constexpr UiLook blue{{0.38f, 0.64f, 1, 1}, {0.14f, 0.38f, 0.86f, 1}, {0.06f, 0.18f, 0.5f, 1}};
inline constexpr UiLook red{{1, 0.45f, 0.4f, 1}, {0.82f, 0.14f, 0.14f, 1}, {0.45f, 0.05f, 0.05f, 1}};
inline constexpr UiLook green{{0.45f, 0.88f, 0.4f, 1}, {0.16f, 0.62f, 0.2f, 1}, {0.05f, 0.32f, 0.08f, 1}};
inline constexpr UiLook orange{{1, 0.72f, 0.25f, 1}, {0.95f, 0.45f, 0.06f, 1}, {0.55f, 0.22f, 0.02f, 1}};
inline constexpr UiLook grey{{0.78f, 0.8f, 0.84f, 1}, {0.52f, 0.55f, 0.6f, 1}, {0.28f, 0.3f, 0.35f, 1}};
inline constexpr UiLook white{{1, 1, 1, 1}, {0.86f, 0.88f, 0.92f, 1}, {0.55f, 0.58f, 0.66f, 1}};
} // namespace uiLooks

/// A rounded square meant to be 9-sliced: gradient body, a rim, and a soft gloss that stays in the top
/// border so stretching never smears it.
UiSpriteDef roundedSquare(int size, float radius, float border, UiLook look, float rimWidth, bool gloss);
/// A football of radius r at c: white with a dark centre patch and seams out to the edge.
void paintBall(UiSpritePainter& p, Vec2 c, float r);

} // namespace wb
