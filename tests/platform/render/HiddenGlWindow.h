#pragma once
// A hidden SDL window with an OpenGL 3.3 core context and an offscreen framebuffer of a chosen size, for
// tests that draw and read pixels back. Needs a display (run under xvfb-run on a machine without one);
// ok() is false, with the reason in error(), where none can be had.

#include "platform/scene/Math.h"

#include <string>

struct SDL_Window;

namespace wb::test {

class HiddenGlWindow {
public:
    HiddenGlWindow(int width, int height);
    ~HiddenGlWindow();
    HiddenGlWindow(const HiddenGlWindow&) = delete;
    HiddenGlWindow& operator=(const HiddenGlWindow&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    int width() const { return width_; }
    int height() const { return height_; }

    /// Clears the offscreen target to a colour.
    void clear(const Color& colour);
    /// A pixel of the target, (0, 0) at the bottom-left, channels 0..1.
    Color pixel(int x, int y) const;
    /// Writes the target as a PNG (to look at a failure).
    bool writePng(const std::string& path) const;

private:
    int width_, height_;
    std::string error_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    unsigned framebuffer_ = 0, colour_ = 0;
    bool sdlStarted_ = false;
};

} // namespace wb::test
