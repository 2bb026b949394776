#pragma once
// Runs the built game under Xvfb with Mesa's software renderer and reads back the PNG it wrote, for the tests
// that look at pixels. Each run has a folder and an Xvfb server number of its own, so that runs side by side
// (other test processes, other worktrees) do not race.

#include "platform/scene/Math.h"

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

/// How many pixels in a canvas rect (centre and size in canvas units) pass the test.
template <class Test> int inCanvasRect(const Picture& pic, Vec2 centre, Vec2 size, Test test) {
    int n = 0;
    for (float y = centre.y - size.y / 2; y < centre.y + size.y / 2; y += 1)
        for (float x = centre.x - size.x / 2; x < centre.x + size.x / 2; x += 1)
            if (test(pic.atCanvas(x, y))) ++n;
    return n;
}

} // namespace wb::testing
