#include "platform/scene/GameObject.h"

#include "platform/scene/Scene.h"

namespace wb {

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), tag("Untagged"), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    scene_->activationChanged(*this, wasActive);
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
    const bool wasActive = activeInHierarchy();
    transform_.setParent(parent ? &parent->transform() : nullptr, keepWorld);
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
    scene_->attached(ref);
}

} // namespace wb
