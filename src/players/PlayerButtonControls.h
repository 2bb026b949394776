#pragma once
// The on-screen kick buttons on "ControlButtonsPanel": each press handler calls KickHold and each release
// handler KickRelease on the figures of its button, one figure per button in two-button play, both
// figures of a side in one-button play (goalkeeper first, then striker). The computer players press the
// very same side handlers, so their presses pass the same guards as a finger's.
//
// Guards on presses:
//   Live  the match is live (`canGoal`).
//   Mode  offline (isMultiplayer_ 0) always; online (1) only while live and not decided (`macBittimi`);
//         any other stored value: never.
// Releases have no guard: a raised leg always comes down, even after the match has stopped.
//
// A layout's button object is named after its handler pair without "Hold"/"Release" (for example
// "twoplayersBlue_onebuttonmodeKick"); press(name) and release(name) are what a touch on it calls.

#include "platform/scene/Component.h"

#include <span>
#include <string_view>

namespace wb {

class MainScript;
class Scene;

class PlayerButtonControls : public Component {
public:
    static constexpr const char* kObjectName = "ControlButtonsPanel";

    MainScript* m = nullptr; // the match controller on "MainObj", taken when the scene starts

    /// The kick buttons of a scene ("ControlButtonsPanel"), or nullptr when it has none.
    static PlayerButtonControls* in(const Scene& scene);
    /// A side's one-button, as the computer presses it: the same handlers, so the same guards, as a finger.
    void holdSide(bool red);
    void releaseSide(bool red);

    /// One on-screen button: the layout (index into MainScript::controlButtons) it sits on and its pair.
    struct Binding {
        int layout;
        std::string_view button; // the button object's name
        void (PlayerButtonControls::*hold)();
        void (PlayerButtonControls::*release)();
    };
    /// Every kick button of every layout. The computer-match layout (9) carries none.
    static std::span<const Binding> bindings();

    /// A finger on or off the named button. Unknown names do nothing. Returns whether the name is known.
    bool press(std::string_view buttonName);
    bool release(std::string_view buttonName);

    // Virtual so that tests can listen in on what the computer players press.
    // ---- one player (the human is Blue) ----
    virtual void oneplayer_onebuttonmodeKickHold();
    virtual void oneplayer_onebuttonmodeKickRelease();
    virtual void oneplayerRed_twobuttonsmode1KickHold();
    virtual void oneplayerRed_twobuttonsmode1KickRelease();
    virtual void oneplayerRed_twobuttonsmode2KickHold();
    virtual void oneplayerRed_twobuttonsmode2KickRelease();
    // ---- two players on one device; the side handlers are also the computer players' buttons ----
    virtual void twoplayersBlue_onebuttonmodeKickHold();
    virtual void twoplayersBlue_onebuttonmodeKickRelease();
    virtual void twoplayersRed_onebuttonmodeKickHold();
    virtual void twoplayersRed_onebuttonmodeKickRelease();
    virtual void twoplayersBlue_twobuttonsmode1KickHold();
    virtual void twoplayersBlue_twobuttonsmode1KickRelease();
    virtual void twoplayersBlue_twobuttonsmode2KickHold();
    virtual void twoplayersBlue_twobuttonsmode2KickRelease();
    virtual void twoplayersRed_twobuttonsmode1KickHold();
    virtual void twoplayersRed_twobuttonsmode1KickRelease();
    virtual void twoplayersRed_twobuttonsmode2KickHold();
    virtual void twoplayersRed_twobuttonsmode2KickRelease();
    // ---- online ----
    virtual void multiplayer_onebuttonBluemodeKickHold();
    virtual void multiplayer_onebuttonBluemodeKickRelease();
    virtual void multiplayer_onebuttonRedmodeKickHold();
    virtual void multiplayer_onebuttonRedmodeKickRelease();
    virtual void multiplayerBlue_twobuttonsmode1KickHold();
    virtual void multiplayerBlue_twobuttonsmode1KickRelease();
    virtual void multiplayerBlue_twobuttonsmode2KickHold();
    virtual void multiplayerBlue_twobuttonsmode2KickRelease();
    virtual void multiplayerRed_twobuttonsmode1KickHold();
    virtual void multiplayerRed_twobuttonsmode1KickRelease();
    virtual void multiplayerRed_twobuttonsmode2KickHold();
    virtual void multiplayerRed_twobuttonsmode2KickRelease();

    // ---- penalty shoot-out: the Blue figure in play (its taker or its keeper) ----
    virtual void penaltyKickHold();
    virtual void penaltyKickRelease();

    void start() override;

private:
    bool live() const;
    bool modeAllows() const;
    bool onlineMatch() const;
    /// KickHold (hold) or KickRelease on the named figure, if it is in the scene.
    void drive(std::string_view figure, bool hold);
    /// Goalkeeper first, then striker.
    void driveSide(bool blue, bool hold);
};

} // namespace wb
