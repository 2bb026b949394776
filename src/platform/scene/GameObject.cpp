/*
 * Keeps an object's active state, parent and components in step with its scene: a change of flag
 * or parent moves the scene's activation epoch, which outdates every object's memo, before the
 * scene compares old and new state.
 */
#include "platform/scene/GameObject.h"

#include "platform/scene/Scene.h"

namespace wb {

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), tag("Untagged"), scene_(&scene), transform_(*this),
      sceneEpoch_(&scene.activationEpoch_) {}

GameObject::~GameObject() = default;

bool GameObject::workOutActive() const {
    const std::uint64_t epoch = *sceneEpoch_;
    const Transform* parent = transform_.parent();
    activeMemo_ = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy());
    activeEpoch_ = epoch;
    return activeMemo_;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    // Read before the flag changes, for activationChanged to compare. Under an inactive parent
    // both answers are false, so no callbacks run.
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    ++scene_->activationEpoch_;
    scene_->activationChanged(*this, wasActive);
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
    const bool wasActive = activeInHierarchy();
    transform_.setParent(parent ? &parent->transform() : nullptr, keepWorld);
    ++scene_->activationEpoch_;
    scene_->activationChanged(*this, wasActive);
}

GameObject* GameObject::child(std::string_view childName) const {
    Transform* t = transform_.find(childName);
    return t ? &t->gameObject() : nullptr;
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->gameObject_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    // Must come before attached: it may run awake, which could otherwise get a kept nullptr for
    // this component's kind.
    found_.forget();
    scene_->attached(ref);
}

} // namespace wb
