/*
 * Owns the SDL window with its OpenGL context and turns SDL's events into window state. open()
 * collects what it creates in a Handles object, so an early return releases whatever exists by
 * then. On each pump, handle() updates the quit, focus and full-screen state before the event
 * listeners get the same event.
 */
#include "platform/app/Window.h"

#include "platform/log/Log.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace wb {

// Releases in reverse order of creation: the context, its window, then the video subsystem. The
// null checks let it clean up a half-built window. SDL counts subsystem starts, so the quit here
// pairs with the one SDL_InitSubSystem in open(), and a Handles may exist only after that call
// succeeded.
struct Window::Handles {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    ~Handles() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {

// The attributes must be set before the window is created, because SDL chooses the pixel format
// from them. They persist between calls, so a try with 0 samples has to write both multisample
// values again to clear those of the try before.
SDL_Window* makeWindow(const WindowOptions& o, int samples) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    return SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                            o.height, flags);
}

} // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video: ") + SDL_GetError();
        return nullptr;
    }
    // The constructor is private, so make_unique cannot call it, but this static member can.
    std::unique_ptr<Window> w(new Window());
    w->sdl_ = std::make_unique<Handles>();
    Handles& h = *w->sdl_;
    // Multisampling makes edges smooth; a display without it still gets a window.
    for (int samples : {options.multisamples, 0}) {
        h.window = makeWindow(options, samples);
        if (h.window) h.context = SDL_GL_CreateContext(h.window);
        if (h.context) break;
        // The pixel format is fixed with the window, so trying without multisampling takes a new
        // one. Clearing the pointer keeps Handles from destroying the old window a second time.
        if (h.window) SDL_DestroyWindow(h.window);
        h.window = nullptr;
        // When no multisampling was asked for, the list is {0, 0}, and this spares a second
        // identical try.
        if (samples == 0) break;
    }
    if (!h.window || !h.context) {
        error = std::string("cannot open an OpenGL 3.3 window: ") + SDL_GetError();
        return nullptr;
    }
    // epoxy reports ten times the major version plus the minor, so 3.3 reads as 33. It asks the
    // current context, which SDL_GL_CreateContext has just set.
    if (epoxy_gl_version() < 33) {
        error =
            "the OpenGL driver offers version " + std::to_string(epoxy_gl_version()) + ", and 33 is needed";
        return nullptr;
    }
    w->fullscreen_ = options.fullscreen;
    // The swap interval belongs to the current context, so it can be set only once that exists.
    w->setVsync(options.vsync);
    log::info("window: " + std::to_string(w->drawableWidth()) + "x" + std::to_string(w->drawableHeight()) +
              " on " + w->rendererName());
    return w;
}

// Defined here because unique_ptr needs the complete Handles to delete it, and the header only
// declares that type.
Window::~Window() = default;

void Window::addEventListener(std::function<void(const SDL_Event&)> listener) {
    listeners_.push_back(std::move(listener));
}

void Window::addFocusListener(std::function<void(bool)> listener) {
    focusListeners_.push_back(std::move(listener));
}

bool Window::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        handle(e);
        for (const auto& l : listeners_)
            l(e);
    }
    // Read after the queue is empty, so events that arrive behind a quit still reach the
    // listeners.
    return !quit_;
}

void Window::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_KEYDOWN:
        // Holding the key down sends repeats, which would otherwise switch back and forth.
        if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) toggleFullscreen();
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            focused_ = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            for (const auto& l : focusListeners_)
                l(focused_);
        }
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
        break;
    default:
        break;
    }
}

void Window::setFullscreen(bool on) {
    // fullscreen_ changes only on success, so the next toggle starts from the mode the window is
    // really in.
    if (SDL_SetWindowFullscreen(sdl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = on;
    else
        log::warning(std::string("window: cannot switch full screen: ") + SDL_GetError());
}

void Window::setVsync(bool on) {
    // Adaptive sync first (a late frame is shown at once instead of waiting a whole refresh).
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
    // Reached with on set when the driver refuses adaptive sync; plain sync is then the fallback.
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

bool Window::vsync() const {
    // Adaptive sync reads back as -1, so the test is for non-zero and not for a positive value.
    return SDL_GL_GetSwapInterval() != 0;
}

int Window::refreshRate() const {
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(sdl_->window, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void Window::setKeepAwake(bool on) {
    on ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

void Window::swap() {
    SDL_GL_SwapWindow(sdl_->window);
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(sdl_->window, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(sdl_->window, &w, &h);
    return h;
}

std::string Window::rendererName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString can return null, from which a std::string must not be built.
    return name ? name : "an unknown GL driver";
}

} // namespace wb
