#include "content/GameTextures.h"

#include "content/FigurePalette.h"
#include "content/OutfitSprites.h"
#include "content/PitchMarkings.h"
#include "content/PracticeTextures.h"
#include "content/ShopUniforms.h"
#include "platform/render/TextureLibrary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace wb::content {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

/// A repeatable value in [0, 1) for a texel: the grain of grass and concrete.
float grain(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffu) / 65536.0f;
}

Color scaled(const Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

const Color kLine{0.96f, 0.97f, 0.94f, 1};
const Color kGrassLight{0.36f, 0.70f, 0.30f, 1};
const Color kGrassDark{0.30f, 0.62f, 0.26f, 1};

// ---- the pitch ----

/// The pitch from touchline to touchline and end wall to end wall, one texel every few centimetres: mown
/// stripes across it every 2 m, and the markings.
Image paintPitch(const PitchMarkings& p) {
    Image img(PitchMarkings::kTextureWidth, PitchMarkings::kTextureHeight);
    const float mx = p.width / static_cast<float>(img.width());
    const float mz = p.length / static_cast<float>(img.height());
    for (int y = 0; y < img.height(); ++y) {
        const float z = p.length / 2 - (static_cast<float>(y) + 0.5f) * mz; // top row: the +z end
        const bool light = static_cast<int>(std::floor(z / 2.0f)) % 2 == 0;
        const bool beyond = std::fabs(z) > p.goalLineZ;
        for (int x = 0; x < img.width(); ++x) {
            const float wx = -p.width / 2 + (static_cast<float>(x) + 0.5f) * mx;
            Color c = light ? kGrassLight : kGrassDark;
            if (beyond) c = scaled(c, 0.9f);
            c = scaled(c, 0.95f + 0.1f * grain(x, y, 1));
            if (p.isLine(wx, z)) c = kLine;
            img.set(x, y, c);
        }
    }
    return img;
}

Image paintGrass() {
    Image img(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            img.set(x, y, scaled(kGrassDark, 0.82f + 0.12f * grain(x, y, 2)));
    return img;
}

/// One cell of the net: white cords along two edges, holes inside. Drawn see-through, so far away the net
/// is a white haze rather than a flicker.
Image paintNet() {
    Image img(32, 32, {1, 1, 1, 0});
    for (int i = 0; i < 32; ++i)
        for (int k = 0; k < 3; ++k) {
            img.set(i, k, {1, 1, 1, 1});
            img.set(k, i, {1, 1, 1, 1});
        }
    return img;
}

/// A row of fans, 4 m of stand: shirts mostly in the side's colour, faces, and the seats behind.
Image paintCrowd(const Color& side, std::uint32_t seed) {
    Image img(256, 64, {0.30f, 0.32f, 0.36f, 1});
    const std::array<Color, 4> others = {
        {{0.95f, 0.95f, 0.95f, 1}, {0.95f, 0.80f, 0.20f, 1}, {0.20f, 0.20f, 0.22f, 1}, scaled(side, 0.7f)}};
    const std::array<Color, 4> skins = {{{0.96f, 0.80f, 0.66f, 1},
                                         {0.85f, 0.64f, 0.48f, 1},
                                         {0.62f, 0.44f, 0.30f, 1},
                                         {0.42f, 0.28f, 0.20f, 1}}};
    const std::array<Color, 3> hair = {
        {{0.15f, 0.10f, 0.07f, 1}, {0.45f, 0.30f, 0.12f, 1}, {0.8f, 0.7f, 0.4f, 1}}};
    for (int i = 0; i < 16; ++i) {
        const int cx = i * 16 + 8 + static_cast<int>(grain(i, 0, seed) * 4) - 2;
        const float pick = grain(i, 1, seed);
        const Color shirt = pick < 0.7f ? side : others[static_cast<std::size_t>(grain(i, 2, seed) * 4) % 4];
        const Color skin = skins[static_cast<std::size_t>(grain(i, 3, seed) * 4) % 4];
        const int top = 14 + static_cast<int>(grain(i, 4, seed) * 8); // some stand, some sit
        img.fillRect(cx - 6, top + 12, cx + 6, 64, shirt);            // body
        img.fillRect(cx - 8, top + 14, cx - 5, top + 30, skin);       // raised arms
        img.fillRect(cx + 5, top + 14, cx + 8, top + 30, skin);
        for (int y = -6; y <= 6; ++y)
            for (int x = -5; x <= 5; ++x)
                if (x * x * 36 + y * y * 25 <= 900) img.set(cx + x, top + 6 + y, skin); // head
        img.fillRect(cx - 5, top, cx + 6, top + 3, hair[static_cast<std::size_t>(grain(i, 5, seed) * 3) % 3]);
    }
    return img;
}

/// The boards round the pitch: panels in turn, each with a bold band, 8 m a picture.
Image paintBoards() {
    Image img(512, 64);
    const std::array<Color, 4> panels = {{{0.10f, 0.30f, 0.75f, 1},
                                          {0.95f, 0.95f, 0.95f, 1},
                                          {0.90f, 0.20f, 0.20f, 1},
                                          {0.98f, 0.80f, 0.15f, 1}}};
    for (int i = 0; i < 4; ++i) {
        const Color bg = panels[static_cast<std::size_t>(i)];
        const Color fg = i == 1 ? Color{0.10f, 0.30f, 0.75f, 1} : Color{1, 1, 1, 1};
        img.fillRect(i * 128, 0, (i + 1) * 128, 64, bg);
        // Blocky lettering: bars of different widths, as a sponsor's name seen from afar.
        int x = i * 128 + 16;
        for (int k = 0; k < 6; ++k) {
            const int w = 6 + static_cast<int>(grain(i, k, 7) * 10);
            img.fillRect(x, 22, x + w, 44, fg);
            x += w + 5;
        }
        img.fillRect(i * 128, 0, (i + 1) * 128, 3, {0.1f, 0.1f, 0.1f, 1});
    }
    return img;
}

Image paintConcrete() {
    Image img(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            Color c = scaled({0.72f, 0.72f, 0.74f, 1}, 0.92f + 0.1f * grain(x, y, 3));
            if (y < 3) c = {0.9f, 0.9f, 0.9f, 1}; // the edge of each step
            img.set(x, y, c);
        }
    return img;
}

/// The stadium's back wall, 6 m a picture: pale panels under a roof band with floodlights.
Image paintStadiumWall() {
    Image img(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            Color c = scaled({0.80f, 0.84f, 0.90f, 1}, 0.96f + 0.04f * grain(x, y, 5));
            if (x % 32 < 2) c = {0.66f, 0.70f, 0.78f, 1};                                // panel joints
            if (y < 22) c = {0.20f, 0.26f, 0.40f, 1};                                    // the roof's edge
            if (y >= 8 && y < 14 && x % 32 > 8 && x % 32 < 24) c = {1, 0.98f, 0.85f, 1}; // floodlights
            if (y > 100 && y < 104) c = {0.20f, 0.26f, 0.40f, 1};
            img.set(x, y, c);
        }
    return img;
}

/// The direction on a unit sphere of a texel, as the sphere mesh lays out its UVs (u = 0.5 facing +z).
Vec3 sphereDirection(float u, float v) {
    const float a = u * 2 * kPi;
    const float lat = std::asin(std::clamp(2 * v - 1, -1.0f, 1.0f));
    return {-std::sin(a) * std::cos(lat), std::sin(lat), -std::cos(a) * std::cos(lat)};
}

/// The ball: white with twelve black patches where the corners of an icosahedron point.
Image paintBall() {
    Image img(256, 128);
    const float g = (1 + std::sqrt(5.0f)) / 2;
    const std::array<Vec3, 12> patches = {{{-1, g, 0},
                                           {1, g, 0},
                                           {-1, -g, 0},
                                           {1, -g, 0},
                                           {0, -1, g},
                                           {0, 1, g},
                                           {0, -1, -g},
                                           {0, 1, -g},
                                           {g, 0, -1},
                                           {g, 0, 1},
                                           {-g, 0, -1},
                                           {-g, 0, 1}}};
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const Vec3 d =
                sphereDirection((static_cast<float>(x) + 0.5f) / static_cast<float>(img.width()),
                                1 - (static_cast<float>(y) + 0.5f) / static_cast<float>(img.height()));
            float nearest = -1;
            for (const Vec3& p : patches)
                nearest = std::max(nearest, glm::dot(d, glm::normalize(p)));
            Color c{0.97f, 0.97f, 0.97f, 1};
            if (nearest > 0.93f)
                c = {0.08f, 0.08f, 0.1f, 1};
            else if (nearest > 0.92f)
                c = {0.5f, 0.5f, 0.5f, 1};
            img.set(x, y, c);
        }
    return img;
}

/// A head: skin, dark hair on top and round the back, two eyes and a smile on the face (facing u = 0.5).
Image paintHead() {
    Image img(128, 64);
    const Color skin = palette::kSkin;
    const Color hair = palette::kHair;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / 128, v = 1 - (static_cast<float>(y) + 0.5f) / 64;
            const float fromFace = std::fabs(u - 0.5f); // 0 at the face, 0.5 at the back of the head
            Color c = skin;
            if (v > 0.74f || (fromFace > 0.3f && v > 0.4f)) c = hair;
            for (float eye : {0.44f, 0.56f}) {
                const float du = (u - eye) * 2, dv = v - 0.6f;
                if (du * du + dv * dv < 0.0016f) c = {0.08f, 0.08f, 0.1f, 1};
            }
            const float du = (u - 0.5f) * 2;
            if (std::fabs(du) < 0.07f && std::fabs(v - (0.44f - 6 * du * du)) < 0.012f)
                c = {0.55f, 0.2f, 0.2f, 1};
            img.set(x, y, c);
        }
    return img;
}

/// A shin: a black boot at the bottom, a white sock above with a grey band.
Image paintBoot() {
    Image img(16, 64);
    for (int y = 0; y < 64; ++y) {
        const float v = 1 - (static_cast<float>(y) + 0.5f) / 64;
        Color c{0.94f, 0.94f, 0.94f, 1};
        if (v < 0.3f)
            c = {0.1f, 0.1f, 0.12f, 1};
        else if (v > 0.62f && v < 0.7f)
            c = {0.55f, 0.55f, 0.6f, 1};
        img.fillRect(0, y, 16, y + 1, c);
    }
    return img;
}

/// A soft dark disc that fades to nothing at its rim.
Image paintBlobShadow() {
    Image img(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / 32 - 1,
                        dy = (static_cast<float>(y) + 0.5f) / 32 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float a = clamp01((1 - r) / 0.45f);
            img.set(x, y, {0, 0, 0, a * a * (3 - 2 * a)});
        }
    return img;
}

} // namespace

namespace {

/// Whether the second colour shows at (u, v) of the body (v from the hem's top to the collar's foot, 0 to 1).
bool secondAt(UniformLook::Pattern pattern, float u, float v) {
    using P = UniformLook::Pattern;
    switch (pattern) {
    case P::Plain:
    case P::Fade:
        return false;
    case P::Pinstripes: // five lines, each a tenth of a stripe's pitch wide either side of its middle
        return std::fabs(std::fmod(u * 5, 1.0f) - 0.5f) < 0.1f;
    case P::Stripes:
        return static_cast<int>(u * 5) % 2 == 1;
    case P::Hoops:
        return static_cast<int>(v * 5) % 2 == 1;
    case P::Band:
        return v > 0.42f && v < 0.74f;
    case P::Halves:
        return u >= 0.5f;
    case P::Quarters:
        return (u >= 0.5f) != (v < 0.5f);
    case P::Sash:
        return std::fabs(u + v - 1) < 0.2f;
    case P::Chevron:
        return std::fabs(v - (0.3f + 0.9f * std::fabs(u - 0.5f))) < 0.13f;
    case P::Chequers:
        return (static_cast<int>(u * 4) + static_cast<int>(v * 4)) % 2 == 1;
    }
    return false;
}

} // namespace

Image paintUniform(const UniformLook& look) {
    constexpr int kSize = 128; // sharp on the shop's big preview figure; mipmaps keep it calm on the pitch
    constexpr float kCollar = 0.9f, kHem = 0.06f;
    const auto colourAt = [&](float u, float v) {
        if (v > kCollar || v < kHem) return look.trim; // collar and hem (cuffs and knees on the limbs)
        const float body = (v - kHem) / (kCollar - kHem);
        if (look.pattern == UniformLook::Pattern::Fade) {
            const float k = body * body * (3 - 2 * body);
            return Color{lerp(look.second.r, look.shirt.r, k), lerp(look.second.g, look.shirt.g, k),
                         lerp(look.second.b, look.shirt.b, k), 1};
        }
        return secondAt(look.pattern, u, body) ? look.second : look.shirt;
    };
    Image img(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Four samples a texel: the slanted edges of sashes and chevrons stay smooth on a big preview.
            Color c{0, 0, 0, 1};
            for (float sy : {0.25f, 0.75f})
                for (float sx : {0.25f, 0.75f}) {
                    const Color s = colourAt((static_cast<float>(x) + sx) / kSize,
                                             1 - (static_cast<float>(y) + sy) / kSize);
                    c = {c.r + s.r / 4, c.g + s.g / 4, c.b + s.b / 4, 1};
                }
            // Cloth: a faint weave, so that a plain shirt is not a flat colour.
            img.set(x, y, scaled(c, 0.95f + 0.05f * grain(x, y, 4)));
        }
    return img;
}

void addGameTextures(TextureLibrary& t, const ArenaData& arena) {
    t.add("pitch", [markings = PitchMarkings(arena)] { return paintPitch(markings); });
    t.add("grass", paintGrass);
    t.add("net", paintNet);
    t.add("crowdBlue", [] { return paintCrowd({0.16f, 0.38f, 0.88f, 1}, 11); });
    t.add("crowdRed", [] { return paintCrowd({0.88f, 0.18f, 0.16f, 1}, 23); });
    t.add("boards", paintBoards);
    t.add("concrete", paintConcrete);
    t.add("stadiumWall", paintStadiumWall);
    t.add("ball", paintBall);
    t.add("head", paintHead);
    t.add("boot", paintBoot);
    t.add("blobShadow", paintBlobShadow);
    PracticeTextures::addTo(t);
    for (auto& [name, look] : uniformPictures())
        t.add(name, [look] { return paintUniform(look); });
    addOutfitTextures(t);
}

} // namespace wb::content
