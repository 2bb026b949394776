#pragma once
// Every texture of the match scene, painted by code: the striped pitch with its lines, the grass around
// it, the nets, the crowds of both stands, the boards, the ball, the figures' faces and boots, the blob
// shadow, the shop's uniforms (each a UniformLook of the table in ShopUniforms, painted by paintUniform)
// and the hair, shirt and shoe sprites of the appearance panels (OutfitSprites).

#include "content/ArenaData.h"
#include "platform/render/Image.h"

namespace wb {
class TextureLibrary;
}

namespace wb::content {

struct UniformLook {
    /// Patterns are bold on purpose: a torso is a dozen pixels wide on a 1280×720 view, so a pattern reads
    /// only in a few broad shapes (five stripes, three hoops, a 4×4 chequer).
    enum class Pattern {
        Plain,      // the shirt colour alone
        Pinstripes, // thin lines of the second colour over the shirt colour
        Stripes,    // five upright bands, the shirt colour outside
        Hoops,      // three bands of the second colour across
        Band,       // one broad band across the chest
        Halves,     // left half shirt, right half second
        Quarters,   // halves that swap colours at the waist
        Sash,       // a broad diagonal from the left shoulder
        Chevron,    // a broad V across the chest
        Chequers,   // a 4 × 4 board
        Fade,       // the shirt colour at the shoulders fading to the second at the hem
    };
    Color shirt{0.15f, 0.35f, 0.85f, 1};
    Color second{1, 1, 1, 1}; // the pattern's colour
    Color trim{1, 1, 1, 1};   // collar, hem and cuffs
    Pattern pattern = Pattern::Plain;
};

/// A uniform: the shirt colour with its pattern in the second colour, a trim band at the collar (the top of
/// the picture) and at the hem. Every face of a figure's torso shows the whole picture; arms and thighs wrap
/// it round.
Image paintUniform(const UniformLook& look);

/// Adds every texture the match scene names (the pitch painted for that arena), the 40 shop uniforms
/// ("Blue_forma0" … "Blue_forma39"), Red's own "Red_forma1", and the hair, shirt and shoe sprites.
void addGameTextures(TextureLibrary& textures, const ArenaData& arena);

} // namespace wb::content
