#pragma once
// A pad of the flat pitch that throws the ball back: when the ball (the 2D body on "Top") hits a ready pad,
// the pad plays its throw sound four times over, kicks the ball up and sideways (towards +x for the pad
// named "shooterLeft", towards -x for any other), shows red and re-arms 1 s later, white again. Anything
// else hitting it, or the ball while it re-arms, does nothing, not even a sound. Its tint is the sprite of
// its child "New Sprite".

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/sequence/Sequence.h"

namespace wb {

class shooterShoot : public Component {
public:
    static constexpr const char* kBallName = "Top";
    static constexpr const char* kLeftPadName = "shooterLeft";
    static constexpr const char* kSpriteChild = "New Sprite";
    static constexpr Vec2 kThrow{260, 350}; // N for one physics step: up, and away from the pad's wall
    static constexpr double kRearm = 1;     // s a pad stays red
    static constexpr int kThrowSounds = 4;  // one-shots of the throw, played at once: one loud bang

    Color greenColor{1, 1, 1, 1}; // a ready pad (white)
    Color redColor{1, 0, 0, 1};   // re-arming
    bool canShoot = true;

    void start() override;
    void onCollisionEnter2D(const Collision2D& c) override;

private:
    Sequence shoot();
    void tint(const Color& c);
};

} // namespace wb
