#pragma once
// A behaviour attached to a scene object. Lifecycle, as the scene calls it:
//   awake      once, when the object is first active (after the whole scene is built, at load)
//   onEnable   each time it becomes active and enabled
//   start      once, before its first fixed update or update
//   fixedUpdate / update / lateUpdate  every fixed step / frame while active and enabled
//   onDisable  each time it stops being active and enabled
//   onDestroy  once, when its object is destroyed (only if it was awake)
// Contact and trigger callbacks come from the physics layers after each fixed step.
// Sequences a component starts belong to it: they end when its object is deactivated or destroyed
// (disabling only the component leaves them running).

#include "platform/scene/Contact.h"
#include "platform/sequence/Sequence.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace wb {

class GameObject;
class Transform;
class Scene;
class Time;
class Random;
class CloneMap;
class SettingsStore;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    /// A copy carries the fields of a template, never its place in a scene.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;

    // ---- lifecycle ----
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // The frame skips a component whose class leaves one of these three as it is here: the versions here
    // note that on the first call (so an override must never call them).
    virtual void fixedUpdate() { lacksPhase_ |= kLacksFixedUpdate; }
    virtual void update() { lacksPhase_ |= kLacksUpdate; }
    virtual void lateUpdate() { lacksPhase_ |= kLacksLateUpdate; }
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // ---- physics callbacks (3D, then 2D) ----
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onTriggerEnter(GameObject&) {}
    virtual void onTriggerStay(GameObject&) {}
    virtual void onTriggerExit(GameObject&) {}
    virtual void onCollisionEnter2D(const Collision2D&) {}
    virtual void onCollisionStay2D(const Collision2D&) {}
    virtual void onCollisionExit2D(const Collision2D&) {}
    virtual void onTriggerEnter2D(GameObject&) {}
    virtual void onTriggerStay2D(GameObject&) {}
    virtual void onTriggerExit2D(GameObject&) {}

    /// A copy for a template instance; components that can be copied derive from Cloneable<T>.
    virtual std::unique_ptr<Component> clone() const { return nullptr; }
    /// After a whole template was copied: point references into the template at the copies.
    virtual void remapReferences(const CloneMap&) {}

    // ---- state ----
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Scene& scene() const;
    const Time& time() const;
    Time& mutableTime() const;
    Random& random() const;
    SettingsStore& settings() const;

    // ---- timed sequences ----
    /// Starts a sequence under a name and runs it to its first wait. Starting a name that is running adds
    /// another instance. On an inactive object nothing starts (logged), as nothing could ever resume it.
    bool startSequence(std::string name, Sequence sequence);
    /// Ends every running instance of that name.
    void stopSequence(std::string_view name);
    void stopAllSequences();
    bool isSequenceRunning(std::string_view name) const;

private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; // onEnable has been called without a matching onDisable
    static constexpr std::uint8_t kLacksFixedUpdate = 1, kLacksUpdate = 2, kLacksLateUpdate = 4;
    std::uint8_t lacksPhase_ = 0; // the frame's phases this component's class does nothing in
};

/// Gives a component a copy for template instances: `class Pickup : public Cloneable<Pickup> { … }`.
template <class T, class Base = Component> class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
};

} // namespace wb
