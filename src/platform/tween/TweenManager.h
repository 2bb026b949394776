#pragma once
// Runs the tweens of a scene (placeholder interface; the tween module fills it in).

#include <cstddef>

namespace wb {

class GameObject;
class Time;

class TweenManager {
public:
    /// Advances every tween by this frame's time (game time, or real time for tweens that ask for it).
    void update(const Time& time);
    /// Ends the tweens that work on this object, where they are.
    void killTarget(const GameObject* target);
    std::size_t size() const { return 0; }
};

} // namespace wb
