#pragma once
// What the scene's wiring code keeps into the authored panels: an object found by its name (active or
// not), or a widget on it. A name the panels do not have is logged, so a renamed widget is noticed where
// the scene is built rather than as a button that does nothing. Wiring code takes them in with
// `using authored::object; using authored::widget;`.

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <string>

namespace wb::content::authored {

inline GameObject* object(Scene& scene, const std::string& name) {
    GameObject* o = scene.findIncludingInactive(name);
    if (!o) log::warning("the authored panels have no \"" + name + "\"");
    return o;
}

template <class W> W* widget(Scene& scene, const std::string& name) {
    GameObject* o = object(scene, name);
    return o ? o->getComponent<W>() : nullptr;
}

} // namespace wb::content::authored
