#pragma once
// The game's own pictures for the UI, painted by code and registered by name as the engine's built-in
// sprites are: the sides' kick buttons and the ring of a held one, the goal, out and win banners, and the
// promotion panel's picture.

namespace wb {
class UiSpriteRegistry;
} // namespace wb

namespace wb::content {

void addGameSprites(UiSpriteRegistry& sprites);

} // namespace wb::content
