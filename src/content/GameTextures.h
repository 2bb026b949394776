#pragma once
// Every texture of the match scene, painted by code: the striped pitch with its lines, the grass around
// it, the nets, the crowds of both stands, the boards, the ball, the figures' faces and boots, the blob
// shadow, and the uniforms. A uniform is a UniformLook painted by paintUniform; the shop's uniforms are
// added the same way: `textures.add("Blue_forma7", [] { return paintUniform({...}); })`.

#include "content/ArenaData.h"
#include "platform/render/Image.h"

namespace wb {
class TextureLibrary;
}

namespace wb::content {

struct UniformLook {
    enum class Pattern { Plain, Stripes, Hoops, Sash, Halves };
    Color shirt{0.15f, 0.35f, 0.85f, 1};
    Color trim{1, 1, 1, 1};
    Pattern pattern = Pattern::Plain;
};

/// A uniform: the shirt colour with its pattern in the trim colour and a trim band at the collar (the top
/// of the picture) and the hems. Every face of a figure's torso shows the whole picture.
Image paintUniform(const UniformLook& look);

/// The placeholder look of uniform n (0..39) of a side, until the shop's uniforms arrive: uniform 0 is the
/// side's plain colour, the others vary hue and pattern.
UniformLook placeholderUniform(bool red, int n);

/// Adds every texture the match scene names (the pitch painted for that arena), and the 40 placeholder
/// uniforms of each side
/// ("Blue_forma0" … "Blue_forma39", "Red_forma0" … "Red_forma39").
void addGameTextures(TextureLibrary& textures, const ArenaData& arena);

} // namespace wb::content
