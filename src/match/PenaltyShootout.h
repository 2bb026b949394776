#pragma once
// The penalty shoot-out of the menu's PENALTY button, on "MainObj" beside the match controller: the human
// (Blue) against the computer (Red) on the match's arena with the match's four figures. Five kicks a side,
// then sudden death (ShootoutScore). On Blue's kicks Blue's striker shoots at Red's keeper; on Red's, Red's
// striker shoots at Blue's keeper. The ball waits on the penalty spot, the taker behind it, the two other
// figures aside by the halfway line.
//
// The human's one button (the penalty layout's kick button) drives whichever Blue figure is in play, by
// KickHold and KickRelease, as a match does. The computer's figure presses in its match rhythm for a ball
// close by (holds of 0.1–0.4 s, 0.4–1.0 s apart) from a reaction drawn per kick from the scene's random
// source: its taker's after the kick opens, its keeper's after Blue's taker first presses.
//
// A kick ends when the ball enters a goal (the goal triggers, through goalScript), goes out (the out
// triggers), or stops; GOAL and OUT banners and the crowd show it, and a row of five marks a side
// (scored, missed, to come) stays on the layout. The decision pays a Blue win at once, through the
// one-player win's gold path; the win panel follows the result's banner.
// All waits are in game time: the back key's pause stops the shoot-out with everything else.

#include "match/ShootoutScore.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/sequence/Sequence.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

class MainScript;
class PlayerController2;
class ballStart;

class PenaltyShootout : public Component {
public:
    /// How a kick ended.
    enum class KickEnd { Goal, Out, Stopped };

    /// The shoot-out's authored values (assets/tuning.json, "penalty"; each has its reason there).
    struct Settings {
        float spotFromLine = 2.0f;     // m from the goal line to the penalty spot (the pitch's marking)
        float takerBehind = 0.9f;      // m from the ball back to the taker's root
        float keeperOffLine = 0.3f;    // m in front of the goal line, where the keeper stands
        float asideX = 2.2f;           // m from the middle, where the two figures out of play wait
        float takerReactionMin = 0.6f; // s after the kick opens before the computer's taker presses
        float takerReactionMax = 2.0f;
        float keeperReactionMin = 0.0f; // s after Blue's taker presses before the computer's keeper dives
        float keeperReactionMax = 0.1f;
        double settle = 0.8;       // s the figures stand on their marks before a kick opens
        double takeWithin = 5.0;   // s a taker has to move the ball before the kick counts as missed
        double stoppedFor = 0.8;   // s the ball must lie still to end a kick
        float stoppedSpeed = 0.3f; // m/s under which the ball counts as lying still
        double longest = 9.0;      // s after the kick opens by which a kick ends in any case
        double resultShown = 2.0;  // s a kick's result shows before the next kick (or the win panel)
    };

    /// One kick as it ended.
    struct Kick {
        ShootoutScore::Side taker;
        KickEnd end;
        double time; // s of game time from the shoot-out's start to the kick's end
        bool operator==(const Kick&) const = default;
    };

    /// A named operation of the shoot-out, for the buttons that drive it.
    struct Operation {
        std::string_view name;
        void (PenaltyShootout::*run)();
    };
    /// "penaltyKickHold", "penaltyKickRelease": the penalty layout's kick button.
    static std::span<const Operation> operations();
    /// Runs the named operation; false for an unknown name.
    bool run(std::string_view name);

    Settings tuning;
    MainScript* m = nullptr; // the match controller it reports to, taken when the scene starts

    void start() override;
    void update() override;

    /// A new shoot-out from its first kick (the mode's start and every rematch).
    void begin();
    /// Stops the shoot-out where it stands (leaving for the menu); nothing more is scored or paid.
    void leave();
    bool running() const { return running_; }
    /// Whether a kick is open: the ball may be kicked and its end is watched.
    bool kickOpen() const { return kickOpen_; }

    /// The human's one button: KickHold or KickRelease of the Blue figure in play.
    void penaltyKickHold();
    void penaltyKickRelease();

    /// The ball entered a trigger of this tag. While the shoot-out runs it ends the open kick and
    /// returns true: no match goal or out sequence may start then.
    bool onBallTrigger(const std::string& tag);

    const ShootoutScore& score() const { return score_; }
    const std::vector<Kick>& kicks() const { return kicks_; }
    /// The figure of a side in play for the current kick: its taker or its keeper.
    PlayerController2* figureInPlay(ShootoutScore::Side side) const;

private:
    void stopAll();
    Sequence kickSequence();
    Sequence resultSequence(KickEnd end);
    /// The computer's figure of that name pressing from a reaction drawn in the range.
    Sequence computerPresses(const char* figureName, float reactionMin, float reactionMax);
    void placeForKick(ShootoutScore::Side taker);
    void placeBall(const Vec3& spot);
    void endKick(KickEnd end);
    void showBanner(bool show, KickEnd end, ShootoutScore::Side taker);
    void showMarks();
    void releaseAll();
    PlayerController2* figure(const char* name) const;
    ballStart* ball() const;
    float ballSpeed() const;

    ShootoutScore score_;
    std::vector<Kick> kicks_;
    bool running_ = false;
    bool kickOpen_ = false;
    bool ballMoved_ = false;    // the open kick's ball has been set moving
    bool keeperDiving_ = false; // the computer's keeper has reacted to this kick
    double startedAt_ = 0;      // s, game time of the shoot-out's start
    double openedAt_ = 0;       // s, game time the open kick opened
    double stillSince_ = 0;     // s, game time since which the ball has lain still
};

} // namespace wb
