#pragma once
// Runs the built game under Xvfb with Mesa's software renderer and reads back the PNG it wrote, for the tests
// that look at pixels. Each run has a folder and an Xvfb server number of its own, so that runs side by side
// (other test processes, other worktrees) do not race.

#include "platform/scene/Math.h"
#include "platform/ui/Rect.h"

#include <algorithm>
#include <string>
#include <vector>

namespace wb::testing {

inline constexpr int kShotWidth = 1280, kShotHeight = 720;

bool haveXvfb();

struct Picture {
    int width = 0, height = 0;
    std::string log; // what the run printed, for the failure messages
    std::vector<unsigned char> rgb;
    /// The colour at a pixel (y down from the top row); transparent black outside.
    Color at(int x, int y) const;
    /// The pixel under a canvas point (1280×720, origin at the centre, y up): the window is the canvas' size.
    Color atCanvas(float x, float y) const;
};

/// Runs the game with `--screenshot FILE` and these arguments; `status` is its exit status. The picture is
/// empty when no PNG came.
Picture screenshot(const std::string& args, int& status);

/// How many pixels in a square round a pixel pass the test.
template <class Test> int around(const Picture& pic, const Vec2& p, int radius, Test test) {
    int n = 0;
    for (int y = -radius; y <= radius; ++y)
        for (int x = -radius; x <= radius; ++x)
            if (test(pic.at(static_cast<int>(p.x) + x, static_cast<int>(p.y) + y))) ++n;
    return n;
}

/// The share of the pixels in a canvas rect (origin at the canvas centre, y up) that pass the test.
template <class Test> float shareIn(const Picture& pic, const ui::Rect& r, Test test) {
    int n = 0, all = 0;
    for (float y = r.y + 0.5f; y < r.top(); y += 1)
        for (float x = r.x + 0.5f; x < r.right(); x += 1, ++all)
            if (test(pic.atCanvas(x, y))) ++n;
    return all > 0 ? static_cast<float>(n) / static_cast<float>(all) : 0.0f;
}

/// A rect of that size round a canvas point.
inline ui::Rect rectAround(Vec2 centre, Vec2 size) {
    return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

// The UI's colours as the software renderer shows them.
inline bool isUiBlue(const Color& c) {
    return c.b > c.r + 0.3f && c.b > c.g + 0.15f;
}
inline bool isUiRed(const Color& c) {
    return c.r > c.g + 0.35f && c.r > c.b + 0.35f;
}
inline bool isWhiteText(const Color& c) {
    return std::min({c.r, c.g, c.b}) > 0.88f;
}
inline bool isBackdrop(const Color& c) { // the panels' dark navy over whatever is behind
    return std::max({c.r, c.g, c.b}) < 0.3f && c.b >= c.r;
}

} // namespace wb::testing
