#pragma once
// Power-ups: the generator and the effects, on the ball's object "SoccerBall". While a match has power-ups
// on, a pickup appears at a random point of the pitch every 6 to 15 s; the ball takes one by flying through
// it (powerUps_Taken) and the pickup's effect runs for a few seconds. Green pickups favour the side that
// touched the ball last, red ones penalise it, yellow ones change the ball for everybody.
//
// Sides are numbered 0 = Red, 1 = Blue. Every effect is a timed sequence on this object: apply, wait, undo.
// The match controller starts and stops the generator and resets the effects; the ball writes lastHit.
// Players and goals are found by name ("BluePlayer1" …, "Kale_Blue", "Kale_Red"), the pops by the tag of
// the sound player (effectController).

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace wb {

class GameObject;
class PlayerController2;

class powerUps_ : public Component {
public:
    static constexpr const char* kObjectName = "SoccerBall";
    static constexpr int kRed = 0;
    static constexpr int kBlue = 1;

    // The generator and the effects' sequence names (started and stopped by name).
    static constexpr const char* kSpawn = "powerUpSpawn";
    static constexpr const char* kBallBig = "ballBig";
    static constexpr const char* kBallSmall = "ballSmall";
    static constexpr const char* kHeadIncrease = "PlayerHeadIncrease";
    static constexpr const char* kHeadDecrease = "PlayerHeadDecrease";
    static constexpr const char* kJumpIncrease = "PlayerJumpIncrease";
    static constexpr const char* kJumpDecrease = "PlayerJumpDecrease";
    static constexpr const char* kFreeze = "PlayerFreeze";
    static constexpr const char* kBasketIncrease = "PlayerBasketIncrease";
    static constexpr const char* kBasketDecrease = "PlayerBasketDecrease";

    // How long each effect lasts, s of game time.
    static constexpr double kBallBigTime = 10;
    static constexpr double kBallSmallTime = 5;
    static constexpr double kHeadTime = 10;
    static constexpr double kJumpTime = 7.5;
    static constexpr double kFreezeTime = 3;
    static constexpr double kBasketIncreaseTime = 5;
    static constexpr double kBasketDecreaseTime = 7.5;

    // The generator's ranges: a pickup every 6 to 15 s, 1 to 7 m up, anywhere between the penalty areas.
    static constexpr float kSpawnWaitMin = 6, kSpawnWaitMax = 15;
    static constexpr float kSpawnX = 0.2f; // m: just off the figures' plane, towards the cameras
    static constexpr float kSpawnYMin = 1, kSpawnYMax = 7;
    static constexpr float kSpawnZMin = -7, kSpawnZMax = 7;

    // Jump forces, N for one step: the raised ones of a jump increase and the normal ones every reset puts
    // back.
    static constexpr float kStrikerJumpRaised = 8800;
    static constexpr float kGoalkeeperJumpRaised = 11500;

    static constexpr float kHeadBig = 2.5f;   // head scale of a head increase
    static constexpr float kHeadSmall = 0.5f; // … and of a head decrease

    // ---- the pickup templates (set by the scene; inactive objects copied at a spawn) ----
    GameObject* YELLOWpowerupballBiggerObj = nullptr;
    GameObject* YELLOWpowerupballSmallerObj = nullptr;
    GameObject* GREENpowerupPlayerJumpIncrease = nullptr;
    GameObject* GREENpowerupPlayerOppFreeze = nullptr;
    GameObject* GREENpowerupHeadOwnIncrease = nullptr;
    GameObject* GREENpowerupHeadOppDecrease = nullptr;
    GameObject* GREENpowerupBasketOwnDecrease = nullptr; // never drawn: acts when a scene places one
    GameObject* GREENpowerupBasketOppIncrease = nullptr; // never drawn
    GameObject* REDpowerupPlayerJumpDecrease = nullptr;
    GameObject* REDpowerupPlayerOwnFreeze = nullptr;
    GameObject* REDpowerupHeadOppIncrease = nullptr;
    GameObject* REDpowerupHeadOwnDecrease = nullptr;
    GameObject* REDpowerupBasketOppDecrease = nullptr; // never drawn
    GameObject* REDpowerupBasketOwnIncrease = nullptr; // never drawn

    // ---- generator state ----
    std::vector<GameObject*> currentPowerUpList; // live pickups; a taken one leaves the list
    Vec3 SpawnLocation{0};                       // m, where the last pickup appeared
    int randYellow = 0, randRed = 0, randGreen = 0;
    int randYellowLast = -1, randRedLast = -1, randGreenLast = -1; // -1: no draw yet this match
    Vec3 lastSpawnLocation{0};      // m, the spawn point before the current one
    int randlastSpawnLocation = -1; // kept for the record; every point is drawn freely

    // ---- sizes ----
    // The ball is built at its normal size, so its scales are relative to that: small, normal and big
    // balls of 6.16, 10.31324 and 14.2 in the units of the ball's model.
    Vec3 BallsmallVector3{6.16f / 10.31324f};
    Vec3 BallnormalVector3{1};
    Vec3 BallbigVector3{14.2f / 10.31324f};
    Vec3 PlayerbigVector3{1.25f}, PlayernormalVector3{1}, PlayersmallVector3{0.75f}; // not read
    // A goal's scale relative to its built size: a bigger goal is about a quarter larger, a smaller one
    // about a sixth smaller. The goals stand on the ground at their line, so they grow from there.
    Vec3 BasketbigVector3{6.825833f / 5.486377f, 7.863864f / 6.320711f, 7.400379f / 5.948177f};
    Vec3 BasketnormalVector3{1};
    Vec3 BasketsmallVector3{4.553693f / 5.486377f, 5.24619f / 6.320711f, 4.936986f / 5.948177f};
    float resetTimer = 0.01f;       // s; a resized goal springs back in resetTimer × 0.5
    float bigAndSmallAnimTimer = 0; // not read
    std::string lastPowerUptype;    // not read

    /// "blue", "red" or empty: the side whose player touched the ball last (the ball writes it; the
    /// kick-off empties it).
    std::string lastHit;

    // ---- the match controller's calls ----
    /// Starts the generator (one at a time: a running one is replaced).
    void startpowerUpSpawn();
    /// Stops the generator, takes every live pickup away and forgets the last draws and spawn point.
    void stoppowerUpSpawn();
    /// Takes every live pickup away (after a goal).
    void deleteCurrentPowerUps();
    /// Cancels the head, jump, freeze and ball effects, in that order. Goal sizes stay.
    void fullReset();

    // ---- effects (side: 0 Red, 1 Blue) ----
    void ballBig();
    void ballSmall();
    void PlayerHeadIncrease(int side);
    void PlayerHeadDecrease(int side);
    void PlayerJumpIncrease(int side);
    void PlayerJumpDecrease(int side);
    void PlayerFreeze(int side);
    void PlayerBasketIncrease(int side);
    void PlayerBasketDecrease(int side);

    // ---- cancellations (virtual so that tests can follow fullReset's order) ----
    virtual void cancelBallMeasures();
    virtual void cancelHeadMeasures();
    virtual void cancelPlayerJumpEffect();
    virtual void cancelPlayerFreeze();

    /// One spawn of the generator: draws the point and the three colours' kinds, picks a colour, and puts a
    /// copy of that kind's template there with a pop.
    void spawnPowerUp();
    /// A pickup that leaves the pitch on its own (taken) is no longer ours to take away.
    void forgetPowerUp(const GameObject& pickup);
    /// The template of a pickup kind by its name ("GREENpowerupHeadOppDecrease" …), or nullptr.
    GameObject* templateNamed(std::string_view kind) const;
    /// The side number of lastHit: 0 red, 1 blue, -1 nobody.
    int lastHitSide() const;

private:
    // An effect group: its two sequences (or one) and, while one runs, the side it was started for.
    enum class Group { Ball, Head, Jump, Freeze, Basket };
    struct GroupState {
        int side = -1; // the side of the running effect; -1 none running
    };

    Sequence powerUpSpawn();
    int drawAgainst(int count, int last);

    /// Stops the group's running sequences. An effect of the other side that is cut short is undone at
    /// once: it would otherwise stay until the next kick-off (a frozen side could not move at all, a goal
    /// kept its size for the rest of the match).
    void stopGroup(Group g, int side);
    void undo(Group g, int side);
    GroupState& state(Group g);

    Sequence ballMeasure(Vec3 scale, double wait);
    Sequence headMeasure(int side, float scale);
    Sequence jumpIncrease(int side);
    Sequence jumpDecrease(int side);
    Sequence freeze(int side);
    Sequence basketMeasure(int side, Vec3 scale, double wait);

    void setBallScale(const Vec3& scale);
    void setHeads(int side, float scale);
    void setNormalJumps(int side);
    void setGoal(int side, const Vec3& scale);
    void springGoalBack(int side);
    PlayerController2* player(const char* name) const;
    PlayerController2* striker(int side) const;
    PlayerController2* goalkeeper(int side) const;
    GameObject* goal(int side) const;

    GroupState ball_, head_, jump_, freeze_, basket_;
};

} // namespace wb
