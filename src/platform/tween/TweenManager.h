#pragma once
// Tweens: values moved over time from wherever they are when a tween starts to a target, eased. The scene
// owns one manager and runs it once a frame after lateUpdate; tweens run on game time (stretched by the
// time scale, frozen at 0) unless set unscaled. A tween linked to an object dies when that object is
// destroyed, leaving the value where it was. A new tween on a value does not stop one already on it:
// callers kill the old one when they mean to.
//
// A tween's clock starts in the frame it is made: that frame's tween phase already advances it by the
// frame's time. So a tween of d seconds made in update has finished when a `co_await seconds(d)` started
// next to it resumes, and one made between frames (tests) is done after exactly d seconds of frames.
//
// Tweens live in one contiguous pool; handles (Tween) index it through a generation-checked table, killing
// only flags, and the pool is compacted once a frame, so a frame that starts no tweens allocates nothing.
// Depends on platform/scene/Math.h, platform/random and the standard library; never includes Scene or
// GameObject (the scene includes this) nor game code. Transform and widget helpers live in
// TransformTweens.h and ui/WidgetTweens.h.

#include "platform/random/Random.h"
#include "platform/scene/Math.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/ShakeSettings.h"
#include "platform/tween/Tween.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

namespace wb {

class GameObject;
class Time;

class TweenManager {
public:
    /// The ease of a tween that is given none.
    static constexpr Ease kDefaultEase = Ease::OutQuad;

    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// Moves a value from get() (read when the tween starts) to end over duration seconds. With a target
    /// the tween dies with that object: link every tween whose getter or setter touches an object.
    Tween to(std::function<float()> get, std::function<void(float)> set, float end, float duration,
             const GameObject* target = nullptr);
    Tween to(std::function<Vec3()> get, std::function<void(const Vec3&)> set, const Vec3& end, float duration,
             const GameObject* target = nullptr);
    Tween to(std::function<Color()> get, std::function<void(const Color&)> set, const Color& end,
             float duration, const GameObject* target = nullptr);
    /// Shakes a point around where it is when the shake starts: swings to random offsets within the strength
    /// box, each turned back from the last by up to randomness degrees, and ends exactly at the start.
    /// The offsets come from a generator seeded with seed (draw it from the scene's Random for repeatable
    /// runs). Eases Linear unless set otherwise.
    Tween shake(std::function<Vec3()> get, std::function<void(const Vec3&)> set, float duration,
                const ShakeSettings& settings, std::uint64_t seed, const GameObject* target = nullptr);

    /// Advances every tween by this frame's time (game time, or real time for tweens that ask for it).
    void update(const Time& time);
    /// Ends the tweens that work on this object, where they are.
    void killTarget(const GameObject* target);
    /// Ends every tween where it is.
    void killAll();
    /// Tweens still running; a killed or finished tween stops counting at once.
    std::size_t size() const { return live_; }

private:
    friend class Tween;

    struct FloatAccess {
        std::function<float()> get;
        std::function<void(float)> set;
    };
    struct Vec3Access {
        std::function<Vec3()> get;
        std::function<void(const Vec3&)> set;
    };
    struct ColorAccess {
        std::function<Color()> get;
        std::function<void(const Color&)> set;
    };
    struct ShakeAccess {
        std::function<Vec3()> get;
        std::function<void(const Vec3&)> set;
        ShakeSettings settings;
        Random random;
        int swings = 1;     // segments between waypoints; the last one returns to the start
        int reached = 0;    // waypoints generated so far: the current segment runs from..to
        Vec3 fromOffset{0}; // waypoint the current segment leaves
        Vec3 toOffset{0};   // waypoint it heads for
        Vec3 direction{0};  // unit direction of toOffset
    };

    struct Slot {
        std::uint32_t handle = 0;
        bool started = false;
        bool dead = false;
        bool unscaled = false;
        Ease ease = kDefaultEase;
        float delay = 0;    // s
        float duration = 0; // s
        double elapsed = 0; // s since creation, delay included
        Vec4 from{0};       // start value, read when the delay is over
        Vec4 to{0};
        const GameObject* target = nullptr;
        std::shared_ptr<const AnimationCurve> curve; // overrides ease when set
        std::function<void()> onComplete;
        std::variant<FloatAccess, Vec3Access, ColorAccess, ShakeAccess> access;
    };

    struct HandleEntry {
        std::uint32_t slot = 0;
        std::uint32_t generation = 1;
        bool incoming = false; // slot indexes incoming_, not slots_
    };

    Tween add(Slot slot);
    Slot* find(std::uint32_t handle, std::uint32_t generation);
    const Slot* find(std::uint32_t handle, std::uint32_t generation) const;
    void step(Slot& slot, float dt);
    void begin(Slot& slot);
    void apply(Slot& slot, float progress);
    void finish(Slot& slot);
    void markDead(Slot& slot);
    void compact();
    void flushIncoming();

    // Tween handles call these.
    bool isActive(std::uint32_t handle, std::uint32_t generation) const;
    void kill(std::uint32_t handle, std::uint32_t generation, bool complete);
    Slot* live(std::uint32_t handle, std::uint32_t generation);

    std::vector<Slot> slots_;
    // Tweens made while user callbacks run (chained tweens in onComplete) wait here, so slots_ never
    // reallocates under a running callback; a deque, so a slot in it stays put while it grows too.
    std::deque<Slot> incoming_;
    std::vector<HandleEntry> handles_;
    std::vector<std::uint32_t> freeHandles_;
    std::size_t live_ = 0;
    int busy_ = 0; // depth of update / callbacks in progress
};

} // namespace wb
