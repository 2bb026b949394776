// The UI atlas packs sprites and glyphs onto shared pages; the built-in sprites paint what they promise.

#include "platform/render/UiAtlas.h"

#include "content/GameSprites.h"
#include "platform/render/UiSpriteRegistry.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace wb {
namespace {

UiImage filled(int w, int h, std::uint8_t value) {
    UiImage image(w, h);
    std::memset(image.pixels.data(), value, image.pixels.size());
    return image;
}

TEST(UiAtlas, PacksImagesWithoutOverlapOpeningPagesAsTheyFill) {
    UiAtlas atlas;
    std::vector<UiAtlasRegion> regions;
    // Glyph-like sizes, far more than one page holds.
    for (int i = 0; i < 3000; ++i) {
        const int w = 8 + (i * 7) % 50, h = 10 + (i * 13) % 60;
        const auto region = atlas.add(filled(w, h, static_cast<std::uint8_t>(1 + i % 250)));
        ASSERT_TRUE(region);
        EXPECT_EQ(region->width, w);
        EXPECT_EQ(region->height, h);
        regions.push_back(*region);
    }
    EXPECT_GE(atlas.pages().size(), 2u);
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const UiAtlasRegion& a = regions[i];
        ASSERT_GE(a.x, UiAtlas::kPadding);
        ASSERT_GE(a.y, UiAtlas::kPadding);
        ASSERT_LE(a.x + a.width + UiAtlas::kPadding, UiAtlas::kPageSize);
        ASSERT_LE(a.y + a.height + UiAtlas::kPadding, UiAtlas::kPageSize);
        // Padding included, no two images share a pixel.
        for (std::size_t j = i + 1; j < regions.size(); ++j) {
            const UiAtlasRegion& b = regions[j];
            if (a.page != b.page) continue;
            const int p = 2 * UiAtlas::kPadding;
            const bool apart = a.x + a.width + p <= b.x || b.x + b.width + p <= a.x ||
                               a.y + a.height + p <= b.y || b.y + b.height + p <= a.y;
            ASSERT_TRUE(apart) << i << " and " << j;
        }
    }
    // What was added is what the page holds.
    const UiAtlasRegion& last = regions.back();
    const UiImage& page = atlas.pages()[static_cast<std::size_t>(last.page)].image;
    EXPECT_EQ(page.at(last.x, last.y)[0], 1 + 2999 % 250);
    EXPECT_FALSE(atlas.add(filled(UiAtlas::kPageSize, 4, 1))); // with its padding it does not fit
}

TEST(UiAtlas, RepeatsEachImagesEdgeIntoItsPaddingAndReportsChangedRowsOnce) {
    UiAtlas atlas;
    UiImage image(2, 2);
    image.at(0, 0)[3] = 10;
    image.at(1, 1)[3] = 200;
    const UiAtlasRegion r = *atlas.add(image);
    const UiImage& page = atlas.pages()[0].image;
    EXPECT_EQ(page.at(r.x - 1, r.y - 1)[3], 10); // corner of the padding: the corner pixel
    EXPECT_EQ(page.at(r.x + 2, r.y + 1)[3], 200);
    EXPECT_EQ(atlas.takeDirtyRows(0), (std::pair<int, int>{r.y - 1, r.y + 3}));
    EXPECT_EQ(atlas.takeDirtyRows(0), (std::pair<int, int>{0, 0}));

    const UiUvRect centre = atlas.centreUv(r);
    EXPECT_FLOAT_EQ(centre.u0, static_cast<float>(r.x + 1) / UiAtlas::kPageSize);
    EXPECT_EQ(centre.u0, centre.u1);
}

TEST(UiSprites, EveryBuiltInSpritePaintsInkAndItsCornersFitInside) {
    // The engine's sprites and the game's own pictures, painted from the same shapes.
    UiSpriteRegistry registry = UiSpriteRegistry::withBuiltIns();
    content::addGameSprites(registry);
    for (const char* name :
         {"button", "panel", "kickButton", "kickButtonBlue", "kickButtonRed", "arrowLeft", "arrowRight",
          "backArrow", "coin", "gold", "tick", "toggleBox", "textField", "blueGoal", "redWins"})
        EXPECT_TRUE(registry.find(name)) << name;
    for (const auto& [name, def] : registry.all()) {
        SCOPED_TRACE(name);
        UiImage image(def.width, def.height);
        UiSpritePainter painter(image);
        def.paint(painter);
        int solid = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                solid += image.at(x, y)[3] > 200 ? 1 : 0;
        EXPECT_GT(solid, image.width * image.height / 10);
        // Premultiplied: no channel above its alpha.
        for (std::size_t i = 0; i < image.pixels.size(); i += 4)
            ASSERT_LE(std::max({image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]}),
                      image.pixels[i + 3] + 1);
        if (def.border.any()) {
            EXPECT_LT(def.border.left + def.border.right, static_cast<float>(def.width));
            EXPECT_LT(def.border.bottom + def.border.top, static_cast<float>(def.height));
            EXPECT_EQ(image.at(0, 0)[3], 0); // rounded: the very corner is empty
        }
    }
}

TEST(UiSpritePainter, ShapesAreAntialiasedAlongTheirEdge) {
    UiImage image(20, 20);
    UiSpritePainter painter(image);
    painter.fill(UiSpritePainter::circle({10, 10}, 6), Color{1, 0, 0, 1});
    EXPECT_EQ(image.at(10, 10)[3], 255);
    EXPECT_EQ(image.at(1, 1)[3], 0);
    // A pixel the edge crosses is partly covered: pixel (15, row 9) has its centre 5.5 px out along x.
    const int edge = image.at(15, 9)[3];
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 255);
    EXPECT_NEAR(image.colorAt(10, 10).r, 1, 1e-6);
    EXPECT_NEAR(image.colorAt(10, 10).g, 0, 1e-6);
}

TEST(UiSpritePainter, SkippingFarBlocksPaintsExactlyWhatEveryPixelWouldAndPaintImageUnpremultiplies) {
    using P = UiSpritePainter;
    // Combinations of every kind, thin parts, a hole, and edges that cross blocks at every angle.
    const P::Shape shapes[] = {
        P::unite(P::circle({9, 30}, 7.3f), P::segment({3, 3}, {45, 21}, 1.2f)),
        P::subtract(P::roundedRect({24, 24}, {19, 13}, 5), P::circle({27, 22}, 6)),
        P::rim(P::polygon({{2, 40}, {44, 46}, {30, 5}}), 2.5f),
        P::intersect(P::grow(P::circle({30, 30}, 14), 3), P::roundedRect({20, 20}, {30, 6}, 1)),
    };
    for (std::size_t i = 0; i < std::size(shapes); ++i) {
        SCOPED_TRACE(i);
        UiImage image(47, 49); // not a whole number of blocks
        UiSpritePainter painter(image);
        painter.fill(shapes[i], Color{0.2f, 0.6f, 1, 0.8f});
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(image.height - 1 - y) + 0.5f};
                const float coverage = std::clamp(0.5f - shapes[i](p), 0.0f, 1.0f);
                ASSERT_NEAR(image.at(x, y)[3], std::lround(0.8f * coverage * 255), 1) << x << ", " << y;
            }
    }
    // The same painting as a picture with straight alpha, its top row first, and laid over another shape.
    const Image img = P::paintImage(8, 4, [](P& p) {
        p.fill(P::roundedRect({4, 3}, {4, 1}, 0), Color{1, 0, 0, 0.5f}); // the top two rows
    });
    EXPECT_NEAR(img.at(3, 0).r, 1, 0.01f);
    EXPECT_NEAR(img.at(3, 0).a, 0.5f, 0.01f);
    EXPECT_EQ(img.at(3, 3).a, 0);
    UiImage over(16, 8);
    UiSpritePainter(over).fill(P::roundedRect({8, 4}, {8, 4}, 0), P::picture(img, {0, 0}, {16, 8}));
    EXPECT_NEAR(over.colorAt(6, 0).r, 1, 0.02f);
    EXPECT_EQ(over.at(6, 7)[3], 0) << "the picture's bottom rows are empty";
    // Nothing to paint on, or a rectangle of no size, is no fault.
    EXPECT_TRUE(P::paintImage(0, 5, [](P& p) { p.fill(P::circle({0, 0}, 3), Color{1, 1, 1, 1}); }).empty());
    EXPECT_TRUE(P::paintImage(-4, -4, nullptr).empty());
    EXPECT_EQ(P::picture(img, {0, 0}, {0, 8}, Color{0, 1, 0, 1})({1, 1}).g, 1);
}

} // namespace
} // namespace wb
