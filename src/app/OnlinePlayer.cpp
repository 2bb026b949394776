/*
 * Plays online matches through the game's own screens: it clicks buttons, types a nickname and
 * holds the kick button, stepping the scene frame by frame until the game's flags show that the
 * next screen has come. enter has to succeed first; then each match is started and played to its
 * end, and backToOnlineMenu leads back to where the next one can start. The waits are bounded, so
 * a screen that does not come ends in false or in a match that is not started.
 */
#include "app/OnlinePlayer.h"

#include "match/MainScript.h"
#include "online/ApiClass_.h"
#include "persistence/Keys.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/settings/SettingsStore.h"
#include "platform/time/HeadlessDriver.h"
#include "platform/ui/Button.h"
#include "players/PlayerButtonControls.h"

#include <stdexcept>

namespace wb {

namespace {

// Bounds a single wait, not a whole method: enter makes several such waits and can take a multiple
// of this.
constexpr double kStepLimit = 60; // s of frames any one screen may take before the player gives up

/// The first button of the panels whose click runs that operation: the authored buttons are bound by
/// name, so the player finds it by the object the panel names for it.
const char* buttonFor(const std::string& operation) {
    struct Pair {
        const char* operation;
        const char* button;
    };
    static constexpr Pair kButtons[] = {
        {"startFake", "onlineButton"},
        {"tryRegisterUsername", "okButtonGreen"},
        {"openRoomsButtonIn", "roomsButton"},
        {"mpRoom_1", "roomButton1"},
        {"mpRoom_2", "roomButton2"},
        {"mpRoom_3", "roomButton3"},
        {"MultiEnds_OutFunction", "multiEndMenuButton"},
        {"MultiGoNextMatch", "nextMatchButton"},
        {"quitInMultiplayerGame", "areyousureexitLeaveButton"},
        {"stopFunction", "backButton"},
        {"leaderBoardFullMenuIn", "fullBoardButton"},
        {"LeaderBoardFullStartNext", "fullBoardNext"},
        {"LeaderBoardFullStartPrev", "fullBoardPrev"},
        {"netProblemDetectedBackButton", "netProblemDetectedBackButton"},
    };
    for (const Pair& p : kButtons)
        if (operation == p.operation) return p.button;
    // click turns this into false, so a room number above 3 fails the same way as a button that is
    // not on show.
    return nullptr;
}

} // namespace

// The search includes inactive objects, unlike the one in click. A missing component throws here,
// so the other methods use main_ and api_ without checking them.
OnlinePlayer::OnlinePlayer(Scene& scene) : scene_(scene) {
    GameObject* m = scene.findIncludingInactive(MainScript::kObjectName);
    GameObject* a = scene.findIncludingInactive(ApiClass_::kObjectName);
    main_ = m ? m->getComponent<MainScript>() : nullptr;
    api_ = a ? a->getComponent<ApiClass_>() : nullptr;
    if (!main_ || !api_) throw std::runtime_error("the match scene has no match controller or online client");
}

// Tests the condition before each frame and once more after the last, so one that already holds
// costs no frame and one that the final frame brings about still counts. With a condition that is
// always false it serves as a plain wait.
bool OnlinePlayer::runUntil(const std::function<bool()>& done, double maxSeconds) {
    const long frames = static_cast<long>(maxSeconds / HeadlessDriver::kFrameSeconds);
    for (long i = 0; i < frames; ++i) {
        if (done()) return true;
        scene_.frame(HeadlessDriver::kFrameSeconds);
    }
    return done();
}

void OnlinePlayer::runFor(double seconds) {
    HeadlessDriver(scene_).advance(seconds);
}

bool OnlinePlayer::click(const std::string& operation) {
    const char* name = buttonFor(operation);
    GameObject* o = name ? scene_.find(name) : nullptr; // only a button on show can be clicked
    auto* b = o ? o->getComponent<ui::Button>() : nullptr;
    return b && b->click();
}

// Each backspace gets a frame of its own, while the text goes in as one event; the call takes
// erase + 1 frames in all.
void OnlinePlayer::type(const std::string& text, int erase) {
    auto* input = scene_.system<InputSystem>();
    if (!input) return;
    for (int i = 0; i < erase; ++i) {
        input->inject(InputEvent::keyDown(Key::Backspace));
        input->inject(InputEvent::keyUp(Key::Backspace));
        scene_.frame(HeadlessDriver::kFrameSeconds);
    }
    input->inject(InputEvent::typed(text));
    scene_.frame(HeadlessDriver::kFrameSeconds);
}

// True once the online menu is open and the player has a rank above 0. A player who is already
// registered skips the naming loop, because multiplayerOpenFlag comes up without the registration
// screen.
bool OnlinePlayer::enter(const std::string& nickname) {
    MainScript& m = *main_;
    if (!runUntil([&] { return keys::get(scene_.settings(), keys::netStatus) == "NetVerified"; }, kStepLimit))
        return false;
    if (m.dailyRewardOpenFlag) runUntil([] { return false; }, 0.5); // the calendar's fade; ONLINE stays reachable
    // Falls back to calling the operation directly when the button cannot be clicked.
    if (!click("startFake")) api_->startFake();
    // Connected, then either the registration screen or the logging-in screen.
    if (!runUntil([&] { return m.firstRegistertoMultiplayer || m.multiplayerOpenFlag; }, kStepLimit)) return false;
    for (int attempt = 0; m.firstRegistertoMultiplayer && attempt < 5; ++attempt) {
        // The first retry of "Player" is "Player2". Cutting to 14 characters before adding one
        // digit keeps a retry within 15.
        const std::string name = attempt == 0 ? nickname : nickname.substr(0, 14) + std::to_string(attempt + 1);
        // The backspaces take out what an earlier attempt left in the field.
        type(name, 32);
        runUntil([] { return false; }, 0.8); // the confirm button's spam guard
        if (!click("tryRegisterUsername")) return false;
        // The answer: the registration screen goes (success) or the red error text comes.
        runUntil([&] { return !m.firstRegistertoMultiplayer || api_->permissionFlag; }, kStepLimit);
    }
    return runUntil([&] { return m.multiplayerOpenFlag && api_->myCurrentlyRank > 0; }, kStepLimit);
}

OnlinePlayer::Match OnlinePlayer::playMatch(int room, const HumanScript& human, double maxMinutes) {
    Match r = startMatch(room);
    if (r.started) playToEnd(r, human, maxMinutes);
    return r;
}

// Returns with started still false at the first step that fails; side and opponent are filled in
// only once the match is on.
OnlinePlayer::Match OnlinePlayer::startMatch(int room) {
    Match r;
    MainScript& m = *main_;
    SettingsStore& store = scene_.settings();
    if (!m.joinRoomFlag && !click("openRoomsButtonIn")) return r;
    // The outcome is ignored on purpose: if a count is still 0 after 10 s, the room is tried
    // anyway.
    runUntil([&] { return api_->ONLINECOUNT_1int > 0 && api_->ONLINECOUNT_2int > 0 && api_->ONLINECOUNT_3int > 0; },
             10);
    if (!click("mpRoom_" + std::to_string(room))) return r;
    // A local one-player match sets _1player too, so the stored isMultiplayer value has to confirm
    // that this one is online.
    if (!runUntil([&] { return m._1player && keys::get(store, keys::isMultiplayer) == 1; }, kStepLimit)) return r;
    r.started = true;
    r.side = keys::get(store, keys::currentSide);
    // A negative index becomes a huge unsigned one, fails the size check below and leaves the
    // opponent's name empty.
    const auto chosen = static_cast<std::size_t>(api_->selectedOpponentHomeArrayId);
    r.opponent = chosen < api_->opponentName.size() ? api_->opponentName[chosen] : "";
    return r;
}

void OnlinePlayer::playToEnd(Match& r, const HumanScript& human, double maxMinutes) {
    MainScript& m = *main_;
    SettingsStore& store = scene_.settings();

    GameObject* panel = scene_.findIncludingInactive(PlayerButtonControls::kObjectName);
    auto* controls = panel ? panel->getComponent<PlayerButtonControls>() : nullptr;
    // Side 0 plays Red and side 1 Blue, which the test for a win below relies on as well.
    const char* button = r.side == 0 ? "multiplayer_onebuttonRedmodeKick" : "multiplayer_onebuttonBluemodeKick";
    bool down = false;
    const double start = scene_.time().time();
    // The frame count starts at 0 with the match, so the script's times run from the start of play
    // and not from the scene's clock.
    for (long frame = 0; !m.gameEndFlag && scene_.time().time() - start < maxMinutes * 60; ++frame) {
        const bool want = human.isDown(static_cast<double>(frame) * HeadlessDriver::kFrameSeconds);
        // Acts only when the wanted state changes, so a hold over many frames is one press.
        if (controls && want != down) {
            want ? controls->press(button) : controls->release(button);
            down = want;
        }
        scene_.frame(HeadlessDriver::kFrameSeconds);
        if (keys::get(store, keys::isMultiplayer) != 1) break; // left (the network-problem panel's back)
    }
    // The loop can end in the middle of a hold; letting go keeps the button from staying pressed
    // after the match.
    if (controls && down) controls->release(button);
    // Time and scores are read before the extra second at the end, which therefore does not count
    // as play.
    r.seconds = scene_.time().time() - start;
    r.finished = m.gameEndFlag;
    r.blue = m.blueTeamScore;
    r.red = m.redTeamScore;
    // Compares two yes-or-no answers: with side 0 and a score of Blue 3, Red 5 both are false, so
    // the player won. An unfinished match is never a win.
    r.won = r.finished && ((r.side == 1) == (r.blue > r.red));
    runUntil([] { return false; }, 1.0); // the result report and the end screen's fade
}

// Needs the end screen's menu button on show, so it belongs after a match that was played out.
bool OnlinePlayer::backToOnlineMenu() {
    MainScript& m = *main_;
    if (!click("MultiEnds_OutFunction")) return false;
    if (!runUntil([&] { return m.multiplayerOpenFlag; }, kStepLimit)) return false;
    runUntil([] { return false; }, 0.5); // the card's answers came during the logging-in screen
    return true;
}

} // namespace wb
