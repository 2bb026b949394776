/*
 * Builds painted UI sprites out of filled shapes and hands them to the sprite registry. Each flag
 * is a small function over Flag, which turns flag units into the painter's pixels and offers
 * stripes, crosses, discs and stars as building blocks. A single table maps country codes to those
 * functions, and both the lookup and the registration read it. Registering only stores a paint
 * function; the shapes are drawn when that function is called with a painter. Later fills cover
 * earlier ones, so the order of calls inside a painting decides what shows.
 */
#include "content/CupSprites.h"

#include "content/CupCountries.h"
#include "platform/render/UiSpriteRegistry.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>
#include <numbers>
#include <vector>

namespace wb::content {

namespace {

using P = UiSpritePainter;

// Takes channels from 0 to 255 and does not clamp them. The float divisor keeps the division from
// truncating to 0 or 1: 206 becomes about 0.81. Alpha is fixed at 1, so overlapping shapes replace
// each other instead of blending.
constexpr Color rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

// The colours the flags share, named as a flag maker would.
constexpr Color kWhite = rgb(255, 255, 255);
constexpr Color kRed = rgb(206, 17, 38);
constexpr Color kBlue = rgb(0, 56, 147);
constexpr Color kNavy = rgb(1, 33, 105);
constexpr Color kSky = rgb(116, 172, 223);
constexpr Color kGreen = rgb(0, 135, 81);
constexpr Color kYellow = rgb(252, 209, 22);
constexpr Color kGold = rgb(255, 206, 0);
// A near-black: 20 / 255 is about 0.08 in each channel.
constexpr Color kBlack = rgb(20, 20, 20);
constexpr Color kOrange = rgb(255, 130, 0);

/// Paints in flag units: x from 0 to 1.5 along the fly, y from 0 (foot) to 1 (head), as a flag's
/// proportions are given.
struct Flag {
    // Borrowed from the paint call that made this Flag, so a Flag must not be kept after that call
    // returns.
    P& p;
    // One flag unit is the full height of the picture, for both axes. A 150 × 100 picture gives
    // 100 pixels a unit, so x = 1.5 lands exactly on the right edge; another aspect ratio would
    // leave a strip bare or cut the fly off.
    float s() const { return p.height(); }
    Vec2 at(float x, float y) const { return {x * s(), y * s()}; }

    // Takes two opposite corners, the lower left first, and converts them to the centre and half
    // extents that roundedRect works with. At height 100 the canton (0, 0.5)–(0.75, 1) becomes
    // centre (37.5, 75) with half extents (37.5, 25). Swapped corners would give negative extents.
    void box(float x0, float y0, float x1, float y1, const Color& c) const {
        p.fill(
            P::roundedRect(at((x0 + x1) / 2, (y0 + y1) / 2), {(x1 - x0) / 2 * s(), (y1 - y0) / 2 * s()}, 0),
            c);
    }
    void field(const Color& c) const { box(0, 0, 1.5f, 1, c); }
    /// Horizontal bands from the head down, their heights in proportion to `weights` (all 1 when empty).
    void bands(std::initializer_list<Color> colours, std::initializer_list<float> weights = {}) const {
        // When weights are given there must be at least one per colour, since the loop below
        // indexes them without a check.
        std::vector<float> w(weights);
        if (w.empty()) w.assign(colours.size(), 1);
        float total = 0;
        for (float v : w)
            total += v;
        // Works down from the head because y grows upwards. Weights {2, 1, 1} add up to 4, so the
        // first colour fills 0.5 to 1, the second 0.25 to 0.5 and the third 0 to 0.25.
        float top = 1;
        std::size_t i = 0;
        for (const Color& c : colours) {
            const float h = w[i++] / total;
            box(0, top - h, 1.5f, top, c);
            top -= h;
        }
    }
    /// Vertical bands from the hoist out.
    void pales(std::initializer_list<Color> colours, std::initializer_list<float> weights = {}) const {
        // The same rule as in bands: either no weights or at least one for each colour.
        std::vector<float> w(weights);
        if (w.empty()) w.assign(colours.size(), 1);
        float total = 0;
        for (float v : w)
            total += v;
        float left = 0;
        std::size_t i = 0;
        for (const Color& c : colours) {
            // The shares are of the 1.5 unit length, not of 1. Weights {1, 2, 1} give widths of
            // 0.375, 0.75 and 0.375.
            const float width = 1.5f * w[i++] / total;
            box(left, 0, left + width, 1, c);
            left += width;
        }
    }
    /// The cross of the northern flags, its upright towards the hoist; `inner` narrower in it.
    void nordic(const Color& cross, float width = 0.2f) const {
        // The upright is centred at 0.42 whatever the width, so two calls with different widths
        // stay concentric. That is how a bordered cross is made: the wide colour first, then the
        // narrow one over it.
        box(0.42f - width / 2, 0, 0.42f + width / 2, 1, cross);
        box(0, 0.5f - width / 2, 1.5f, 0.5f + width / 2, cross);
    }
    void centredCross(const Color& c, float width) const {
        box(0.75f - width / 2, 0, 0.75f + width / 2, 1, c);
        box(0, 0.5f - width / 2, 1.5f, 0.5f + width / 2, c);
    }
    void disc(float x, float y, float r, const Color& c) const { p.fill(P::circle(at(x, y), r * s()), c); }
    // Builds one closed outline whose corners alternate between the tips at `r` and the notches at
    // 0.4 r. `turn` is in radians, anticlockwise; at 0 the first tip points to the head.
    void star(float x, float y, float r, const Color& c, int points = 5, float turn = 0) const {
        std::vector<Vec2> corners;
        for (int i = 0; i < points * 2; ++i) {
            // Two corners per point, so a step is pi / points: 36 degrees for five points, with
            // tips on the even steps, 72 degrees apart.
            const float a = std::numbers::pi_v<float> / 2 + turn + i * std::numbers::pi_v<float> / points;
            const float radius = (i % 2 == 0 ? r : r * 0.4f) * s();
            corners.push_back(at(x, y) + Vec2(std::cos(a), std::sin(a)) * radius);
        }
        p.fill(P::polygon(corners), c);
    }
    /// A triangle from the hoist, its point `depth` along the fly at mid-height.
    void hoistTriangle(float depth, const Color& c) const {
        p.fill(P::polygon({at(0, 0), at(0, 1), at(depth, 0.5f)}), c);
    }
    // The last measure is half the stroke's thickness: 0.05 paints a bar 0.1 units thick.
    void line(float x0, float y0, float x1, float y1, float halfWidth, const Color& c) const {
        p.fill(P::segment(at(x0, y0), at(x1, y1), halfWidth * s()), c);
    }
    // No shape is cut out here: a smaller disc in the colour of the ground hides part of the
    // first. `field` therefore has to match what is already painted there. With r = 0.25 at x =
    // 0.55 the outer disc ends at 0.8 and the covering one at 0.8125, which leaves the crescent
    // open towards the fly.
    void crescent(float x, float y, float r, const Color& c, const Color& field) const {
        disc(x, y, r, c);
        disc(x + r * 0.25f, y, r * 0.8f, field);
    }
    /// The union flag in a rectangle (the whole flag, or a canton).
    void unionFlag(float x0, float y0, float x1, float y1) const {
        box(x0, y0, x1, y1, kNavy);
        // The diagonals run corner to corner and have thickness, so their ends would spill over
        // the rectangle. Intersecting with this area keeps a canton's diagonals off the field
        // around it.
        const P::Shape area =
            P::roundedRect(at((x0 + x1) / 2, (y0 + y1) / 2), {(x1 - x0) / 2 * s(), (y1 - y0) / 2 * s()}, 0);
        const float h = y1 - y0;
        // Widths are fractions of the rectangle's own height, so a canton is a scaled copy of the
        // whole: at h = 0.5 the white half-width of 0.1 becomes 0.05 flag units.
        auto diagonals = [&](float w, const Color& c) {
            p.fill(P::intersect(area, P::unite(P::segment(at(x0, y0), at(x1, y1), w * h * s()),
                                               P::segment(at(x0, y1), at(x1, y0), w * h * s()))),
                   c);
        };
        // Order matters from here on: the white diagonals, the red ones inside them, then both
        // white arms of the upright cross before either red arm. Painting one arm completely
        // before the other would run a white edge across the red centre.
        diagonals(0.1f, kWhite);
        diagonals(0.04f, kRed);
        const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        box(cx - h * 0.17f, y0, cx + h * 0.17f, y1, kWhite);
        box(x0, cy - h * 0.17f, x1, cy + h * 0.17f, kWhite);
        box(cx - h * 0.1f, y0, cx + h * 0.1f, y1, kRed);
        box(x0, cy - h * 0.1f, x1, cy + h * 0.1f, kRed);
    }
};

using Painting = std::function<void(const Flag&)>;

const std::map<std::string_view, Painting>& paintings() {
    // Built once, on the first call, and shared by later callers. The keys are views of string
    // literals, which live as long as the program; a key made from a temporary string would
    // dangle.
    static const std::map<std::string_view, Painting> kFlags = {
        {"ARG",
         [](const Flag& f) {
             f.bands({kSky, kWhite, kSky});
             f.disc(0.75f, 0.5f, 0.1f, kGold);
         }},
        {"AUS",
         [](const Flag& f) {
             f.field(kNavy);
             f.unionFlag(0, 0.5f, 0.75f, 1);
             f.star(0.37f, 0.24f, 0.13f, kWhite, 7);
             for (auto [x, y] : {std::pair{1.12f, 0.8f}, {0.95f, 0.5f}, {1.3f, 0.55f}, {1.12f, 0.18f}})
                 f.star(x, y, 0.07f, kWhite, 7);
         }},
        {"AUT",
         [](const Flag& f) {
             f.bands({kRed, kWhite, kRed});
         }},
        {"BEL",
         [](const Flag& f) {
             f.pales({kBlack, kYellow, kRed});
         }},
        {"BRA",
         [](const Flag& f) {
             f.field(kGreen);
             f.p.fill(
                 P::polygon({f.at(0.12f, 0.5f), f.at(0.75f, 0.9f), f.at(1.38f, 0.5f), f.at(0.75f, 0.1f)}),
                 kYellow);
             f.disc(0.75f, 0.5f, 0.21f, kBlue);
             f.line(0.55f, 0.47f, 0.95f, 0.56f, 0.02f, kWhite);
         }},
        {"CMR",
         [](const Flag& f) {
             f.pales({kGreen, kRed, kYellow});
             f.star(0.75f, 0.5f, 0.15f, kYellow);
         }},
        {"CAN",
         [](const Flag& f) {
             f.pales({kRed, kWhite, kRed}, {1, 2, 1});
             f.star(0.75f, 0.55f, 0.27f, kRed, 11);
             f.box(0.73f, 0.18f, 0.77f, 0.4f, kRed);
         }},
        {"CHI",
         [](const Flag& f) {
             f.bands({kWhite, kRed});
             // Half a unit on both sides, so the canton is a true square, and the star at (0.25,
             // 0.75) sits in its middle.
             f.box(0, 0.5f, 0.5f, 1, kBlue);
             f.star(0.25f, 0.75f, 0.14f, kWhite);
         }},
        {"CHN",
         [](const Flag& f) {
             f.field(kRed);
             f.star(0.25f, 0.75f, 0.15f, kGold);
             for (auto [x, y] : {std::pair{0.5f, 0.9f}, {0.6f, 0.8f}, {0.6f, 0.65f}, {0.5f, 0.55f}})
                 f.star(x, y, 0.05f, kGold);
         }},
        {"COL",
         [](const Flag& f) {
             f.bands({kYellow, kBlue, kRed}, {2, 1, 1});
         }},
        {"CRC",
         [](const Flag& f) {
             f.bands({kBlue, kWhite, kRed, kWhite, kBlue}, {1, 1, 2, 1, 1});
         }},
        {"CRO",
         [](const Flag& f) {
             f.bands({kRed, kWhite, kBlue});
             // Sixteen checks of 0.075 units, spanning x from 0.6 to 0.9 and so centred on the
             // flag. Row 0 is the lowest, and the parity of row + col alternates the colours,
             // starting with red at the lower left.
             for (int row = 0; row < 4; ++row)
                 for (int col = 0; col < 4; ++col)
                     f.box(0.6f + col * 0.075f, 0.28f + row * 0.075f, 0.675f + col * 0.075f,
                           0.355f + row * 0.075f, (row + col) % 2 ? kWhite : kRed);
         }},
        {"CZE",
         [](const Flag& f) {
             f.bands({kWhite, kRed});
             f.hoistTriangle(0.75f, kBlue);
         }},
        {"DEN",
         [](const Flag& f) {
             f.field(kRed);
             f.nordic(kWhite, 0.14f);
         }},
        {"ECU",
         [](const Flag& f) {
             f.bands({kYellow, kBlue, kRed}, {2, 1, 1});
             f.disc(0.75f, 0.5f, 0.13f, rgb(120, 80, 40));
         }},
        {"EGY",
         [](const Flag& f) {
             f.bands({kRed, kWhite, kBlack});
             f.disc(0.75f, 0.5f, 0.1f, rgb(192, 147, 0));
         }},
        {"FIN",
         [](const Flag& f) {
             f.field(kWhite);
             f.nordic(kBlue, 0.2f);
         }},
        {"FRA",
         [](const Flag& f) {
             f.pales({kBlue, kWhite, kRed});
         }},
        {"GER",
         [](const Flag& f) {
             f.bands({kBlack, kRed, kGold});
         }},
        {"GHA",
         [](const Flag& f) {
             f.bands({kRed, kGold, kGreen});
             f.star(0.75f, 0.5f, 0.16f, kBlack);
         }},
        {"GBR", [](const Flag& f) { f.unionFlag(0, 0, 1.5f, 1); }},
        {"GRE",
         [](const Flag& f) {
             f.bands({rgb(13, 94, 175), kWhite, rgb(13, 94, 175), kWhite, rgb(13, 94, 175), kWhite,
                      rgb(13, 94, 175), kWhite, rgb(13, 94, 175)});
             // With nine stripes each is 1/9 high, so the canton's foot at 0.445 is about 4/9 and
             // it covers the top five stripes. The cross bar from 0.667 to 0.778 matches the third
             // stripe from the head.
             f.box(0, 0.445f, 0.555f, 1, rgb(13, 94, 175));
             f.box(0.22f, 0.445f, 0.33f, 1, kWhite);
             f.box(0, 0.667f, 0.555f, 0.778f, kWhite);
         }},
        {"HUN",
         [](const Flag& f) {
             f.bands({kRed, kWhite, kGreen});
         }},
        {"ISL",
         [](const Flag& f) {
             f.field(kBlue);
             // Leaves a 0.06 white border on each side of the red arms: (0.24 - 0.12) / 2.
             f.nordic(kWhite, 0.24f);
             f.nordic(kRed, 0.12f);
         }},
        {"IRI",
         [](const Flag& f) {
             f.bands({rgb(35, 159, 64), kWhite, rgb(218, 0, 0)});
             // The second, smaller disc turns this one into a ring by repainting its middle in the
             // white of the band behind it.
             f.disc(0.75f, 0.5f, 0.1f, rgb(218, 0, 0));
             f.disc(0.75f, 0.5f, 0.06f, kWhite);
         }},
        {"IRL",
         [](const Flag& f) {
             f.pales({rgb(22, 155, 98), kWhite, kOrange});
         }},
        {"ITA",
         [](const Flag& f) {
             f.pales({rgb(0, 146, 70), kWhite, rgb(206, 43, 55)});
         }},
        {"CIV",
         [](const Flag& f) {
             f.pales({kOrange, kWhite, rgb(0, 158, 96)});
         }},
        {"JPN",
         [](const Flag& f) {
             f.field(kWhite);
             f.disc(0.75f, 0.5f, 0.3f, rgb(188, 0, 45));
         }},
        {"MEX",
         [](const Flag& f) {
             f.pales({rgb(0, 104, 71), kWhite, rgb(206, 17, 38)});
             f.disc(0.75f, 0.5f, 0.14f, rgb(140, 90, 40));
             f.disc(0.75f, 0.47f, 0.08f, rgb(0, 104, 71));
         }},
        {"MAR",
         [](const Flag& f) {
             f.field(rgb(193, 39, 45));
             f.star(0.75f, 0.48f, 0.26f, rgb(0, 98, 51));
         }},
        {"NED",
         [](const Flag& f) {
             f.bands({rgb(174, 28, 40), kWhite, rgb(33, 70, 139)});
         }},
        {"NGR",
         [](const Flag& f) {
             f.pales({kGreen, kWhite, kGreen});
         }},
        {"NOR",
         [](const Flag& f) {
             f.field(kRed);
             f.nordic(kWhite, 0.24f);
             f.nordic(kNavy, 0.12f);
         }},
        {"PAR",
         [](const Flag& f) {
             f.bands({rgb(213, 43, 30), kWhite, rgb(0, 56, 168)});
             f.disc(0.75f, 0.5f, 0.11f, kYellow);
             f.disc(0.75f, 0.5f, 0.07f, kWhite);
         }},
        {"PER",
         [](const Flag& f) {
             f.pales({rgb(217, 16, 35), kWhite, rgb(217, 16, 35)});
         }},
        {"POL",
         [](const Flag& f) {
             f.bands({kWhite, rgb(220, 20, 60)});
         }},
        {"POR",
         [](const Flag& f) {
             // Weights 2 and 3 put the seam at 1.5 × 2 / 5 = 0.6, which is why the discs and the
             // box are centred on x = 0.6. Changing the weights means moving them too.
             f.pales({rgb(0, 102, 0), kRed}, {2, 3});
             f.disc(0.6f, 0.5f, 0.2f, kYellow);
             f.disc(0.6f, 0.5f, 0.12f, kRed);
             f.box(0.54f, 0.4f, 0.66f, 0.6f, kWhite);
         }},
        {"KSA",
         [](const Flag& f) {
             f.field(rgb(0, 108, 53));
             f.line(0.35f, 0.62f, 1.15f, 0.62f, 0.05f, kWhite);
             f.line(0.35f, 0.3f, 1.1f, 0.3f, 0.025f, kWhite);
         }},
        {"SEN",
         [](const Flag& f) {
             f.pales({rgb(0, 133, 63), rgb(253, 239, 66), rgb(227, 27, 35)});
             f.star(0.75f, 0.5f, 0.16f, rgb(0, 133, 63));
         }},
        {"SRB",
         [](const Flag& f) {
             f.bands({rgb(198, 54, 60), rgb(12, 64, 118), kWhite});
             f.box(0.34f, 0.3f, 0.6f, 0.72f, rgb(198, 54, 60));
             f.star(0.47f, 0.52f, 0.1f, kWhite, 4);
         }},
        {"KOR",
         [](const Flag& f) {
             f.field(kWhite);
             // The rectangle spans y from 0.5 to 0.75, exactly the upper half of the circle; the
             // next fill does the same for the lower half, so the two colours meet at mid-height
             // without overlapping.
             f.p.fill(P::intersect(P::circle(f.at(0.75f, 0.5f), 0.25f * f.s()),
                                   P::roundedRect(f.at(0.75f, 0.625f), {0.25f * f.s(), 0.125f * f.s()}, 0)),
                      rgb(205, 46, 58));
             f.p.fill(P::intersect(P::circle(f.at(0.75f, 0.5f), 0.25f * f.s()),
                                   P::roundedRect(f.at(0.75f, 0.375f), {0.25f * f.s(), 0.125f * f.s()}, 0)),
                      rgb(0, 71, 160));
             for (auto [x, y, dx, dy] : {std::array{0.3f, 0.8f, 1.f, -1.f},
                                         {1.2f, 0.8f, -1.f, -1.f},
                                         {0.3f, 0.2f, 1.f, 1.f},
                                         {1.2f, 0.2f, -1.f, 1.f}})
                 for (int bar = 0; bar < 3; ++bar) {
                     // Each corner has a centre (x, y) and a diagonal (dx, dy) pointing at the
                     // middle of the flag. The bars lie across that diagonal, and each one is
                     // shifted 0.045 further along it in both axes. In the upper left corner the
                     // first bar runs from (0.37, 0.87) to (0.23, 0.73).
                     const float o = bar * 0.045f;
                     f.line(x - 0.07f * dy + o * dx, y + 0.07f * dx + o * dy, x + 0.07f * dy + o * dx,
                            y - 0.07f * dx + o * dy, 0.015f, kBlack);
                 }
         }},
        {"ESP",
         [](const Flag& f) {
             f.bands({rgb(170, 21, 27), rgb(241, 191, 0), rgb(170, 21, 27)}, {1, 2, 1});
         }},
        {"SWE",
         [](const Flag& f) {
             f.field(rgb(0, 106, 167));
             f.nordic(rgb(254, 204, 0), 0.2f);
         }},
        {"SUI",
         [](const Flag& f) {
             f.field(rgb(218, 41, 28));
             f.box(0.67f, 0.2f, 0.83f, 0.8f, kWhite);
             f.box(0.45f, 0.42f, 1.05f, 0.58f, kWhite);
         }},
        {"TUR",
         [](const Flag& f) {
             f.field(rgb(227, 10, 23));
             // The last colour repeats the field's, since the crescent is made by painting over.
             // The star's turn of minus a quarter circle aims its first tip at the fly.
             f.crescent(0.55f, 0.5f, 0.25f, kWhite, rgb(227, 10, 23));
             f.star(0.84f, 0.5f, 0.11f, kWhite, 5, -std::numbers::pi_v<float> / 2);
         }},
        {"USA",
         [](const Flag& f) {
             f.bands(
                 {kRed, kWhite, kRed, kWhite, kRed, kWhite, kRed, kWhite, kRed, kWhite, kRed, kWhite, kRed});
             f.box(0, 7 / 13.0f - 0.0001f, 0.6f, 1, rgb(10, 49, 97));
             // Twenty dots, with centres from x = 0.07 to 0.53 and y = 0.6 to 0.93, which keeps
             // them inside the canton.
             for (int row = 0; row < 4; ++row)
                 for (int col = 0; col < 5; ++col)
                     f.disc(0.07f + col * 0.115f, 0.6f + row * 0.11f, 0.022f, kWhite);
         }},
        {"URU",
         [](const Flag& f) {
             f.bands({kWhite, rgb(0, 56, 168), kWhite, rgb(0, 56, 168), kWhite, rgb(0, 56, 168), kWhite,
                      rgb(0, 56, 168), kWhite});
             f.box(0, 0.445f, 0.555f, 1, kWhite);
             f.star(0.28f, 0.72f, 0.17f, kGold, 8);
             // The star's notches lie at 0.4 × 0.17 = 0.068, so this disc of 0.09 fills them in
             // and gives the rays a round body.
             f.disc(0.28f, 0.72f, 0.09f, kGold);
         }},
    };
    return kFlags;
}

/// A cup with two handles on a stem and a base, in white so the fixture tints it by tier.
UiSpriteDef trophy() {
    UiSpriteDef def;
    def.width = def.height = 128;
    def.pixelsPerUnit = 1;
    // Coordinates are pixels of the 128 × 128 picture with y upwards, not flag units. The handles
    // go first so that the bowl covers their inner sides. Stem, foot and base overlap to leave no
    // gaps: the stem reaches y = 52 while the bowl starts at 48, and the foot spans 18 to 30 over
    // a base that ends at 19.
    def.paint = [](P& p) {
        const Color white{1, 1, 1, 1};
        const Color shade{0.78f, 0.78f, 0.8f, 1};
        p.fill(P::rim(P::circle({36, 84}, 18), 6), shade);
        p.fill(P::rim(P::circle({92, 84}, 18), 6), shade);
        p.fill(P::subtract(P::circle({64, 84}, 36), P::roundedRect({64, 116}, {40, 12}, 0)), white);
        p.fill(P::roundedRect({64, 114}, {36, 4}, 2), white);
        p.fill(P::roundedRect({64, 40}, {7, 12}, 2), shade);
        p.fill(P::roundedRect({64, 24}, {26, 6}, 3), white);
        p.fill(P::roundedRect({64, 12}, {34, 7}, 3), shade);
        p.fill(P::roundedRect({50, 92}, {5, 14}, 4), Color{1, 1, 1, 0.5f});
    };
    return def;
}

} // namespace

// An exact, case-sensitive match; an unknown code simply gives false.
bool hasFlagPainting(std::string_view code) {
    return paintings().count(code) != 0;
}

void addCupSprites(UiSpriteRegistry& sprites) {
    sprites.add("cupTrophy", trophy());
    for (const CupCountry& country : cupCountries()) {
        const auto found = paintings().find(country.code);
        // A country without a painting is skipped, so no sprite is registered here under its code.
        if (found == paintings().end()) continue;
        UiSpriteDef def;
        def.width = kFlagWidth;
        def.height = kFlagHeight;
        def.pixelsPerUnit = 1.25f; // 120 × 80 canvas units at its natural size
        // The closure owns a copy of the painting function and builds its Flag afresh around
        // whichever painter it is given. The edge is filled last because the painting covers the
        // whole area.
        def.paint = [paint = found->second](P& p) {
            const Flag flag{p};
            paint(flag);
            // A thin dark edge keeps white flags apart from a white panel.
            p.fill(P::rim(P::roundedRect(p.centre(), {p.width() / 2, p.height() / 2}, 0), 1.5f),
                   Color{0, 0, 0, 0.35f});
        };
        // The name must stay the bare country code: the country panel asks for its pictures by
        // that code.
        sprites.add(std::string(country.code), std::move(def));
    }
}

} // namespace wb::content
