#pragma once
// The figures' own colours, one place for every picture of a figure: the match figure's textures, its
// looks in the shop, the preview figure and the outfit pictures.

#include "platform/scene/Math.h"

namespace wb::content::palette {

inline constexpr Color kSkin{0.96f, 0.78f, 0.62f, 1};
inline constexpr Color kSkinShade{0.86f, 0.64f, 0.50f, 1};
inline constexpr Color kHair{0.22f, 0.14f, 0.08f, 1}; // the match figure's own hair
inline constexpr Color kSock{0.95f, 0.95f, 0.95f, 1};
inline constexpr Color kSockBand{0.55f, 0.55f, 0.60f, 1};
inline constexpr Color kBoot{0.10f, 0.10f, 0.12f, 1};
// Near black and a little see-through, so it frames a part without looking drawn on.
inline constexpr Color kOutline{0.07f, 0.07f, 0.09f, 0.92f};

} // namespace wb::content::palette
