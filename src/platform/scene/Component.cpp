/*
 * Gives a component access to its object's scene services and passes enabling and sequences on to
 * the scene. Apart from setEnabled() and isActiveAndEnabled(), the methods here need an attached
 * game object, as they dereference it unchecked.
 */
#include "platform/scene/Component.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace wb {

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The flag is already stored, but the scene is told only for an awoken component on an active
    // object.
    if (!gameObject_ || !awoken_ || !gameObject_->activeInHierarchy()) return;
    if (on)
        scene().enableComponent(*this);
    else
        scene().disableComponent(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !gameObject_->isDestroyed();
}

Transform& Component::transform() const { return gameObject_->transform(); }
Scene& Component::scene() const { return gameObject_->scene(); }
const Time& Component::time() const { return scene().time(); }
Time& Component::mutableTime() const { return scene().time(); }
Random& Component::random() const { return scene().random(); }
SettingsStore& Component::settings() const { return scene().settings(); }

bool Component::startSequence(std::string name, Sequence sequence) {
    // Looks at the object's state, not at this component's own enabled flag; a refusal is logged
    // and returns false.
    if (!gameObject_->activeInHierarchy() || gameObject_->isDestroyed()) {
        log::warning("sequence \"" + name + "\" not started: \"" + gameObject_->name + "\" is inactive");
        return false;
    }
    return scene().sequences().start(this, std::move(name), std::move(sequence));
}

// Stopping has no active check, so it also reaches the scene from an inactive object.
void Component::stopSequence(std::string_view name) { scene().sequences().stop(this, name); }
void Component::stopAllSequences() { scene().sequences().stopAll(this); }
bool Component::isSequenceRunning(std::string_view name) const {
    return scene().sequences().isRunning(this, name);
}

} // namespace wb
