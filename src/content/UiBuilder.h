#pragma once
// Builds authored panels into a scene: one object per node, under its parent, with its widget. Buttons get
// the operation their "onClick" names; a name the lookup does not know is logged and leaves the button
// without an action.

#include "content/UiLayout.h"

#include <functional>
#include <string>

namespace wb {
class Scene;
class GameObject;
} // namespace wb

namespace wb::content {

/// The operation a button's "onClick" names, or an empty function when there is none of that name.
using UiActions = std::function<std::function<void()>(const std::string& name)>;

void buildUi(Scene& scene, const UiLayout& layout, GameObject* canvas, const UiActions& actions);

} // namespace wb::content
