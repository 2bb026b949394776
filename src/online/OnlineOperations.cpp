/*
 * Turns an operation's name into a click handler that looks up its target at the click.
 */
#include "online/OnlineOperations.h"

#include "match/MainScript.h"
#include "online/MultiplayerMatch.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace wb {

std::function<void()> onlineOperation(Scene& scene, const std::string& name) {
    // Built at the first call and kept; each handler copies its operation and holds the scene by
    // pointer, so the scene must outlive it.
    static const auto table = MultiplayerMatch::operations();
    for (const auto& [n, op] : table)
        if (name == n)
            return [s = &scene, op = op] {
                GameObject* o = s->findIncludingInactive(MainScript::kObjectName);
                auto* m = o ? o->getComponent<MainScript>() : nullptr;
                if (m && m->multiplayerMatch) op(*m->multiplayerMatch);
            };
    return nullptr;
}

} // namespace wb
