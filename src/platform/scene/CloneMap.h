#pragma once
// The pairs of a template copy: template object or component to its copy. A component whose fields point
// inside its own template uses it to point at the copies instead.

#include <unordered_map>

namespace wb {

class GameObject;
class Component;

class CloneMap {
public:
    void add(const GameObject* original, GameObject* copy) { objects_[original] = copy; }
    void add(const Component* original, Component* copy) { components_[original] = copy; }

    /// The copy of an object inside the template, or the object itself when it lies outside.
    GameObject* map(GameObject* original) const {
        auto it = objects_.find(original);
        return it == objects_.end() ? original : it->second;
    }
    template <class T>
    T* map(T* original) const {
        auto it = components_.find(original);
        return it == components_.end() ? original : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<const GameObject*, GameObject*> objects_;
    std::unordered_map<const Component*, Component*> components_;
};

} // namespace wb
