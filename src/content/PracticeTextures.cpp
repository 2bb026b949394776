#include "content/PracticeTextures.h"

#include "platform/render/Image.h"
#include "platform/render/TextureLibrary.h"

#include <cmath>

namespace wb::content {

namespace {

/// White with a grey rim and three chevrons pointing up: a spring pad.
Image paintPad() {
    constexpr int kW = 128, kH = 32;
    Image img(kW, kH, {1, 1, 1, 1});
    const Color rim{0.55f, 0.55f, 0.58f, 1};
    img.fillRect(0, 0, kW, 3, rim);
    img.fillRect(0, kH - 3, kW, kH, rim);
    img.fillRect(0, 0, 3, kH, rim);
    img.fillRect(kW - 3, 0, kW, kH, rim);
    const Color mark{0.72f, 0.72f, 0.75f, 1};
    for (int c = 0; c < 3; ++c) {
        const int cx = kW / 4 * (c + 1);
        for (int y = 8; y < kH - 8; ++y) {
            const int half = (y - 8) / 2 + 2;
            img.fillRect(cx - half - 2, y, cx - half + 1, y + 1, mark);
            img.fillRect(cx + half - 1, y, cx + half + 2, y + 1, mark);
        }
    }
    return img;
}

/// A mouth on a clear ground: an open shout, a flat line at rest, or a wide grin.
Image paintMouth(int kind) {
    constexpr int kS = 32;
    Image img(kS, kS);
    const Color lip{0.35f, 0.08f, 0.08f, 1};
    for (int y = 0; y < kS; ++y)
        for (int x = 0; x < kS; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kS * 2 - 1;
            const float v = (static_cast<float>(y) + 0.5f) / kS * 2 - 1;
            bool on = false;
            if (kind == 0) on = u * u / 0.35f + v * v / 0.5f < 1;                                 // an open O
            if (kind == 1) on = std::abs(v) < 0.12f && std::abs(u) < 0.6f;                        // a line
            if (kind == 2) on = std::abs(v + 0.5f * u * u - 0.2f) < 0.14f && std::abs(u) < 0.75f; // a smile
            if (on) img.set(x, y, lip);
        }
    return img;
}

} // namespace

void PracticeTextures::addTo(TextureLibrary& textures) {
    textures.add(kPad, paintPad);
    for (int i = 0; i < 3; ++i)
        textures.add(kMouths[i], [i] { return paintMouth(i); });
}

} // namespace wb::content
