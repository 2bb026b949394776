#pragma once
// The hair styles, shirt items and shoes of the appearance panels, painted by code. Each item is one
// painting, run twice: as a texture of the renderer's library (for the sprite holders on the 3D figures)
// and as a UI sprite of the same name (for the panels' figure), so the two always match. The pictures are
// side-on, facing right (+z, the way Blue plays); the figures mirror them for Red.
//
// A sprite and its outline share one rectangle: the outline is the item's silhouette grown and dark, drawn
// behind it, so the item reads on any uniform or panel colour.
//
// Shirt items are worn over the uniform, so none of them covers it: collars, a placket, piping, a badge, a
// a star, shoulder stripes, a laced neck; the uniform's colours and pattern stay the figure's own.

#include "platform/scene/Math.h"

namespace wb {
class TextureLibrary;
class UiSpriteRegistry;
} // namespace wb

namespace wb::content {

/// The rectangles the pictures are painted for, in metres on a figure (the holders' sizes).
inline constexpr Vec2 kHairSpriteSize{0.44f, 0.40f};  // over the head, its centre 0.06 m above the head's
inline constexpr Vec2 kShirtSpriteSize{0.32f, 0.66f}; // over torso and chest together, on their side
inline constexpr Vec2 kShoeSpriteSize{0.26f, 0.14f};  // a boot seen from the side, its sole on the ground
inline constexpr float kHairAboveHead = 0.06f;        // m: the hair picture's centre over the head's centre
inline constexpr float kHeadRadius = 0.17f;           // m: the head the hair is painted round
/// The UI sprites' natural size is 200 canvas units a metre of figure: hair, shirt and shoes drawn at their
/// own sizes (hair 88 × 80, shirt 64 × 132, shoes 52 × 28) fit one figure together.
inline constexpr float kOutfitUnitsPerMetre = 200;

/// "hair0".. with "hairOutline0".., "shirt0".. with "shirtOutline0".., "shoes0".. as textures.
void addOutfitTextures(TextureLibrary& textures);

/// The same pictures as UI sprites, the preview figure of every uniform ("preview_Blue_forma7", …) and the
/// body of each team's appearance panel figure ("looksBodyBlue", "looksBodyRed").
/// Painted the first time a panel shows them.
void addOutfitSprites(UiSpriteRegistry& sprites);

} // namespace wb::content
