/*
 * Keeps the looks of the uniforms in one fixed table and hands them out by number. A row's place
 * in kShop is its uniform number, so putting a row in the middle renumbers all that follow, and
 * new kits belong at the end, with kUniformCount raised to match. Red's own uniform stands outside
 * the table and has no number. uniformPictures pairs both kinds with their texture names.
 */
#include "content/ShopUniforms.h"

#include "content/OutfitNames.h"

#include <algorithm>

namespace wb::content {

namespace {

using P = UniformLook::Pattern;

// The kit colours: saturated and far apart, so two kits never differ by a shade alone.
constexpr Color kClassicBlue{0.12f, 0.34f, 0.86f, 1};
// Also the shirt of kRedOwn, so a change here recolours Red's own uniform along with the shop's
// red kits.
constexpr Color kRed{0.86f, 0.13f, 0.13f, 1};
constexpr Color kWhite{0.95f, 0.95f, 0.94f, 1};
constexpr Color kBlack{0.10f, 0.10f, 0.12f, 1};
constexpr Color kNavy{0.07f, 0.11f, 0.36f, 1};
// Shared by several rows, as the other colours are: a new value here changes the shirts of 5, 14
// and 26 and the second colour of 16 and 31.
constexpr Color kSky{0.45f, 0.74f, 0.96f, 1};
constexpr Color kGreen{0.06f, 0.52f, 0.22f, 1};
constexpr Color kLime{0.62f, 0.92f, 0.12f, 1};
constexpr Color kYellow{0.99f, 0.85f, 0.08f, 1};
constexpr Color kOrange{0.99f, 0.50f, 0.06f, 1};
constexpr Color kPurple{0.44f, 0.16f, 0.66f, 1};
constexpr Color kMaroon{0.48f, 0.06f, 0.14f, 1};
constexpr Color kPink{0.98f, 0.42f, 0.70f, 1};
constexpr Color kTeal{0.0f, 0.56f, 0.56f, 1};
constexpr Color kGold{0.86f, 0.67f, 0.22f, 1};

// Keeps each table row to one line; the order is shirt, second colour, trim, pattern. The three
// colours have the same type, so swapping two of them still compiles.
constexpr UniformLook look(Color shirt, Color second, Color trim, P pattern) {
    return UniformLook{shirt, second, trim, pattern};
}

// clang-format off
const std::array<UniformLook, kUniformCount> kShop = {{
    // 0: free
    look(kClassicBlue, kWhite,  kWhite,  P::Plain),
    // 1 to 8: plain kits in one colour with a trim
    look(kWhite,       kNavy,   kNavy,   P::Plain),
    look(kGreen,       kWhite,  kWhite,  P::Plain),
    look(kYellow,      kGreen,  kGreen,  P::Plain),
    look(kBlack,       kWhite,  kWhite,  P::Plain),
    look(kSky,         kNavy,   kNavy,   P::Plain),
    look(kOrange,      kBlack,  kBlack,  P::Plain),
    look(kPurple,      kWhite,  kWhite,  P::Plain),
    look(kMaroon,      kGold,   kGold,   P::Plain),
    // 9 to 17: two colours in lines: pinstripes, stripes and hoops
    look(kNavy,        kWhite,  kWhite,  P::Pinstripes),
    look(kWhite,       kBlack,  kBlack,  P::Stripes),
    look(kRed,         kWhite,  kWhite,  P::Stripes),
    look(kClassicBlue, kBlack,  kBlack,  P::Stripes),
    look(kGreen,       kWhite,  kGreen,  P::Hoops),
    look(kSky,         kWhite,  kWhite,  P::Hoops),
    look(kBlack,       kYellow, kYellow, P::Hoops),
    look(kMaroon,      kSky,    kSky,    P::Hoops),
    look(kWhite,       kRed,    kRed,    P::Band),
    // 18 to 26: halves, sashes and quarters
    look(kClassicBlue, kWhite,  kWhite,  P::Halves),
    look(kRed,         kBlack,  kBlack,  P::Halves),
    look(kGold,        kNavy,   kNavy,   P::Halves),
    look(kWhite,       kRed,    kRed,    P::Sash),
    look(kWhite,       kBlack,  kBlack,  P::Sash),
    look(kYellow,      kBlack,  kBlack,  P::Sash),
    look(kClassicBlue, kWhite,  kClassicBlue, P::Quarters),
    look(kRed,         kYellow, kRed,    P::Quarters),
    look(kSky,         kNavy,   kNavy,   P::Quarters),
    // 27 to 33: chevrons and chequers
    look(kWhite,       kClassicBlue, kClassicBlue, P::Chevron),
    look(kBlack,       kRed,    kRed,    P::Chevron),
    look(kPurple,      kGold,   kGold,   P::Chevron),
    look(kRed,         kWhite,  kRed,    P::Chequers),
    look(kNavy,        kSky,    kSky,    P::Chequers),
    look(kBlack,       kYellow, kBlack,  P::Chequers),
    look(kTeal,        kWhite,  kWhite,  P::Band),
    // 34 to 39: the flashy ones
    look(kYellow,      kRed,    kRed,    P::Fade),
    look(kTeal,        kNavy,   kWhite,  P::Fade),
    look(kGold,        kBlack,  kBlack,  P::Plain),
    look(kBlack,       kLime,   kLime,   P::Chevron),
    look(kPink,        kBlack,  kBlack,  P::Chequers),
    look(kBlack,       kGold,   kGold,   P::Quarters),
}};
// clang-format on

const UniformLook kRedOwn = look(kRed, kWhite, kWhite, P::Plain);

} // namespace

// A number outside the table gives the nearest end: -3 gives uniform 0, and kUniformCount gives
// the last one. The clamp must come before the cast, which would turn -3 into a huge index. The
// reference points into the table and stays valid while the program runs.
const UniformLook& shopUniform(int n) {
    return kShop[static_cast<std::size_t>(std::clamp(n, 0, kUniformCount - 1))];
}

// Plain red with white, a look that no row of the shop repeats.
const UniformLook& redOwnUniform() {
    return kRedOwn;
}

// Builds a new list at each call, with the shop's uniforms first, so entry n is uniform n, and
// Red's own last, at index kUniformCount. The looks are copied into the pairs, so the caller may
// keep or change them without touching the table.
std::vector<std::pair<std::string, UniformLook>> uniformPictures() {
    std::vector<std::pair<std::string, UniformLook>> all;
    for (int n = 0; n < kUniformCount; ++n)
        all.emplace_back(uniformTexture(n), shopUniform(n));
    all.emplace_back(kRedOwnUniform, kRedOwn);
    return all;
}

} // namespace wb::content
