#pragma once
// The match scene on a saved game in memory, online against a World Cup service at `origin` (the real one
// on loopback, or a test's own), the daily calendar closed, with what the World Cup tests do to it as a
// player would: a button clicked by its scene name while it shows, frames run until every answer has come and
// been handled, and what the panel shows read back.

#include "online/OnlineScene.h"

#include <string>

namespace wb {
class globalWorldCup;
class GameObject;
} // namespace wb

namespace wb::testing {

class WorldCupScene {
public:
    WorldCupScene(MemorySettingsStore& store, const std::string& origin);

    Scene& scene() { return online_.scene; }
    globalWorldCup& cup();

    /// Clicks the button of that name as a finger does; false when none shows or it takes no click.
    bool click(const std::string& name);
    /// Runs frames until no request is in flight and its answer has been handled (at most 10 s).
    bool settle();
    void runFor(double seconds);
    /// The back key, as Escape presses it, seen in the next frame.
    void backKey();

    std::string label(const std::string& name);
    /// The alpha a widget is faded to: its own, or its canvas group's when it has one.
    float alpha(const std::string& name);
    bool active(const std::string& name);
    /// The button of that name is on (not greyed out).
    bool enabled(const std::string& name);

private:
    GameObject* object(const std::string& name);
    OnlineScene online_;
};

} // namespace wb::testing
