/*
 * Brings up SDL video, a hidden window, a GL context and an offscreen colour buffer in that order,
 * stopping with a message at the first of the SDL steps that fails. The constructor leaves its
 * framebuffer bound, and clearing and reading act on whichever framebuffer is bound at the time.
 * They need a current context, so callers check ok() first. The destructor releases whatever
 * stages were reached.
 */
#include "platform/render/HiddenGlWindow.h"

#include <SDL.h>
#include <cstdint>
#include <epoxy/gl.h>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace wb::test {

HiddenGlWindow::HiddenGlWindow(int width, int height) : width_(width), height_(height) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("no video: ") + SDL_GetError();
        return;
    }
    sdlStarted_ = true;
    // Context attributes must be set before the window is created, since SDL applies them then.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    window_ = SDL_CreateWindow("ui test", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) {
        error_ = std::string("no window: ") + SDL_GetError();
        return;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error_ = std::string("no GL 3.3 core context: ") + SDL_GetError();
        return;
    }
    // Draw into a framebuffer of our own: a hidden window's pixels need not exist.
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        error_ = "offscreen target incomplete";
    // A new context's viewport matches the 64 by 64 window, so it must be widened to the offscreen
    // size.
    glViewport(0, 0, width, height);
}

HiddenGlWindow::~HiddenGlWindow() {
    // GL names can only be deleted while their context lives, so the context goes after them and
    // before its window.
    if (context_) {
        if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
        if (colour_) glDeleteRenderbuffers(1, &colour_);
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void HiddenGlWindow::clear(const Color& c) {
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

Color HiddenGlWindow::pixel(int x, int y) const {
    std::uint8_t p[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    // Bytes map to 0..1, so 51 reads back as 0.2.
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool HiddenGlWindow::writePng(const std::string& path) const {
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(width_) * height_ * 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL returns the bottom row first while PNG stores the top row first.
    stbi_flip_vertically_on_write(1);
    return stbi_write_png(path.c_str(), width_, height_, 4, rows.data(), width_ * 4) != 0;
}

} // namespace wb::test
