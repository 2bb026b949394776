#pragma once
// The online screens' button operations by name, for the builder of the authored panels: each finds the
// online screens of "MainObj" when clicked, so whatever stands there then hears it.

#include <functional>
#include <string>

namespace wb {

class Scene;

/// The operation of that name, or nothing when no online screen has it.
std::function<void()> onlineOperation(Scene& scene, const std::string& name);

} // namespace wb
