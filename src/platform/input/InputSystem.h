#pragma once
// The scene system that turns device events into Input at the frame's input phase, and works the UI with
// them: a pointer (the mouse's left button, each finger on its own) presses the button it lands on (see
// platform/ui/HitTest.h for which one), releases it when it comes up wherever it is by then, and clicks
// it (or flips a toggle) when it comes up still over it. Keys and pad buttons bound to an action press
// the buttons on show whose shortcut is that action, the same way. So two players can hold their kick
// buttons on one screen at once, each finger its own.
//
// Events come in between frames (from the window's event pump through handleEvent, declared here with
// SDL_Event only named, defined in SdlInputEvents.cpp; or from tests through inject) and wait in order
// for the next input phase. Headless runs add no events, and the state stays at rest. The windowed
// program wires it up once its window is open:
//
//   InputSystem& input = *scene.system<InputSystem>();
//   input.setWindowSize(width, height);   // later sizes come with the window's events
//   InputSystem::startSdlGamepads();
//   window.addEventListener([&input](const SDL_Event& e) { input.handleEvent(e); });
//
// While the scene is suspended (a full-screen video holds the screen) the devices are still read and the
// pointers still work the UI, where only what holds the screen is on top to catch them; keys and pad
// buttons press no shortcuts. Everything held lets go as the suspension begins, as when the window loses
// its focus.
//
// Game code reads platform/input/Input.h instead.

#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasViewport.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

union SDL_Event;

namespace wb {

namespace ui {
class Button;
class Toggle;
} // namespace ui

class InputSystem : public SceneSystem {
public:
    InputSystem() = default;
    explicit InputSystem(InputBindings bindings) { state_.bindings_ = std::move(bindings); }
    ~InputSystem() override;

    const Input& state() const { return state_; }
    const InputBindings& bindings() const { return state_.bindings_; }
    /// Replaces the bindings; actions held now are let go first.
    void setBindings(InputBindings bindings);

    /// The window's size in its own pixels, which mouse and touch positions are given in.
    void setWindowSize(int width, int height) { viewport_ = {width, height}; }
    const ui::CanvasViewport& viewport() const { return viewport_; }

    /// Queues an event for the next input phase.
    void inject(const InputEvent& event) { queue_.push_back(event); }
    /// Translates an SDL event (keys by their place, mouse, fingers, pads, window size and focus) and
    /// queues it. Platform code only: see SdlInputEvents.h.
    void handleEvent(const SDL_Event& event);
    /// Starts SDL's game controller support, so that pads (those already plugged in too) arrive as
    /// events. The windowed program calls it once SDL is up; headless runs never do. False (logged) when
    /// SDL refuses.
    static bool startSdlGamepads();

    void input(Scene& scene) override;
    void objectDestroyed(GameObject& object) override;
    void suspend(Scene& scene) override;
    void resume(Scene&) override { suspended_ = false; }
    void suspendedFrame(Scene& scene, double) override { input(scene); }

private:
    /// The mouse is pointer {false, 0}; a finger is {true, its id}.
    using PointerId = std::pair<bool, std::int64_t>;
    struct Pressed {
        ui::Button* button = nullptr;
        ui::Toggle* toggle = nullptr;
    };
    struct SdlPads; // SDL's open game controllers, in SdlInputEvents.cpp

    void beginFrame();
    void apply(Scene& scene, const InputEvent& e);
    void key(Scene& scene, Key key, bool down);
    void mouse(Scene& scene, const InputEvent& e, bool down);
    void touch(Scene& scene, const InputEvent& e, bool down);
    void gamepad(Scene& scene, int device, GamepadButton button, bool down);
    void gamepadAdded(int device);
    void gamepadRemoved(Scene& scene, int device);
    void pointerDown(Scene& scene, PointerId id, Vec2 position);
    void pointerUp(Scene& scene, PointerId id, Vec2 position);
    /// Brings every action's held state up to date with the keys and pads, pressing and releasing the
    /// buttons of those that changed.
    void updateActions(Scene& scene);
    bool actionHeldNow(const ActionBinding& binding) const;
    void actionPressed(Scene& scene, const std::string& action);
    void actionReleased(const std::string& action);
    void releaseEverything(Scene& scene);
    int padNumber(int device) const;

    Input state_;
    ui::CanvasViewport viewport_;
    std::vector<InputEvent> queue_;
    std::map<PointerId, Pressed> pointers_;
    std::map<std::string, std::vector<ui::Button*>, std::less<>> actionButtons_; // pressed by each action
    std::map<int, int> padNumbers_;                                              // device id → number
    std::shared_ptr<SdlPads> sdlPads_;
    bool suspended_ = false;
};

} // namespace wb
