#pragma once
// The cup tournaments' pictures, painted by code: the flags of the cup countries from stripes, crosses,
// discs, stars and triangles, each a UI sprite named by its country's code ("TUR", "BRA", …; see
// CupCountries), and the fixture's trophy ("cupTrophy", white, tinted by the tier). A flag is 3:2, drawn at
// 120 × 80 canvas units on the country panel and smaller on the fixture. Depends on the UI sprite registry.

#include <string_view>

namespace wb {
class UiSpriteRegistry;
}

namespace wb::content {

inline constexpr int kFlagWidth = 150; // pixels of a painted flag
inline constexpr int kFlagHeight = 100;

/// One UI sprite per cup country, named by its code, and the trophy; painted the first time a panel shows
/// them.
void addCupSprites(UiSpriteRegistry& sprites);
/// Whether a code has a painting of its own (every cup country has one).
bool hasFlagPainting(std::string_view code);

} // namespace wb::content
