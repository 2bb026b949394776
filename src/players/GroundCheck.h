#pragma once
// A foot's trigger of the kicking flat figure: while it overlaps a collider tagged "Ground" it tells the
// PlayerController above it that this foot is down, and on leaving it that it is up. Only "Ground" counts:
// the punching figure's legs look for "ground" (LegGraundCheck), and neither sees the other's tag.

#include "platform/scene/Component.h"

namespace wb {

class PlayerController;

class GroundCheck : public Component {
public:
    static constexpr const char* kGroundTag = "Ground";

    bool isLeft = false;                    // the left foot (else the right)
    PlayerController* controller = nullptr; // on the nearest object above, found at awake

    void awake() override;
    void onTriggerEnter2D(GameObject& other) override;
    void onTriggerStay2D(GameObject& other) override;
    void onTriggerExit2D(GameObject& other) override;

private:
    void set(const GameObject& other, bool down);
};

} // namespace wb
