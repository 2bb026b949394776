#pragma once
// The scene: owns every object, runs the frame, and holds the engine services a scene needs (clock,
// random source, sequences, tweens, and the systems that physics, input and drawing plug in).
//
// The frame, in this order and nowhere else (Scene::frame):
//   1. clock: real time in, game time = capped real time × time scale
//   2. input: systems read the devices
//   3. start: components that have not started yet
//   4. fixed steps, as many as game time allows: fixedUpdate, then each system's fixedStep (the physics
//      step, after which contacts and triggers are delivered to components)
//   5. update
//   6. sequences whose waits are over
//   7. lateUpdate
//   8. tweens
//   9. render: systems draw
//  10. end-of-frame sequences
//  11. destruction of the objects destroyed this frame, then a requested reload
// While a system holds the screen (a full-screen video), the scene is suspended, as a phone suspends an app
// under another one: its frames run no game time and no components, physics, sequences or tweens, only
// each system's suspendedFrame (the input for what holds the screen, that one's own step on real time),
// the drawing and the destruction. Real time goes on; game time, fixed time and the frame count stand.
// Systems hear suspend() before the first such frame and resume() before the first frame back. The
// scene's sound holds too, unless what holds the screen shows the game's own picture and keeps it
// (keepsSound: a replay, with the crowd and the kicks heard).
// Depends on platform/time, platform/random, platform/sequence, platform/tween; never on game code.

#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/sequence/SequenceScheduler.h"
#include "platform/time/Time.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace wb {

class TweenManager;
class Scene;
class SettingsStore;

/// Something the frame calls besides components: physics worlds, input, renderers.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void input(Scene&) {}
    virtual void fixedStep(Scene&, double /*dt*/) {}
    virtual void render(Scene&) {}
    /// An object is leaving the scene (its components already had onDestroy).
    virtual void objectDestroyed(GameObject&) {}

    /// True while this system holds the whole screen (a full-screen video): the scene is suspended.
    virtual bool holdsScreen() const { return false; }
    /// While this system holds the screen, the scene's sound goes on (see Scene::soundHeld).
    virtual bool keepsSound() const { return false; }
    /// The scene is suspended from this frame on, or runs again from this frame on.
    virtual void suspend(Scene&) {}
    virtual void resume(Scene&) {}
    /// A frame of the suspended scene, which took realDelta seconds of real time (not capped).
    virtual void suspendedFrame(Scene&, double /*realDelta*/) {}
};

class Scene {
public:
    /// Builds the objects of a scene; run at load and at every reload.
    using Builder = std::function<void(Scene&)>;

    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // ---- loading ----
    /// Replaces the scene's objects (those that survive reloads stay) by what the builder makes. Awake and
    /// onEnable run once the builder has made every object, so components can find each other there.
    void load(Builder builder);
    /// Reloads the current scene at the end of this frame.
    void requestReload() { reloadRequested_ = true; }
    /// Replaces the scene by what another builder makes, at the end of this frame (a scene loaded in the
    /// background taking over; later reloads rebuild it).
    void requestLoad(Builder builder) {
        builder_ = std::move(builder);
        reloadRequested_ = true;
    }
    bool isLoading() const { return loading_; }

    // ---- objects ----
    GameObject& create(std::string name, GameObject* parent = nullptr);
    /// A copy of a template object and everything below it, under parent (local values kept) or, without
    /// a parent, at the template's world place. The copy keeps the template's names and active flags.
    GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject& instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                            GameObject* parent = nullptr);
    /// Marks the object and everything below it; they leave the scene at the end of the frame.
    void destroy(GameObject& object);
    /// Keeps a root object and everything below it when the scene reloads.
    void keepOnReload(GameObject& object);

    /// First object with that name that is active in the hierarchy, or nullptr.
    GameObject* find(std::string_view name) const;
    /// First object with that name, active or not.
    GameObject* findIncludingInactive(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // ---- services ----
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    SequenceScheduler& sequences() { return sequences_; }
    TweenManager& tweens() { return *tweens_; }
    /// The player's settings store (the game's persistent key map). Until the program hands one over, a
    /// store in memory of the scene's own (tests and tools).
    SettingsStore& settings();
    void setSettings(SettingsStore* store) { settings_ = store; }

    template <class T, class... Args> T& addSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        systems_.push_back(std::move(s));
        systemsFound_.forget(); // a kind not found before may be here now
        return ref;
    }
    /// The first system that is a T, or nullptr. Components ask for theirs every frame: the answer of
    /// each kind is kept until a system is added (none ever leaves before the scene's end).
    template <class T> T* system() const { return systemsFound_.in<T>(systems_); }

    // ---- the frame ----
    /// Runs one frame that took realDelta seconds of real time.
    void frame(double realDelta);
    /// A system holds the screen: the game beneath stands still (see the frame's order above).
    bool isSuspended() const { return suspended_; }
    /// Suspended by a system that does not keep the sound: the scene's sound holds meanwhile.
    bool soundHeld() const { return soundHeld_; }

private:
    friend class GameObject;
    friend class Component;

    void attached(Component& c);
    void activationChanged(GameObject& root, bool wasActive);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void startPending();
    /// The components a phase may call, in the frame's order: those of the objects active when the list
    /// was made, minus those whose class does nothing in the phase.
    struct PhaseMember {
        Component* component;
        std::size_t object; // index in objects_
        bool firstOfObject; // the object's liveness is checked here, once, as the frame reaches it
    };
    enum Phase { FixedUpdatePhase, UpdatePhase, LateUpdatePhase, PhaseCount };
    static std::uint8_t lacksBit(Phase phase);
    const std::vector<PhaseMember>& phaseMembers(Phase phase);
    template <class Fn> void forEachLiveComponent(Phase phase, Fn&& fn);
    template <class Fn> void walkObjects(std::size_t from, std::size_t to, std::uint8_t lacks, Fn&& fn);
    void destroyPending();
    void destroyNow(GameObject& object);
    void finishLoad(std::size_t firstNew);
    GameObject& copyTree(const GameObject& original, GameObject* parent, CloneMap& map);
    bool updateSuspension();
    void suspendedFrame(double realDelta);

    Time time_;
    Random random_;
    SequenceScheduler sequences_{time_};
    std::unique_ptr<TweenManager> tweens_;
    SettingsStore* settings_ = nullptr;
    std::unique_ptr<SettingsStore> ownSettings_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    FirstOfKind systemsFound_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    Builder builder_;
    bool loading_ = false;
    bool reloadRequested_ = false;
    bool destroyPending_ = false;
    bool suspended_ = false;
    bool soundHeld_ = false;
    /// Moves on whenever an object is switched on or off or changes parent (see GameObject's memo).
    std::uint64_t activationEpoch_ = 1;
    bool startsPending_ = true; // a component was switched on since startPending last ran
    /// Moves on whenever an object or a component joins or leaves the scene.
    std::uint64_t structureEpoch_ = 1;
    struct PhaseList {
        std::vector<PhaseMember> members;
        std::uint64_t structureEpoch = 0, activationEpoch = 0; // what the list was made at
    };
    PhaseList phaseLists_[PhaseCount];
};

} // namespace wb
