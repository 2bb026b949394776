#pragma once
// A named node of the scene graph: tag, layer, active flag, a Transform and the components on it.
// Objects belong to their Scene; make them with Scene::create or Scene::instantiate, never with new.

#include "platform/scene/Component.h"
#include "platform/scene/FirstOfKind.h"
#include "platform/scene/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace wb {

class Scene;

class GameObject {
public:
    GameObject(Scene& scene, std::string objectName);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag; // "Untagged" unless set; the physics and game code match tags exactly
    int layer = 0;   // collision layer, 0..31

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    /// The object's own flag.
    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every ancestor: only such objects update, are found by name and run sequences.
    bool activeInHierarchy() const { return activeEpoch_ == *sceneEpoch_ ? activeMemo_ : workOutActive(); }
    /// Activating or deactivating an object does the same to everything below it in the hierarchy.
    void setActive(bool active);

    /// Marked for destruction at the end of the frame (or already gone from the scene).
    bool isDestroyed() const { return destroyed_; }
    /// Kept, with everything below it, when the scene reloads.
    bool survivesReload() const { return survivesReload_; }

    template <class T, class... Args> T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T> T* getComponent() const {
        // Components only leave with their object: an answer is kept until a component joins.
        return found_.in<T>(components_);
    }
    /// First matching component on this object or any object below it (active or not).
    template <class T> T* getComponentInChildren() const {
        if (T* t = getComponent<T>()) return t;
        for (const Transform* child : transform_.children())
            if (T* t = child->gameObject().getComponentInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Direct child by name, active or not.
    GameObject* child(std::string_view childName) const;
    void setParent(GameObject* parent, bool keepWorld = true);

private:
    friend class Scene;
    friend class Component;
    void attach(std::unique_ptr<Component> c);

    Scene* scene_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    FirstOfKind found_;
    bool activeSelf_ = true;
    // activeInHierarchy() as last worked out, good while the scene's activation epoch is still the one
    // noted: every pass over the scene asks each object, and deep UI trees made the walk up to the root
    // a large share of a frame.
    mutable std::uint64_t activeEpoch_ = 0;
    mutable bool activeMemo_ = false;
    const std::uint64_t* sceneEpoch_; // the scene's activation epoch
    bool workOutActive() const;
    bool destroyed_ = false;
    bool destroyHandled_ = false;
    bool survivesReload_ = false;
};

} // namespace wb
