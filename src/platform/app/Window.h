#pragma once
// The game's window: SDL's video, one resizable window with an OpenGL 3.3 core context (through libepoxy)
// and the event pump. F11 switches full screen; closing the window asks the program to quit; focus lost
// and regained are told to whoever listens (sound pauses). Every SDL event also goes to the event
// listeners, which is how the input system hears the keys and the mouse.
// Headless runs never open one: SDL's video is initialised here and nowhere else.
// Depends on SDL2 and libepoxy in the .cpp only; this header names SDL_Event without including SDL, and
// only platform code passes listeners that read it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

union SDL_Event;

namespace wb {

struct WindowOptions {
    std::string title = "Wobbleball";
    int width = 1280; // pixels
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    int multisamples = 4; // 0 for none; without support the window opens without
};

class Window {
public:
    /// Opens the window and makes its GL context current; nullptr with `error` set when it cannot.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Hears every SDL event the pump takes, after the window's own handling (platform code only).
    void addEventListener(std::function<void(const SDL_Event&)> listener);
    /// Hears focus changes: false when the window loses the keyboard focus, true when it gets it back.
    void addFocusListener(std::function<void(bool focused)> listener);

    /// Takes every waiting event; false once the program should quit (the window was closed).
    bool pumpEvents();
    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }

    void setFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    void toggleFullscreen() { setFullscreen(!fullscreen_); }
    /// Waits for the screen's refresh on swap.
    void setVsync(bool on);
    /// Whether the swap waits for the screen's refresh.
    bool vsync() const;
    /// The screen's refresh rate in Hz, 0 when unknown.
    int refreshRate() const;
    /// Keeps the screen saver away while on (the game asks for it during play).
    void setKeepAwake(bool on);

    /// Shows what was drawn this frame.
    void swap();
    /// The size of the picture in pixels (may differ from the window's size on high-density screens).
    int drawableWidth() const;
    int drawableHeight() const;
    bool focused() const { return focused_; }
    /// What the GL driver calls itself ("llvmpipe …" for Mesa's software renderer).
    std::string rendererName() const;

private:
    Window() = default;
    void handle(const SDL_Event& e);

    struct Handles;
    std::unique_ptr<Handles> sdl_;
    std::vector<std::function<void(const SDL_Event&)>> listeners_;
    std::vector<std::function<void(bool)>> focusListeners_;
    bool quit_ = false;
    bool fullscreen_ = false;
    bool focused_ = true;
};

} // namespace wb
