#pragma once
// The SDL side of the input system, for platform code only (the window's event pump hands every SDL
// event to InputSystem::handleEvent, which is defined with this file). Game code never includes it: it
// brings SDL's own headers.
//
// What it takes from SDL: keys by scancode (their place, whatever the keyboard's layout), key repeats
// dropped; the mouse and fingers in window pixels, turned into canvas units through the system's viewport
// (SDL's mouse made up from fingers and fingers made up from the mouse are dropped, so a tap is one
// press); game controllers, opened as they arrive; the window's size and its loss of focus.

#include "platform/input/InputSystem.h"

#include <SDL.h>
#include <optional>

namespace wb {

/// Our key for an SDL scancode; Key::Unknown for those we do not name.
Key keyFromSdlScancode(SDL_Scancode scancode);
std::optional<GamepadButton> gamepadButtonFromSdl(int sdlButton);
std::optional<MouseButton> mouseButtonFromSdl(int sdlButton);

} // namespace wb
