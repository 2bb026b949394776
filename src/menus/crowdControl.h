#pragma once
// The crowd on "PluginDeposu": each side's stand of fans bobs up and down, its front and back rows in turn.
// A cycle takes two half-bobs of the side's speed (seconds each, read when the cycle starts): the front row
// goes down while the back row goes up, then back. The match sets the scoring side's speed to 0.085 while
// its goal shows, so that stand jumps about seven times faster from its next cycle on, and back to 0.6.
// The Red stand starts 0.12 s after the Blue one so the two never bob in step.
//
// The four row objects (crowd1, crowd1_1 for Blue; crowd2, crowd2_1 for Red) are moved between their two
// local positions by linear tweens. Drawing can follow those objects or read bobPhase / bobOffset.

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace wb {

class GameObject;

class crowdControl : public Component {
public:
    enum class Side { Blue, Red };

    static constexpr float kRedStartDelay = 0.12f; // s after the Blue stand
    static constexpr float kBobHeight = 0.1f;      // m the front rows travel (the back rows 0.06 to 0.07)
    // Local positions of the rows at the two ends of a half-bob.
    static constexpr Vec3 kCrowd1Down{-7.6f, -12.32f, 14.9f}, kCrowd1Up{-7.6f, -12.22f, 14.9f};
    static constexpr Vec3 kCrowd1_1Up{-8.490974f, -9.740001f, 13.16f},
        kCrowd1_1Down{-8.490974f, -9.81f, 13.16f};
    static constexpr Vec3 kCrowd2Down{-30.83f, -12.32f, 14.9f}, kCrowd2Up{-30.83f, -12.22f, 14.9f};
    static constexpr Vec3 kCrowd2_1Up{-8.39214f, -9.739999f, 13.14205f},
        kCrowd2_1Down{-8.39214f, -9.8f, 13.14205f};

    GameObject* crowd1 = nullptr;   // Blue's front row
    GameObject* crowd1_1 = nullptr; // Blue's back row
    GameObject* crowd2 = nullptr;   // Red's front row
    GameObject* crowd2_1 = nullptr; // Red's back row
    float blueCrowdSpeed = 0.6f;    // s per half-bob of Blue's fans: 0.6 in play, 0.085 cheering a goal
    float redCrowdSpeed = 0.6f;     // s per half-bob of Red's fans

    void start() override;

    /// Where the side's stand is in its cycle: 0 at the start (front row up), 0.5 with the front row down,
    /// 1 up again; 0 until its loop has started.
    float bobPhase(Side side) const;
    /// Height of the side's front row above its lowest point, 0 to kBobHeight (m); the back row moves the
    /// other way. kBobHeight until its loop has started.
    float bobOffset(Side side) const;
    /// The front row's height as bobOffset, that many seconds of game time from now if the loop went on (the
    /// current cycle at its speed, the next ones at the side's speed now): the stands drawn in a replay.
    float bobOffsetAfter(Side side, double seconds) const;
    /// The half-bob time of the side's current cycle (the speed read at its start), s; 0 before it starts.
    float cycleSpeed(Side side) const;
    /// Whole cycles the side's stand has begun.
    long cyclesStarted(Side side) const;

private:
    struct Stand {
        double cycleStart = 0; // game time
        float halfBob = 0;     // s
        long cycles = 0;
    };
    Sequence blueCrowdLoop();
    Sequence redCrowdLoop();
    Sequence bobLoop(Side side, double startDelay);
    void moveRows(Side side, bool down, float duration);
    const Stand& stand(Side side) const { return side == Side::Blue ? blue_ : red_; }
    static float offsetAt(float phase);

    Stand blue_;
    Stand red_;
};

} // namespace wb
