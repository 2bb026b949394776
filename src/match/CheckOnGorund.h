#pragma once
// The contact sensor on every body part of every player: tells the player's controller which limbs touch
// the ground and turns a swinging lower leg that hits an opponent or a teammate into a kick on that player.
// The part's tag names its player: "player1_1" BluePlayer1, "player1_2" BluePlayer2, "player2_1" RedPlayer1,
// "player2_2" RedPlayer2; a part with another tag has no player and does nothing.

#include "platform/scene/Component.h"

#include <string>

namespace wb {

class GameObject;
class MainScript;
class PlayerController2;
class effectController;

class CheckOnGorund : public Component {
public:
    // What the part is (scene); the first of leg, arm, spine, head that holds counts.
    bool isThisLeg = false;
    std::string thisLegName; // "Left" or "Right"
    bool isThisArm = false;
    std::string thisArmName; // "Left" or "Right"
    bool isThisSpine = false;
    bool isThisHead = false;

    // Found at start.
    GameObject* thisParent = nullptr; // the player's root object, from the part's tag
    PlayerController2* pc = nullptr;  // its controller
    MainScript* m = nullptr;          // of "MainObj"
    GameObject* blue1 = nullptr;
    GameObject* blue2 = nullptr;
    GameObject* red1 = nullptr;
    GameObject* red2 = nullptr;

    void start() override;
    void onCollisionEnter(const Collision& collision) override;
    void onCollisionStay(const Collision& collision) override;
    void onCollisionExit(const Collision& collision) override;

private:
    bool* groundFlag() const;
    void kickByOpponent(const Collision& collision);
    void kickByTeammate(const Collision& collision);
    PlayerController2* controller(GameObject* player) const;
    effectController* sounds() const;
};

} // namespace wb
