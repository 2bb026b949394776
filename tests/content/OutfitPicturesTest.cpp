// The shop's pictures: every name the shop and the appearance panels look up is painted, as a texture and
// as a UI sprite; the 41 uniforms are told apart at the size a figure is drawn; outlines frame their items,
// shirt items leave the uniform showing, and a preview figure wears its uniform on the torso.
#include "content/GameTextures.h"
#include "content/OutfitNames.h"
#include "content/OutfitSprites.h"
#include "content/PreviewFigure.h"
#include "content/ShopUniforms.h"
#include "platform/render/PngFile.h"
#include "platform/render/TextureLibrary.h"
#include "platform/render/UiSpriteRegistry.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace wb;
using namespace wb::content;

namespace {

Image painted(const UiSpriteDef& def) {
    return UiSpritePainter::paintImage(def.width, def.height, def.paint);
}

struct Pictures {
    TextureLibrary textures;
    UiSpriteRegistry sprites = UiSpriteRegistry::withBuiltIns();
    Pictures() {
        addGameTextures(textures, ArenaData{});
        addOutfitSprites(sprites);
    }
    Image sprite(const std::string& name) {
        const UiSpriteDef* def = sprites.find(name);
        return def ? painted(*def) : Image();
    }
};

/// Every name the shop and the appearance panels use: the pictures and the UI sprites.
std::vector<std::string> outfitTextureNames() {
    std::vector<std::string> names{kRedOwnUniform};
    for (int n = 0; n < kUniformCount; ++n)
        names.push_back(uniformTexture(n));
    for (int i = 0; i < kHairStyles; ++i) {
        names.push_back(hairSprite(i));
        names.push_back(hairOutlineSprite(i));
    }
    for (int i = 0; i < kShirts; ++i) {
        names.push_back(shirtSprite(i));
        names.push_back(shirtOutlineSprite(i));
    }
    for (int i = 0; i < kShoes; ++i)
        names.push_back(shoesSprite(i));
    return names;
}

// ---- colour distance as a player sees it ----

/// CIE L*a*b* of a straight sRGB colour (D65): distances in it follow what the eye tells apart.
Vec3 lab(const Color& c) {
    auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    const float r = linear(c.r), g = linear(c.g), b = linear(c.b);
    const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
    const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

/// The picture averaged down to w × h cells: what is left of it on screen at that size.
std::vector<Vec3> thumbnail(const Image& img, int w, int h) {
    std::vector<Vec3> cells;
    for (int cy = 0; cy < h; ++cy)
        for (int cx = 0; cx < w; ++cx) {
            Vec3 sum(0);
            int count = 0;
            for (int y = cy * img.height() / h; y < (cy + 1) * img.height() / h; ++y)
                for (int x = cx * img.width() / w; x < (cx + 1) * img.width() / w; ++x, ++count) {
                    const Color c = img.at(x, y);
                    sum += Vec3(c.r, c.g, c.b);
                }
            sum /= static_cast<float>(std::max(count, 1));
            cells.push_back(lab({sum.x, sum.y, sum.z, 1}));
        }
    return cells;
}

float meanDeltaE(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
    float sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        sum += glm::length(a[i] - b[i]);
    return sum / static_cast<float>(a.size());
}

float coverage(const Image& img) {
    int opaque = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            opaque += img.at(x, y).a > 0.5f;
    return static_cast<float>(opaque) / static_cast<float>(img.width() * img.height());
}

} // namespace

TEST(OutfitPictures, EveryNameTheShopUsesIsPaintedAsATextureAndAsAUiSpriteOfTheSamePicture) {
    Pictures p;
    for (const std::string& name : outfitTextureNames()) {
        const Image* texture = p.textures.image(name);
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_FALSE(texture->empty()) << name;
        const bool uniform = name.find("_forma") != std::string::npos;
        const std::string uiName = uniform ? uniformPreviewSprite(name) : name;
        ASSERT_NE(p.sprites.find(uiName), nullptr) << uiName;
        if (uniform) continue;
        // The figure on the panel and the figures on the pitch show one and the same painting.
        const Image ui = p.sprite(uiName);
        ASSERT_EQ(ui.width(), texture->width()) << name;
        ASSERT_EQ(ui.height(), texture->height()) << name;
        EXPECT_EQ(ui.pixels(), texture->pixels()) << name;
    }
    // Red's list is "Red_forma1" then Blue's uniforms: no other per-side names are painted.
    for (const char* gone : {"Red_forma0", "Red_forma2", "Red_forma39"})
        EXPECT_FALSE(p.textures.has(gone)) << gone;
    // At their natural sizes the panel's pictures make one figure: each as big as its rectangle on a figure.
    const std::pair<std::string, Vec2> natural[] = {{hairSprite(0), kHairSpriteSize},
                                                    {shirtOutlineSprite(0), kShirtSpriteSize},
                                                    {shoesSprite(0), kShoeSpriteSize}};
    for (const auto& [name, metres] : natural) {
        const UiSpriteDef* def = p.sprites.find(name);
        EXPECT_NEAR(static_cast<float>(def->width) / def->pixelsPerUnit, metres.x * kOutfitUnitsPerMetre, 1)
            << name;
        EXPECT_NEAR(static_cast<float>(def->height) / def->pixelsPerUnit, metres.y * kOutfitUnitsPerMetre, 1)
            << name;
    }
    const UiSpriteDef* preview = p.sprites.find(uniformPreviewSprite(uniformTexture(7)));
    EXPECT_EQ(preview->width / preview->pixelsPerUnit, 240) << "canvas units wide";
    EXPECT_EQ(preview->height / preview->pixelsPerUnit, 360) << "canvas units high";
}

TEST(OutfitPictures, EveryPairOfTheFortyOneUniformsIsClearlyDifferentAtTheSizeAFigureIsDrawn) {
    // The side of a figure's upper body is about 12 × 26 pixels on a 1280×720 view (the main camera):
    // compare the pictures averaged down to 6 × 12 cells, two screen pixels a cell. A mean CIE76 distance
    // of 2.3 is just noticeable between big patches side by side; a figure is small, moving and seen beside
    // another, so we ask for ten times that: as much as a whole kit in the classic blue against one a
    // clear shade lighter, or a fifth of the kit changing from white to black.
    constexpr float kClearlyDifferent = 23;
    TextureLibrary textures;
    addGameTextures(textures, ArenaData{});
    const auto all = uniformPictures();
    ASSERT_EQ(all.size(), static_cast<std::size_t>(kUniformCount + 1));
    std::vector<std::vector<Vec3>> seen;
    for (const auto& [name, look] : all)
        seen.push_back(thumbnail(*textures.image(name), 6, 12));
    float closest = 1e9f;
    std::string closestPair;
    for (std::size_t a = 0; a < all.size(); ++a)
        for (std::size_t b = a + 1; b < all.size(); ++b) {
            const float d = meanDeltaE(seen[a], seen[b]);
            EXPECT_GE(d, kClearlyDifferent) << all[a].first << " and " << all[b].first << " look alike";
            if (d < closest) {
                closest = d;
                closestPair = all[a].first + " / " + all[b].first;
            }
        }
    RecordProperty("closestPair", closestPair + " " + std::to_string(closest));

    // The yardstick itself: a kit and the same kit a little lighter do not pass; a different kit does.
    UniformLook lighter = shopUniform(0);
    lighter.shirt = {lighter.shirt.r + 0.08f, lighter.shirt.g + 0.08f, lighter.shirt.b + 0.08f, 1};
    EXPECT_LT(meanDeltaE(seen[0], thumbnail(paintUniform(lighter), 6, 12)), kClearlyDifferent);
}

TEST(OutfitPictures, OutlinesFrameTheirItemsShirtItemsLeaveTheUniformShowingAndNoTwoItemsAreAlike) {
    Pictures p;
    struct Kind {
        const char* what;
        int count;
        std::string (*sprite)(int);
        std::string (*outline)(int);
        float maxCoverage; // of the picture's rectangle, sprite and outline together
    };
    const Kind kinds[] = {
        {"hair", kHairStyles, hairSprite, hairOutlineSprite, 1.0f},
        {"shirt", kShirts, shirtSprite, shirtOutlineSprite, 0.25f}, // worn over the uniform
        {"shoes", kShoes, shoesSprite, nullptr, 1.0f},
    };
    for (const Kind& k : kinds) {
        std::vector<const Image*> items;
        for (int i = 0; i < k.count; ++i) {
            const std::string name = k.sprite(i);
            const Image* item = p.textures.image(name);
            ASSERT_NE(item, nullptr) << name;
            items.push_back(item);
            EXPECT_GT(coverage(*item), 0.01f) << name << " shows something";
            if (!k.outline) continue;
            const Image* outline = p.textures.image(k.outline(i));
            ASSERT_NE(outline, nullptr) << k.outline(i);
            int uncovered = 0, rim = 0;
            for (int y = 0; y < item->height(); ++y)
                for (int x = 0; x < item->width(); ++x) {
                    const bool in = item->at(x, y).a > 0.5f, framed = outline->at(x, y).a > 0.5f;
                    uncovered += in && !framed;
                    rim += framed && !in;
                }
            EXPECT_EQ(uncovered, 0) << name << ": the outline lies under the whole item";
            EXPECT_GT(rim, 0) << name << ": the outline shows round the item";
            EXPECT_LE(coverage(*outline), k.maxCoverage) << name;
            const Color ink = outline->at(outline->width() / 2, outline->height() / 2);
            if (ink.a > 0.5f) {
                EXPECT_LT(ink.r + ink.g + ink.b, 0.6f) << name << ": outlines are dark";
            }
        }
        if (std::string(k.what) == "hair") {
            // Hair frames the face, never covers it: the eye and the mouth of the head it is painted round
            // (facing right, 0.06 m under the picture's middle) stay clear in the style and its outline.
            for (int i = 0; i < k.count; ++i) {
                const Image* outline = p.textures.image(k.outline(i));
                const float px = static_cast<float>(items[i]->width()) / kHairSpriteSize.x,
                            r = kHeadRadius * px;
                const Vec2 head{items[i]->width() / 2.0f, items[i]->height() / 2.0f + kHairAboveHead * px};
                for (const Vec2 face : {head + Vec2(0.6f * r, 0), head + Vec2(0.5f * r, 0.4f * r)}) {
                    const int x = static_cast<int>(face.x), y = static_cast<int>(face.y); // rows down
                    EXPECT_LT(items[i]->at(x, y).a, 0.1f) << k.sprite(i) << " covers the face";
                    EXPECT_LT(outline->at(x, y).a, 0.1f) << k.outline(i) << " covers the face";
                }
            }
        }
        // Two items differ over a good part of where either shows: in shape, or in colour by a clear step.
        for (int a = 0; a < k.count; ++a)
            for (int b = a + 1; b < k.count; ++b) {
                int shown = 0, differ = 0;
                for (int y = 0; y < items[a]->height(); ++y)
                    for (int x = 0; x < items[a]->width(); ++x) {
                        const Color ca = items[a]->at(x, y), cb = items[b]->at(x, y);
                        if (ca.a <= 0.5f && cb.a <= 0.5f) continue;
                        ++shown;
                        differ += (ca.a > 0.5f) != (cb.a > 0.5f) ||
                                  glm::length(Vec3(ca.r - cb.r, ca.g - cb.g, ca.b - cb.b)) > 0.25f;
                    }
                EXPECT_GT(static_cast<float>(differ), 0.25f * static_cast<float>(shown))
                    << k.what << " " << a << " and " << b << " look alike";
            }
    }
}

TEST(OutfitPictures, APreviewFigureWearsItsUniformOnTheTorsoAndStandsInsideItsPicture) {
    Pictures p;
    for (const auto& [name, look] : uniformPictures()) {
        const Image preview = p.sprite(uniformPreviewSprite(name));
        ASSERT_EQ(preview.width(), PreviewFigure::kWidth) << name;
        ASSERT_EQ(preview.height(), PreviewFigure::kHeight) << name;
        // The middle of the torso (a third of the way down the picture) shows the middle of the uniform.
        const Image* cloth = p.textures.image(name);
        const Color want = cloth->at(cloth->width() / 2 - 1, cloth->height() / 2);
        const Color got = preview.at(preview.width() / 2 - 1, preview.height() - 216);
        EXPECT_NEAR(got.r, want.r, 0.12f) << name;
        EXPECT_NEAR(got.g, want.g, 0.12f) << name;
        EXPECT_NEAR(got.b, want.b, 0.12f) << name;
        // A figure and air round it: the corners and the picture's edges stay clear.
        for (int y = 0; y < preview.height(); y += 4) {
            EXPECT_EQ(preview.at(0, y).a, 0) << name << " row " << y;
            EXPECT_EQ(preview.at(preview.width() - 1, y).a, 0) << name << " row " << y;
        }
        for (int x = 0; x < preview.width(); x += 4)
            EXPECT_EQ(preview.at(x, 0).a, 0) << name << " column " << x;
        if (::testing::Test::HasFailure()) return;
    }
}

namespace {

void blit(Image& sheet, const Image& img, int x0, int y0, float scale) {
    const int w = static_cast<int>(static_cast<float>(img.width()) * scale),
              h = static_cast<int>(static_cast<float>(img.height()) * scale);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            sheet.blend(x0 + x, y0 + y,
                        img.at(static_cast<int>(static_cast<float>(x) / scale),
                               static_cast<int>(static_cast<float>(y) / scale)));
}

/// The picture as a figure shows it: averaged down to w × h, then blown up again for the eye.
Image atFigureSize(const Image& img, int w, int h) {
    Image small(w, h);
    for (int cy = 0; cy < h; ++cy)
        for (int cx = 0; cx < w; ++cx) {
            Color sum{0, 0, 0, 0};
            int n = 0;
            for (int y = cy * img.height() / h; y < (cy + 1) * img.height() / h; ++y)
                for (int x = cx * img.width() / w; x < (cx + 1) * img.width() / w; ++x, ++n) {
                    const Color c = img.at(x, y);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1};
                }
            small.set(cx, cy,
                      {sum.r / static_cast<float>(n), sum.g / static_cast<float>(n),
                       sum.b / static_cast<float>(n), 1});
        }
    return small;
}

} // namespace

// Not a check: a contact sheet to look at (`wobbleball_tests --gtest_also_run_disabled_tests
// --gtest_filter='*ContactSheet*'`), written to /tmp/wobbleball_outfits.png: the 41 uniforms, the same at
// figure size, every preview figure, then the hair styles over a head, the shirt items over three kits
// and the shoes, each with its outline.
TEST(OutfitPictures, DISABLED_ContactSheet) {
    Pictures p;
    Image sheet(1720, 1900, {0.42f, 0.62f, 0.36f, 1});
    const auto all = uniformPictures();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const int col = static_cast<int>(i % 14), row = static_cast<int>(i / 14);
        blit(sheet, *p.textures.image(all[i].first), 10 + col * 122, 10 + row * 104, 0.75f);
        blit(sheet, atFigureSize(*p.textures.image(all[i].first), 12, 26), 10 + col * 122 + 100,
             10 + row * 104, 1);
        blit(sheet, atFigureSize(*p.textures.image(all[i].first), 12, 26), 10 + col * 122 + 100,
             10 + row * 104 + 40, 2.0f / 3);
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        const int col = static_cast<int>(i % 14), row = static_cast<int>(i / 14);
        blit(sheet, p.sprite(uniformPreviewSprite(all[i].first)), 10 + col * 122, 330 + row * 186, 0.5f);
    }
    int y = 900;
    for (int i = 0; i < kHairStyles; ++i) {
        Image head(176, 160, {0.3f, 0.3f, 0.34f, 1});
        for (int py = 0; py < 160; ++py)
            for (int px = 0; px < 176; ++px) {
                const float dx = static_cast<float>(px) - 88, dy = static_cast<float>(py) - (160 - 56);
                if (dx * dx + dy * dy < 68 * 68) head.set(px, py, {0.96f, 0.78f, 0.62f, 1});
            }
        blit(head, *p.textures.image(hairOutlineSprite(i)), 0, 0, 1);
        blit(head, *p.textures.image(hairSprite(i)), 0, 0, 1);
        blit(sheet, head, 10 + i * 210, y, 1);
        blit(sheet, head, 10 + i * 210 + 180, y, 0.16f); // about as big as on the pitch
    }
    y = 1080;
    const char* kits[] = {"Blue_forma0", "Red_forma1", "Blue_forma10"};
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < kShirts; ++i) {
            Image body(128, 264);
            const Image* kit = p.textures.image(kits[k]);
            for (int py = 0; py < 264; ++py)
                for (int px = 0; px < 128; ++px)
                    body.set(px, py, kit->at(px, py * 128 / 264));
            blit(body, *p.textures.image(shirtOutlineSprite(i)), 0, 0, 1);
            blit(body, *p.textures.image(shirtSprite(i)), 0, 0, 1);
            blit(sheet, body, 10 + i * 210 + k * 64, y, 0.5f);
            blit(sheet, atFigureSize(body, 12, 26), 10 + i * 210 + k * 64, y + 140, 2);
        }
    y = 1300;
    y += 60;
    for (int i = 0; i < kShoes; ++i)
        blit(sheet, *p.textures.image(shoesSprite(i)), 10 + i * 230, y, 1);
    for (int i = 0; i < kShirts; ++i)
        blit(sheet, *p.textures.image(shirtSprite(i)), 10 + i * 140, y + 140, 1);
    std::string error;
    ASSERT_TRUE(PngFile::write(sheet, "/tmp/wobbleball_outfits.png", error)) << error;
}
