#include "players/PlayerButtonControls.h"

#include "match/MainScript.h"
#include "match/PenaltyShootout.h"
#include "persistence/Keys.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "players/PlayerController2.h"

#include <array>

namespace wb {

namespace {

using P = PlayerButtonControls;

constexpr std::array kBindings{
    P::Binding{0, "oneplayer_onebuttonmodeKick", &P::oneplayer_onebuttonmodeKickHold,
               &P::oneplayer_onebuttonmodeKickRelease},
    P::Binding{1, "twoplayersBlue_onebuttonmodeKick", &P::twoplayersBlue_onebuttonmodeKickHold,
               &P::twoplayersBlue_onebuttonmodeKickRelease},
    P::Binding{1, "twoplayersRed_onebuttonmodeKick", &P::twoplayersRed_onebuttonmodeKickHold,
               &P::twoplayersRed_onebuttonmodeKickRelease},
    P::Binding{2, "oneplayerRed_twobuttonsmode1Kick", &P::oneplayerRed_twobuttonsmode1KickHold,
               &P::oneplayerRed_twobuttonsmode1KickRelease},
    P::Binding{2, "oneplayerRed_twobuttonsmode2Kick", &P::oneplayerRed_twobuttonsmode2KickHold,
               &P::oneplayerRed_twobuttonsmode2KickRelease},
    P::Binding{3, "twoplayersBlue_twobuttonsmode1Kick", &P::twoplayersBlue_twobuttonsmode1KickHold,
               &P::twoplayersBlue_twobuttonsmode1KickRelease},
    P::Binding{3, "twoplayersBlue_twobuttonsmode2Kick", &P::twoplayersBlue_twobuttonsmode2KickHold,
               &P::twoplayersBlue_twobuttonsmode2KickRelease},
    P::Binding{3, "twoplayersRed_twobuttonsmode1Kick", &P::twoplayersRed_twobuttonsmode1KickHold,
               &P::twoplayersRed_twobuttonsmode1KickRelease},
    P::Binding{3, "twoplayersRed_twobuttonsmode2Kick", &P::twoplayersRed_twobuttonsmode2KickHold,
               &P::twoplayersRed_twobuttonsmode2KickRelease},
    P::Binding{4, "penaltyKickButton", &P::penaltyKickHold, &P::penaltyKickRelease},
    P::Binding{5, "multiplayer_onebuttonRedmodeKick", &P::multiplayer_onebuttonRedmodeKickHold,
               &P::multiplayer_onebuttonRedmodeKickRelease},
    P::Binding{6, "multiplayerRed_twobuttonsmode1Kick", &P::multiplayerRed_twobuttonsmode1KickHold,
               &P::multiplayerRed_twobuttonsmode1KickRelease},
    P::Binding{6, "multiplayerRed_twobuttonsmode2Kick", &P::multiplayerRed_twobuttonsmode2KickHold,
               &P::multiplayerRed_twobuttonsmode2KickRelease},
    P::Binding{7, "multiplayer_onebuttonBluemodeKick", &P::multiplayer_onebuttonBluemodeKickHold,
               &P::multiplayer_onebuttonBluemodeKickRelease},
    P::Binding{8, "multiplayerBlue_twobuttonsmode1Kick", &P::multiplayerBlue_twobuttonsmode1KickHold,
               &P::multiplayerBlue_twobuttonsmode1KickRelease},
    P::Binding{8, "multiplayerBlue_twobuttonsmode2Kick", &P::multiplayerBlue_twobuttonsmode2KickHold,
               &P::multiplayerBlue_twobuttonsmode2KickRelease},
};

// Player 1 of a side is its goalkeeper (mode2 buttons), player 2 its striker (mode1 buttons).
constexpr std::string_view kBlueKeeper = "BluePlayer1";
constexpr std::string_view kBlueStriker = "BluePlayer2";
constexpr std::string_view kRedKeeper = "RedPlayer1";
constexpr std::string_view kRedStriker = "RedPlayer2";

} // namespace

std::span<const PlayerButtonControls::Binding> PlayerButtonControls::bindings() {
    return kBindings;
}

bool PlayerButtonControls::press(std::string_view buttonName) {
    for (const Binding& b : kBindings)
        if (b.button == buttonName) {
            (this->*b.hold)();
            return true;
        }
    return false;
}

bool PlayerButtonControls::release(std::string_view buttonName) {
    for (const Binding& b : kBindings)
        if (b.button == buttonName) {
            (this->*b.release)();
            return true;
        }
    return false;
}

void PlayerButtonControls::start() {
    if (GameObject* mainObj = scene().find(MainScript::kObjectName)) m = mainObj->getComponent<MainScript>();
}

// ---- guards ----

bool PlayerButtonControls::live() const {
    return m && m->canGoal;
}

bool PlayerButtonControls::onlineMatch() const {
    return keys::get(settings(), keys::isMultiplayer) == 1;
}

bool PlayerButtonControls::modeAllows() const {
    switch (keys::get(settings(), keys::isMultiplayer)) {
    case 0:
        return true;
    case 1:
        return m && m->canGoal && !m->macBittimi;
    default:
        return false;
    }
}

// ---- driving the figures ----

void PlayerButtonControls::drive(std::string_view figure, bool hold) {
    GameObject* o = scene().find(figure);
    PlayerController2* p = o ? o->getComponent<PlayerController2>() : nullptr;
    if (!p) return;
    if (hold)
        p->KickHold();
    else
        p->KickRelease();
}

void PlayerButtonControls::driveSide(bool blue, bool hold) {
    drive(blue ? kBlueKeeper : kRedKeeper, hold);
    drive(blue ? kBlueStriker : kRedStriker, hold);
}

// ---- one player ----

void PlayerButtonControls::oneplayer_onebuttonmodeKickHold() {
    if (modeAllows()) driveSide(!onlineMatch(), true);
}
void PlayerButtonControls::oneplayer_onebuttonmodeKickRelease() {
    driveSide(!onlineMatch(), false);
}
void PlayerButtonControls::oneplayerRed_twobuttonsmode1KickHold() {
    if (modeAllows()) drive(kBlueStriker, true);
}
void PlayerButtonControls::oneplayerRed_twobuttonsmode1KickRelease() {
    drive(kBlueStriker, false);
}
void PlayerButtonControls::oneplayerRed_twobuttonsmode2KickHold() {
    if (modeAllows()) drive(kBlueKeeper, true);
}
void PlayerButtonControls::oneplayerRed_twobuttonsmode2KickRelease() {
    drive(kBlueKeeper, false);
}

// ---- two players ----

void PlayerButtonControls::twoplayersBlue_onebuttonmodeKickHold() {
    if (modeAllows()) driveSide(true, true);
}
void PlayerButtonControls::twoplayersBlue_onebuttonmodeKickRelease() {
    driveSide(true, false);
}
void PlayerButtonControls::twoplayersRed_onebuttonmodeKickHold() {
    if (modeAllows()) driveSide(false, true);
}
void PlayerButtonControls::twoplayersRed_onebuttonmodeKickRelease() {
    driveSide(false, false);
}
void PlayerButtonControls::twoplayersBlue_twobuttonsmode1KickHold() {
    if (modeAllows()) drive(kBlueStriker, true);
}
void PlayerButtonControls::twoplayersBlue_twobuttonsmode1KickRelease() {
    drive(kBlueStriker, false);
}
void PlayerButtonControls::twoplayersBlue_twobuttonsmode2KickHold() {
    if (modeAllows()) drive(kBlueKeeper, true);
}
void PlayerButtonControls::twoplayersBlue_twobuttonsmode2KickRelease() {
    drive(kBlueKeeper, false);
}
void PlayerButtonControls::twoplayersRed_twobuttonsmode1KickHold() {
    if (modeAllows()) drive(kRedStriker, true);
}
void PlayerButtonControls::twoplayersRed_twobuttonsmode1KickRelease() {
    drive(kRedStriker, false);
}
void PlayerButtonControls::twoplayersRed_twobuttonsmode2KickHold() {
    if (modeAllows()) drive(kRedKeeper, true);
}
void PlayerButtonControls::twoplayersRed_twobuttonsmode2KickRelease() {
    drive(kRedKeeper, false);
}

// ---- online ----

void PlayerButtonControls::multiplayer_onebuttonBluemodeKickHold() {
    if (live()) driveSide(true, true);
}
void PlayerButtonControls::multiplayer_onebuttonBluemodeKickRelease() {
    driveSide(true, false);
}
void PlayerButtonControls::multiplayer_onebuttonRedmodeKickHold() {
    if (live()) driveSide(false, true);
}
void PlayerButtonControls::multiplayer_onebuttonRedmodeKickRelease() {
    driveSide(false, false);
}
void PlayerButtonControls::multiplayerBlue_twobuttonsmode1KickHold() {
    if (live()) drive(kBlueStriker, true);
}
void PlayerButtonControls::multiplayerBlue_twobuttonsmode1KickRelease() {
    drive(kBlueStriker, false);
}
void PlayerButtonControls::multiplayerBlue_twobuttonsmode2KickHold() {
    if (live()) drive(kBlueKeeper, true);
}
void PlayerButtonControls::multiplayerBlue_twobuttonsmode2KickRelease() {
    drive(kBlueKeeper, false);
}
void PlayerButtonControls::multiplayerRed_twobuttonsmode1KickHold() {
    if (live()) drive(kRedStriker, true);
}
void PlayerButtonControls::multiplayerRed_twobuttonsmode1KickRelease() {
    drive(kRedStriker, false);
}
void PlayerButtonControls::multiplayerRed_twobuttonsmode2KickHold() {
    if (live()) drive(kRedKeeper, true);
}
void PlayerButtonControls::multiplayerRed_twobuttonsmode2KickRelease() {
    drive(kRedKeeper, false);
}

// ---- penalty shoot-out ----

void PlayerButtonControls::penaltyKickHold() {
    if (m && m->penaltyShootout && modeAllows()) m->penaltyShootout->run("penaltyKickHold");
}
void PlayerButtonControls::penaltyKickRelease() {
    if (m && m->penaltyShootout) m->penaltyShootout->run("penaltyKickRelease");
}

PlayerButtonControls* PlayerButtonControls::in(const Scene& scene) {
    GameObject* panel = scene.find(kObjectName);
    return panel ? panel->getComponent<PlayerButtonControls>() : nullptr;
}

void PlayerButtonControls::holdSide(bool red) {
    red ? twoplayersRed_onebuttonmodeKickHold() : twoplayersBlue_onebuttonmodeKickHold();
}

void PlayerButtonControls::releaseSide(bool red) {
    red ? twoplayersRed_onebuttonmodeKickRelease() : twoplayersBlue_onebuttonmodeKickRelease();
}

} // namespace wb
