#include "content/OutfitSprites.h"

#include "content/FigurePalette.h"
#include "content/LooksFigure.h"
#include "content/OutfitNames.h"
#include "content/PreviewFigure.h"
#include "content/ShopUniforms.h"
#include "platform/render/TextureLibrary.h"
#include "platform/render/UiSpriteRegistry.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace wb::content {

namespace {

using P = UiSpritePainter;
using Painting = std::function<void(P&)>;

constexpr Color rgb(float r, float g, float b, float a = 1) {
    return {r, g, b, a};
}

using palette::kOutline;
constexpr float kOutlineWidth = 4; // pixels of silhouette grown round an item

/// The parts of an item in paint order, each a shape and its colour; the outline is their union grown.
struct Layer {
    P::Shape shape;
    Color colour;
};
using Layers = std::vector<Layer>;

void paintLayers(P& p, const Layers& layers) {
    for (const Layer& l : layers)
        p.fill(l.shape, l.colour);
}

void paintOutline(P& p, const Layers& layers) {
    if (layers.empty()) return;
    P::Shape all = layers.front().shape;
    for (std::size_t i = 1; i < layers.size(); ++i)
        all = P::unite(all, layers[i].shape);
    p.fill(P::grow(all, kOutlineWidth), kOutline);
}

/// Where a straight line from a to b has the shape on its left (walking from a to b).
P::Shape leftOf(Vec2 a, Vec2 b) {
    const Vec2 n = glm::normalize(Vec2(b.y - a.y, a.x - b.x)); // points to the right
    return [=](Vec2 q) { return glm::dot(q - a, n); };
}

Color darker(const Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// ---- hair: a profile round a head facing right ----

constexpr int kHairWidth = 176, kHairHeight = 160; // 400 pixels a metre
constexpr float kHairPx = 400;

struct Head {
    Vec2 c;  // centre
    float r; // radius
};

Head hairHead() {
    return {{kHairWidth / 2.0f, kHairHeight / 2.0f - kHairAboveHead * kHairPx}, kHeadRadius * kHairPx};
}

/// The hair cap: the scalp grown a little, above a hairline from the brow down to the nape.
P::Shape cap(const Head& h, float grow, float browHeight = 0.42f) {
    const Vec2 brow = h.c + Vec2(0.62f, browHeight) * h.r, nape = h.c + Vec2(-0.75f, -0.55f) * h.r;
    return P::intersect(P::circle(h.c, h.r + grow), leftOf(nape, brow));
}

Layers hairStyle(int i) {
    const Head h = hairHead();
    const Vec2 c = h.c;
    const float r = h.r;
    switch (i) {
    default:
    case 0: { // short crop, chestnut
        return {{cap(h, 5), rgb(0.46f, 0.27f, 0.11f)}};
    }
    case 1: { // spikes, dyed electric blue
        P::Shape s = cap(h, 5);
        for (int k = 0; k < 5; ++k) {
            const float a = glm::radians(150.0f - 26.0f * static_cast<float>(k));
            const Vec2 d{std::cos(a), std::sin(a)};
            const Vec2 side{-d.y, d.x};
            const Vec2 base = c + d * (r * 0.8f), tip = c + d * (r * 1.42f) + side * (-0.18f * r);
            s = P::unite(s, P::polygon({base + side * (0.24f * r), tip, base - side * (0.24f * r)}));
        }
        return {{s, rgb(0.14f, 0.46f, 0.96f)}};
    }
    case 2: { // long, blonde, down to the shoulders at the back
        const P::Shape fall =
            P::roundedRect(c + Vec2(-0.62f * r, -0.35f * r), Vec2(0.42f * r, 0.78f * r), 0.35f * r);
        return {{P::unite(cap(h, 6, 0.5f), fall), rgb(0.96f, 0.80f, 0.36f)},
                {P::segment(c + Vec2(-0.55f * r, 0.6f * r), c + Vec2(-0.75f * r, -0.9f * r), 2.5f),
                 rgb(0.80f, 0.62f, 0.22f)}};
    }
    case 3: { // afro, very dark brown
        P::Shape s = P::intersect(P::circle(c + Vec2(-0.1f * r, 0.22f * r), 1.12f * r),
                                  leftOf(c + Vec2(-0.9f * r, -0.7f * r), c + Vec2(0.7f * r, 0.2f * r)));
        return {{s, rgb(0.16f, 0.10f, 0.07f)}};
    }
    case 4: { // mohawk, a red crest over a shaved head
        const P::Shape stubble = cap(h, 1.5f);
        std::vector<Vec2> fin{c + Vec2(0.55f * r, 0.75f * r)};
        for (int k = 0; k <= 6; ++k) {
            const float a = glm::radians(60.0f + 20.0f * static_cast<float>(k));
            fin.push_back(c + Vec2(std::cos(a), std::sin(a)) * (r * (k % 2 == 0 ? 1.45f : 1.25f)));
        }
        fin.push_back(c + Vec2(-0.9f * r, 0.2f * r));
        for (int k = 6; k >= 0; --k) {
            const float a = glm::radians(60.0f + 20.0f * static_cast<float>(k));
            fin.push_back(c + Vec2(std::cos(a), std::sin(a)) * (r * 0.9f));
        }
        return {{stubble, rgb(0.36f, 0.28f, 0.24f)}, {P::polygon(fin), rgb(0.90f, 0.14f, 0.18f)}};
    }
    case 5: { // ponytail, ginger
        const P::Shape tail =
            P::unite(P::circle(c + Vec2(-1.12f * r, 0.1f * r), 0.24f * r),
                     P::segment(c + Vec2(-1.12f * r, 0.05f * r), c + Vec2(-1.2f * r, -0.75f * r), 0.17f * r));
        return {{P::unite(cap(h, 5), tail), rgb(0.88f, 0.42f, 0.12f)},
                {P::circle(c + Vec2(-0.98f * r, 0.16f * r), 0.09f * r), rgb(0.2f, 0.5f, 0.95f)}};
    }
    case 6: { // quiff, black, swept up at the front
        const P::Shape swoop = P::polygon({c + Vec2(-0.3f * r, 0.9f * r), c + Vec2(0.5f * r, 1.38f * r),
                                           c + Vec2(1.02f * r, 1.22f * r), c + Vec2(0.78f * r, 0.5f * r)});
        return {{P::unite(cap(h, 5, 0.5f), swoop), rgb(0.12f, 0.11f, 0.14f)},
                {P::segment(c + Vec2(0.1f * r, 1.05f * r), c + Vec2(0.8f * r, 1.2f * r), 2.5f),
                 rgb(0.35f, 0.33f, 0.40f)}};
    }
    case 7: { // short and light brown under a white sweatband with a red stripe
        const auto across = [&](float back, float front) {
            return leftOf(c + Vec2(-1.3f * r, back * r), c + Vec2(1.3f * r, front * r)); // keeps above
        };
        const P::Shape head = P::circle(c, r + 7);
        return {{cap(h, 5, 0.3f), rgb(0.62f, 0.42f, 0.22f)},
                {P::subtract(P::intersect(head, across(0.12f, 0.5f)), across(0.42f, 0.8f)),
                 rgb(0.97f, 0.97f, 0.97f)},
                {P::subtract(P::intersect(head, across(0.24f, 0.62f)), across(0.32f, 0.7f)),
                 rgb(0.92f, 0.16f, 0.16f)}};
    }
    }
}

// ---- shirt items: over torso and chest, seen from the side the cameras watch ----
//
// The near arm hangs down the middle of that side, so an item either runs round the top (collars, shoulder
// stripes), down the edges (piping) or sits on the strip of chest ahead of the arm (a crest, a star).

constexpr int kShirtWidth = 128, kShirtHeight = 264;
constexpr float kShirtPx = 400; // pixels a metre
constexpr Color kShirtWhite = rgb(0.97f, 0.97f, 0.96f);
constexpr Color kShirtGold = rgb(0.98f, 0.78f, 0.22f);
constexpr Vec2 kChestBadge{108, 204}; // ahead of the arm, at the height of the chest

Layers shirtItem(int i) {
    const float w = kShirtWidth, hgt = kShirtHeight, cx = w / 2;
    const float top = hgt - 6; // the neckline, at the top of the chest
    switch (i) {
    default:
    case 0: // a round crew collar
        return {{P::rim(P::circle({cx, top + 20}, 50), 10), kShirtWhite}};
    case 1: // a V-neck
        return {{P::unite(P::segment({cx - 50, top}, {cx, top - 44}, 6),
                          P::segment({cx + 50, top}, {cx, top - 44}, 6)),
                 kShirtWhite}};
    case 2: // a polo collar with its placket and buttons
        return {{P::unite(P::polygon({{cx - 60, top + 6}, {cx - 4, top - 4}, {cx - 34, top - 34}}),
                          P::polygon({{cx + 60, top + 6}, {cx + 4, top - 4}, {cx + 34, top - 34}})),
                 kShirtWhite},
                {P::roundedRect({cx, top - 34}, {8, 30}, 4), kShirtWhite},
                {P::unite(P::circle({cx, top - 22}, 3.5f), P::circle({cx, top - 48}, 3.5f)),
                 rgb(0.3f, 0.3f, 0.32f)}};
    case 3: // piping down both edges
        return {{P::unite(P::roundedRect({8, hgt / 2}, {3.5f, hgt / 2 - 10}, 3.5f),
                          P::roundedRect({w - 8, hgt / 2}, {3.5f, hgt / 2 - 10}, 3.5f)),
                 kShirtWhite}};
    case 4: { // a club crest on the chest
        const Vec2 o = kChestBadge;
        auto shield = [&](float k) {
            return P::polygon({o + Vec2(-17, 20) * k, o + Vec2(17, 20) * k, o + Vec2(17, -3) * k,
                               o + Vec2(0, -24) * k, o + Vec2(-17, -3) * k});
        };
        return {{shield(1), kShirtGold},
                {shield(0.64f), rgb(0.10f, 0.22f, 0.55f)},
                {P::circle(o + Vec2(0, 1), 5), kShirtWhite}};
    }
    case 5: { // a gold star on the chest
        std::vector<Vec2> star;
        for (int k = 0; k < 10; ++k) {
            const float a = glm::radians(90.0f + 36.0f * static_cast<float>(k));
            star.push_back(kChestBadge + Vec2(std::cos(a), std::sin(a)) * (k % 2 == 0 ? 24.0f : 10.0f));
        }
        return {{P::polygon(star), kShirtGold}};
    }
    case 6: { // three stripes over each shoulder
        P::Shape s;
        for (int k = 0; k < 3; ++k) {
            const float d = 13.0f * static_cast<float>(k);
            const P::Shape both = P::unite(P::segment({4, top - 26 - d}, {40, top - d}, 4),
                                           P::segment({w - 4, top - 26 - d}, {w - 40, top - d}, 4));
            s = k == 0 ? both : P::unite(s, both);
        }
        return {{s, kShirtWhite}};
    }
    case 7: { // a laced neck: a deep V laced across
        P::Shape laces = P::segment({cx - 14, top - 12}, {cx + 14, top - 26}, 2.5f);
        laces = P::unite(laces, P::segment({cx + 14, top - 12}, {cx - 14, top - 26}, 2.5f));
        laces = P::unite(laces, P::segment({cx - 10, top - 34}, {cx + 10, top - 46}, 2.5f));
        laces = P::unite(laces, P::segment({cx + 10, top - 34}, {cx - 10, top - 46}, 2.5f));
        return {{P::unite(P::segment({cx - 22, top}, {cx, top - 60}, 5),
                          P::segment({cx + 22, top}, {cx, top - 60}, 5)),
                 kShirtWhite},
                {laces, rgb(0.55f, 0.38f, 0.2f)},
                {P::roundedRect({cx, top + 2}, {58, 6}, 5), kShirtWhite}};
    }
    }
}

// ---- shoes: a boot from the side, toe to the right ----

constexpr int kShoeWidth = 208, kShoeHeight = 112;
constexpr float kShoePx = 800; // pixels a metre: a boot is small

struct ShoeLook {
    Color upper, stripes, sole;
    bool fade; // the upper fades from `upper` at the heel to `stripes` at the toe
};

ShoeLook shoeLook(int i) {
    switch (i) {
    default:
    case 0:
        return {rgb(0.10f, 0.10f, 0.12f), rgb(0.96f, 0.96f, 0.96f), rgb(0.96f, 0.96f, 0.96f), false};
    case 1:
        return {rgb(0.97f, 0.97f, 0.97f), rgb(0.12f, 0.36f, 0.90f), rgb(0.12f, 0.36f, 0.90f), false};
    case 2:
        return {rgb(0.88f, 0.12f, 0.14f), rgb(0.97f, 0.97f, 0.97f), rgb(0.12f, 0.12f, 0.14f), false};
    case 3:
        return {rgb(0.80f, 0.98f, 0.10f), rgb(0.10f, 0.10f, 0.12f), rgb(0.10f, 0.10f, 0.12f), false};
    case 4:
        return {rgb(0.92f, 0.72f, 0.20f), rgb(0.12f, 0.10f, 0.08f), rgb(0.97f, 0.92f, 0.70f), false};
    case 5:
        return {rgb(0.98f, 0.32f, 0.62f), rgb(1.00f, 0.62f, 0.08f), rgb(0.97f, 0.97f, 0.97f), true};
    }
}

void paintShoe(P& p, int i) {
    const ShoeLook look = shoeLook(i);
    // Heel at the left, toe at the right, the sole 10 pixels above the picture's foot.
    const P::Shape upper = P::unite(
        P::polygon({{22, 22}, {22, 70}, {36, 96}, {100, 96}, {112, 66}, {170, 54}, {194, 40}, {196, 22}}),
        P::circle({178, 34}, 18));
    const P::Shape sole = P::roundedRect({110, 17}, {94, 8}, 7);
    P::Shape studs = P::roundedRect({44, 6}, {8, 6}, 3);
    for (float x : {86.0f, 132.0f, 172.0f})
        studs = P::unite(studs, P::roundedRect({x, 6}, {7, 6}, 3));
    p.fill(P::grow(P::unite(P::unite(upper, sole), studs), 4), kOutline);
    if (look.fade)
        p.fill(upper, [&](Vec2 q) {
            const float t = clamp01((q.x - 30) / 160);
            return Color{lerp(look.upper.r, look.stripes.r, t), lerp(look.upper.g, look.stripes.g, t),
                         lerp(look.upper.b, look.stripes.b, t), 1};
        });
    else
        p.fill(upper, look.upper);
    p.fill(P::roundedRect({66, 98}, {34, 5}, 4), darker(look.upper, 0.7f)); // the collar round the ankle
    for (int k = 0; k < 3; ++k) {
        const float x = 66 + 16.0f * static_cast<float>(k);
        p.fill(P::intersect(P::segment({x, 26}, {x + 18, 84}, 4.5f), upper),
               look.fade ? look.sole : look.stripes);
    }
    for (int k = 0; k < 3; ++k) { // laces
        const float x = 124 + 14.0f * static_cast<float>(k);
        p.fill(P::segment({x, 60 - 4.0f * static_cast<float>(k)}, {x + 8, 66 - 4.0f * static_cast<float>(k)},
                          2.5f),
               rgb(0.95f, 0.95f, 0.95f));
    }
    p.fill(sole, look.sole);
    p.fill(studs, darker(look.sole, 0.75f));
    p.fill(P::roundedRect({70, 84}, {26, 3}, 3), rgb(1, 1, 1, 0.25f)); // a shine on the upper
}

// ---- the pictures by name ----

struct Picture {
    std::string name;
    int width, height;
    float pixelsPerMetre;
    Painting paint;
};

std::vector<Picture> outfitPictures() {
    std::vector<Picture> all;
    for (int i = 0; i < kHairStyles; ++i) {
        all.push_back(
            {hairSprite(i), kHairWidth, kHairHeight, kHairPx, [i](P& p) { paintLayers(p, hairStyle(i)); }});
        all.push_back({hairOutlineSprite(i), kHairWidth, kHairHeight, kHairPx,
                       [i](P& p) { paintOutline(p, hairStyle(i)); }});
    }
    for (int i = 0; i < kShirts; ++i) {
        all.push_back({shirtSprite(i), kShirtWidth, kShirtHeight, kShirtPx,
                       [i](P& p) { paintLayers(p, shirtItem(i)); }});
        all.push_back({shirtOutlineSprite(i), kShirtWidth, kShirtHeight, kShirtPx,
                       [i](P& p) { paintOutline(p, shirtItem(i)); }});
    }
    for (int i = 0; i < kShoes; ++i)
        all.push_back({shoesSprite(i), kShoeWidth, kShoeHeight, kShoePx, [i](P& p) { paintShoe(p, i); }});
    return all;
}

} // namespace

void addOutfitTextures(TextureLibrary& textures) {
    for (Picture& pic : outfitPictures())
        textures.add(pic.name, [w = pic.width, h = pic.height, paint = std::move(pic.paint)] {
            return P::paintImage(w, h, paint);
        });
}

void addOutfitSprites(UiSpriteRegistry& sprites) {
    for (Picture& pic : outfitPictures()) {
        UiSpriteDef def;
        def.width = pic.width;
        def.height = pic.height;
        def.pixelsPerUnit = pic.pixelsPerMetre / kOutfitUnitsPerMetre;
        def.paint = std::move(pic.paint);
        sprites.add(pic.name, std::move(def));
    }
    for (auto& [name, look] : uniformPictures()) {
        UiSpriteDef def;
        def.width = PreviewFigure::kWidth;
        def.height = PreviewFigure::kHeight;
        def.pixelsPerUnit = 1; // 240 × 360 canvas units: eight previews fit an atlas page
        def.paint = [look](P& p) { PreviewFigure(look).paint(p); };
        sprites.add(uniformPreviewSprite(name), std::move(def));
    }
    // The panels' figures wear their team's own uniform 0.
    for (bool red : {false, true}) {
        UiSpriteDef def;
        def.width = LooksFigure::kWidth;
        def.height = LooksFigure::kHeight;
        def.pixelsPerUnit = LooksFigure::kPixelsPerMetre / kOutfitUnitsPerMetre;
        def.paint = [look = red ? redOwnUniform() : shopUniform(0)](P& p) { LooksFigure(look).paint(p); };
        sprites.add(looksBodySprite(red), std::move(def));
    }
}

} // namespace wb::content
