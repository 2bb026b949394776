#pragma once
// The operations that authored buttons name in their "onClick", collected from the tables of the components
// that own them (platform/ui/Operation.h). The UI layer adds every table to one registry and builds the
// panels against it. A press looks the object up at that
// moment, so whatever stands there then (a stand-in put in after the panels were built) hears it.

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Operation.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wb::ui {

/// The owner is the component of that type on the object itself.
template <class T> T* componentOn(GameObject& o) {
    return o.getComponent<T>();
}

class OperationRegistry {
public:
    using Action = std::function<void()>;

    explicit OperationRegistry(Scene& scene) : scene_(&scene) {}

    /// Adds a table. Names are looked up in the order the tables were added; the first one that has it wins.
    template <class T> void add(const OperationTable<T>& table) {
        Scene* scene = scene_;
        lookups_.push_back([scene, table](std::string_view name) -> Action {
            for (const Operation<T>& op : table.operations)
                if (name == op.name)
                    return [scene, object = table.object, owner = table.owner, run = op.run] {
                        if (GameObject* o = scene->findIncludingInactive(object))
                            if (T* t = owner(*o)) run(*t);
                    };
            return nullptr;
        });
    }

    /// Adds owners that look their operations up themselves: the action of a name, or an empty function.
    void addLookup(std::function<Action(std::string_view)> lookup) { lookups_.push_back(std::move(lookup)); }

    /// The action of the operation of that name, or an empty function when no table has it.
    Action find(std::string_view name) const {
        for (const auto& lookup : lookups_)
            if (Action a = lookup(name)) return a;
        return nullptr;
    }

private:
    Scene* scene_;
    std::vector<std::function<Action(std::string_view)>> lookups_;
};

} // namespace wb::ui
