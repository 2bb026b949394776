#pragma once
// The uniforms of the shop, authored as a table of looks: uniform 0 is Blue's free classic blue, 1 to 39
// are sold and grow more desirable with their number (plain kits first, then stripes and hoops, then
// halves, sashes, quarters, chevrons and chequers, and the flashiest last). Red's own uniform 0 is a plain
// red. Every pair of the 41 pictures is told apart at the size a figure is drawn (tested).

#include "content/GameTextures.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace wb::content {

/// Uniform n of the shop (0 to kUniformCount − 1), painted as "Blue_forma<n>".
const UniformLook& shopUniform(int n);
/// Red's own uniform 0, painted as "Red_forma1".
const UniformLook& redOwnUniform();
/// Every uniform picture with its texture name: the shop's 40 and Red's own.
std::vector<std::pair<std::string, UniformLook>> uniformPictures();

} // namespace wb::content
