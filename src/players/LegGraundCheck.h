#pragma once
// A leg of the punching flat figure: a contact that starts with a collider tagged "ground" (lower case)
// tells the PlayerScript above it that this leg is down, and its end that it is up. "Ground" does not count
// (that is the kicking figure's GroundCheck tag).

#include "platform/scene/Component.h"

namespace wb {

class PlayerScript;

class LegGraundCheck : public Component {
public:
    static constexpr const char* kGroundTag = "ground";

    bool LeftOrLeg = false;         // the left leg (else the right)
    PlayerScript* player = nullptr; // on the nearest object above, found at awake

    void awake() override;
    void onCollisionEnter2D(const Collision2D& c) override;
    void onCollisionExit2D(const Collision2D& c) override;

private:
    void set(const Collision2D& c, bool down);
};

} // namespace wb
