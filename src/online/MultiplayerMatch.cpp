/*
 * Opens and closes the online panels by object name and carries an online match from its deciding
 * goal, or a forfeit, back to the menu or on to the next room. The panels fade through open and
 * close, which can also set a flag of the MainScript on the same object. Requests are handed to
 * ApiClass_, looked up anew at each use. The two buttons of the end screen and the two ways out of
 * a running match share leaveOnlineMatch, which stops what could still act on the match before
 * returnMenuinGame runs.
 */
#include "online/MultiplayerMatch.h"

#include "economy/GoldBalance.h"
#include "economy/GoldRewards.h"
#include "match/MainScript.h"
#include "match/goalScript.h"
#include "menus/effectController.h"
#include "online/ApiClass_.h"
#include "persistence/Keys.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/WidgetTweens.h"

namespace wb {

namespace {

constexpr const char* kEndDummies[] = {"endDummyBlue1", "endDummyBlue2", "endDummyRed1", "endDummyRed2"};

// The search includes inactive objects, so a text can be written while its panel is still switched
// off. A missing object, or one without a label, is passed over.
void setLabel(const Scene& scene, const char* name, const std::string& text) {
    GameObject* o = scene.findIncludingInactive(name);
    if (auto* l = o ? o->getComponent<ui::Label>() : nullptr) l->setText(text);
}

void setColor(const Scene& scene, const char* name, const Color& c) {
    GameObject* o = scene.findIncludingInactive(name);
    if (auto* w = o ? o->getComponent<ui::Widget>() : nullptr) w->color = c;
}

effectController* effects(const Scene& scene) {
    GameObject* o = scene.findWithTag(effectController::kTag);
    return o ? o->getComponent<effectController>() : nullptr;
}

} // namespace

MainScript* MultiplayerMatch::main() const {
    return gameObject().getComponent<MainScript>();
}

ApiClass_* MultiplayerMatch::api() const {
    GameObject* o = scene().findIncludingInactive(ApiClass_::kObjectName);
    return o ? o->getComponent<ApiClass_>() : nullptr;
}

// The panel stays active while it fades out and is switched off only afterwards. close runs this
// under a name made from the panel's, which is how open can cancel it.
Sequence MultiplayerMatch::deactivateLater(GameObject* object, double delay) {
    co_await seconds(delay);
    if (object) object->setActive(false);
}

// flag may be nullptr for a panel that MainScript does not track; then only the object is shown
// and faded.
void MultiplayerMatch::open(const char* object, bool MainScript::*flag, float fade) {
    GameObject* o = scene().findIncludingInactive(object);
    if (o) {
        stopSequence(std::string(object) + "Off"); // a close just before must not take it away again
        o->setActive(true);
    }
    if (MainScript* m = main(); m && flag) m->*flag = true;
    // The fade ignores the time scale, so a panel also appears while the game stands at time scale
    // 0, as it does under the network-problem panel.
    ui::fadeObject(o, 1, fade).setUnscaled();
}

// The flag drops at once, while the object stays active until kPanelOffDelay has passed. The
// closes here fade for 0.2 or 0.3 s, so the delay of 0.3 s never cuts a fade short; a longer fade
// would need a longer delay.
void MultiplayerMatch::close(const char* object, bool MainScript::*flag, float fade) {
    GameObject* o = scene().findIncludingInactive(object);
    if (MainScript* m = main(); m && flag) m->*flag = false;
    ui::fadeObject(o, 0, fade).setUnscaled();
    startSequence(std::string(object) + "Off", deactivateLater(o, kPanelOffDelay));
}

// ---- panels ----

void MultiplayerMatch::firstRegisterOpen() {
    open("RegisterScreen", &MainScript::firstRegistertoMultiplayer, 0.3f);
}

void MultiplayerMatch::firstRegisterClose() {
    close("RegisterScreen", &MainScript::firstRegistertoMultiplayer, 0.3f);
    if (MainScript* m = main()) m->escCanClickable = true;
    // The online screens behind it go with it: the player is back in the menu.
    for (const char* o : {"ConnectingToserver", "OnlineRootPanel"})
        close(o, nullptr, 0.3f);
}

void MultiplayerMatch::MuliplayerMenuIn() {
    open("MultiplayerPanel", &MainScript::multiplayerOpenFlag, 0.3f);
}

void MultiplayerMatch::MuliplayerMenuOut() {
    close("MultiplayerPanel", &MainScript::multiplayerOpenFlag, 0.3f);
    for (const char* o : {"ConnectingToserver", "LoggingScreen", "RegisterScreen", "OnlineRootPanel"})
        close(o, nullptr, 0.3f);
    if (MainScript* m = main()) m->escCanClickable = true;
}

// The stored network state decides. An absent entry reads as empty and so counts as not verified:
// the error panel opens and the menu stays where it is.
void MultiplayerMatch::openRoomsButtonIn() {
    if (keys::get(settings(), keys::netStatus) != "NetVerified") {
        connectionErrorFirstIn();
        return;
    }
    open("joinRoomPanel", &MainScript::joinRoomFlag, 0.3f);
    close("MultiplayerPanel", &MainScript::multiplayerOpenFlag, 0.3f);
    // Asked for at each opening, so the room list does not rest on the counts of an earlier visit.
    if (ApiClass_* a = api()) a->getHourlyOnlineCount();
}

// Coming back within 0.3 s of openRoomsButtonIn works because open cancels the menu's pending
// switch-off.
void MultiplayerMatch::openRoomsButtonOut() {
    close("joinRoomPanel", &MainScript::joinRoomFlag, 0.3f);
    MuliplayerMenuIn();
}

void MultiplayerMatch::findMatchRoom1() {
    if (keys::get(settings(), keys::netStatus) != "NetVerified") connectionErrorFirstIn();
}

void MultiplayerMatch::openStartMatchButtonIn() {
    if (keys::get(settings(), keys::netStatus) != "NetVerified") {
        connectionErrorFirstIn();
        return;
    }
    open("startingMultiplayerMatch", &MainScript::inMultiOppSearching, 0.3f);
}

void MultiplayerMatch::openStartMatchButtonOut() {
    close("startingMultiplayerMatch", &MainScript::inMultiOppSearching, 0.3f);
}

void MultiplayerMatch::leaderBoardFullMenuIn() {
    if (keys::get(settings(), keys::netStatus) != "NetVerified") {
        connectionErrorFirstIn();
        return;
    }
    open("LeaderBoardFull", &MainScript::leaderBoardFullFlag, 0.2f);
    // The panel is opened first and its rows are requested afterwards, so it can be on show before
    // the answer arrives.
    if (ApiClass_* a = api()) a->LeaderBoardFullStart();
}

void MultiplayerMatch::leaderBoardFullMenuOut() {
    close("LeaderBoardFull", &MainScript::leaderBoardFullFlag, 0.2f);
}

void MultiplayerMatch::openBigLeaderBoardButtonIn() {
    if (keys::get(settings(), keys::netStatus) != "NetVerified") {
        connectionErrorFirstIn();
        return;
    }
    open("startingMultiplayerMatch", &MainScript::inBigLeaderBoardFlag, 0.3f);
}

void MultiplayerMatch::openBigLeaderBoardButtonOut() {
    close("startingMultiplayerMatch", &MainScript::inBigLeaderBoardFlag, 0.3f);
}

void MultiplayerMatch::firstconnectionErrorFirstIn() {
    open("firstnetworkErrorPanel", &MainScript::firstconnectionErrorOpenFlag, 0.3f);
}

void MultiplayerMatch::firstconnectionErrorFirstOut() {
    close("firstnetworkErrorPanel", &MainScript::firstconnectionErrorOpenFlag, 0.3f);
}

void MultiplayerMatch::connectionErrorFirstIn() {
    open("networkErrorPanel", &MainScript::connectionErrorOpenFlag, 0.3f);
}

// There is no close here: the reload rebuilds the screens, this panel among them.
void MultiplayerMatch::connectionErrorFirstOut() {
    scene().requestReload();
}

void MultiplayerMatch::serverErrorOccurredFirstIn() {
    open("ServerErrorOccurred", &MainScript::serverErrorOccurred, 0.3f);
}

void MultiplayerMatch::serverErrorOccurredFirstOut() {
    close("ServerErrorOccurred", &MainScript::serverErrorOccurred, 0.3f);
}

void MultiplayerMatch::netProblemMenuIn() {
    open("netProblemDetected", &MainScript::netProblemDetectFlag, 0.2f);
}

void MultiplayerMatch::netProblemMenuOut() {
    close("netProblemDetected", &MainScript::netProblemDetectFlag, 0.2f);
}

// multiRematchSpamFlag lets one question through: it is cleared at the end, and further presses
// return at the check until it is set again elsewhere.
void MultiplayerMatch::RematchRequestMenuIn() {
    MainScript* m = main();
    if (!m || !m->multiRematchSpamFlag) return;
    open("RematchRequestPanel", &MainScript::multiRematchRequestFlag, 0.2f);
    if (ApiClass_* a = api()) a->MultiRematchRequestIncoming();
    setEndDummiesActive(false);
    m->multiRematchSpamFlag = false;
}

void MultiplayerMatch::RematchRequestMenuOut() {
    close("RematchRequestPanel", &MainScript::multiRematchRequestFlag, 0.2f);
}

void MultiplayerMatch::setEndDummiesActive(bool on) {
    for (const char* d : kEndDummies)
        if (GameObject* o = scene().findIncludingInactive(d)) o->setActive(on);
}

// ---- the match ----

void MultiplayerMatch::startnetworkControl() {
    if (ApiClass_* a = api()) a->startnetworkControl();
}

// winnerTeam uses the same numbers as the stored currentSide: 1 is Blue, 0 is Red. The result is
// handed to ApiClass_ first, so a value other than these two still reaches endGameFunction but
// opens no end screen.
void MultiplayerMatch::MultiEnds_InFunction(int winnerTeam) {
    ApiClass_* a = api();
    MainScript* m = main();
    // 0 marks a match played to its deciding goal; quitInMultiplayerGame passes 1 for a forfeit.
    if (a) a->endGameFunction(0);
    if (!m || (winnerTeam != 0 && winnerTeam != 1)) return;
    open("MultiEndGamePanel", nullptr, 0.7f);
    setEndDummiesActive(true);
    m->backButtonOutFunction();

    SettingsStore& store = settings();
    const int side = keys::get(store, keys::currentSide);
    if (side != 0 && side != 1) return;
    // With winnerTeam 1, a player on side 1 has won and a player on side 0 has lost.
    const bool won = winnerTeam == side;
    // nullptr when the stored id names no room; a win then still shows VICTORY but credits nothing
    // and plays no coins.
    const ApiClass_::Room* room = ApiClass_::roomOf(keys::get(store, keys::lastJoinedRoomId));
    if (won) {
        // The reward is stored with the win it pays for, now; the coins only show it.
        if (room && GoldBalance(store).credit(room->reward, [&] {
                // Handed to credit so that the running total of room winnings changes together
                // with the balance. In room "2" a total of 1200 becomes 1800, as the reward is
                // 600.
                keys::set(store, keys::onlineRoomGoldWon,
                          GoldBalance::saturatedSum(keys::get(store, keys::onlineRoomGoldWon), room->reward));
            }))
            if (m->goldRewards)
                m->goldRewards->startSequence(GoldRewards::kGainGoldAnimMultiEnds,
                                              m->goldRewards->gainGoldAnimMultiEnds(room->reward));
        for (const char* l : {"MpEndStatusText_", "MpEndStatusText_S"})
            setLabel(scene(), l, "VICTORY");
        // The title is two labels with the same text; only this one takes the result's colour, and
        // the other keeps its own.
        setColor(scene(), "MpEndStatusText_", {0, 1, 0, 1});
        setColor(scene(), "EndMultiplayerMatchBackground_", {0.15294118f, 0.9254902f, 0.09019608f, 1});
    } else {
        for (const char* l : {"MpEndStatusText_", "MpEndStatusText_S"})
            setLabel(scene(), l, "DEFEAT");
        setColor(scene(), "MpEndStatusText_", {1, 0, 0, 1});
        setColor(scene(), "EndMultiplayerMatchBackground_", {0.9137255f, 0.08627451f, 0.08627451f, 1});
    }
    // Blue's goals stand on the left and Red's on the right, whichever side the player had.
    setLabel(scene(), "LeftLastStatusEndMatch", std::to_string(m->blueTeamScore));
    setLabel(scene(), "RightLastStatusEndMatch", std::to_string(m->redTeamScore));

    const std::string mineName = keys::get(store, keys::myUserNickName);
    const std::string mineScore = a ? std::to_string(a->myCurrentlyScore) : "";
    // The opponent is still the one chosen in the last search. A negative index turns into a huge
    // unsigned number here, so the size checks below reject it as well and leave the name and
    // score empty.
    const auto chosen = a ? static_cast<std::size_t>(a->selectedOpponentHomeArrayId) : 0;
    const std::string theirName = a && chosen < a->opponentName.size() ? a->opponentName[chosen] : "";
    const std::string theirScore = a && chosen < a->opponentScores.size() ? a->opponentScores[chosen] : "";
    // The change is only appended as text and never added to the score: 1200 is shown as 1200 +
    // 25, not as 1225.
    const char* plus = "[00ff00] + 25[-]";
    const char* minus = "[ff0000] - 25[-]";
    const bool playerLeft = side == 1; // Blue's half is the left one
    const std::string leftName = playerLeft ? mineName : theirName;
    const std::string rightName = playerLeft ? theirName : mineName;
    // Left is Blue, so a win for Blue puts the plus there. If the player is Red and Blue wins, the
    // opponent's name stands left with + 25 and the player's own stands right with - 25.
    const bool leftWon = winnerTeam == 1;
    const std::string leftScore = (playerLeft ? mineScore : theirScore) + (leftWon ? plus : minus);
    const std::string rightScore = (playerLeft ? theirScore : mineScore) + (leftWon ? minus : plus);
    for (const char* l : {"EndMultiLeftNickSearchingPlayer_mp", "EndMultiLeftNickSearchingPlayer_mpS"})
        setLabel(scene(), l, leftName);
    for (const char* l : {"EndMultiRightNickSearchingPlayer_mp", "EndMultiRightNickSearchingPlayer_mpS"})
        setLabel(scene(), l, rightName);
    for (const char* l : {"EndMultiLeftRank_mp", "EndMultiLeftRank_mpS"})
        setLabel(scene(), l, leftScore);
    for (const char* l : {"EndMultiRightRank_mp", "EndMultiRightRank_mpS"})
        setLabel(scene(), l, rightScore);
}

void MultiplayerMatch::leaveOnlineMatch() {
    MainScript* m = main();
    if (!m) return;
    // Left at time scale 0 (the network-problem panel) a goal sequence would wake in the menu once time
    // runs again and end a match that is over; the out and kick-off sequences stop with the common path.
    if (GameObject* ball = m->_Top)
        if (auto* goals = ball->getComponent<goalScript>()) goals->stopGoalSequences();
    if (m->GoalPanelObj) m->GoalPanelObj->setActive(false);
    // ApiClass_ lives on its own object, which outlasts a scene reload, so its connection watch
    // and the countdown of the problem panel have to be stopped by hand. Left running, they could
    // act on a match that is over.
    if (ApiClass_* a = api()) {
        a->stopnetworkControl();
        a->stopSequence("netProblemDetectedNumMine");
    }
    if (m->netProblemDetectFlag) netProblemMenuOut();
    m->returnMenuinGame();
}

// The checks come before the match is left: when the gold does not suffice, the end screen stays
// as it is and the gold panel opens.
void MultiplayerMatch::MultiGoNextMatch() {
    if (GameObject* o = scene().findIncludingInactive("OnlinePanel")) o->setActive(true);
    SettingsStore& store = settings();
    const std::string roomId = keys::get(store, keys::lastJoinedRoomId);
    const ApiClass_::Room* room = ApiClass_::roomOf(roomId);
    MainScript* m = main();
    const auto gold = GoldBalance(store).read();
    if (!m) return;
    // A balance that cannot be read is treated like one that is too small. Room "2" needs 300, so
    // 299 opens the gold panel and 300 goes on.
    if (!gold || (room && *gold < room->nextMatch)) {
        if (m->goldRewards) m->goldRewards->inGoldPanelOpen();
        return;
    }
    if (!room) return;
    setEndDummiesActive(false);
    // The old match must be gone before a room is entered below, since the room call starts the
    // search for a new one.
    leaveOnlineMatch();
    m->backButtonInFunction();
    ApiClass_* a = api();
    if (a) a->updateLastInfoStatus();
    close("MultiEndGamePanel", nullptr, 0.3f);
    if (a) {
        if (roomId == "1") a->mpRoom_1();
        if (roomId == "2") a->mpRoom_2();
        if (roomId == "3") a->mpRoom_3();
    }
}

// The way back to the menu without a new match. The old match is left and the end panel closed
// before startFake runs.
void MultiplayerMatch::MultiEnds_OutFunction() {
    setEndDummiesActive(false);
    MainScript* m = main();
    if (!m) return;
    m->escCanClickable = true;
    leaveOnlineMatch();
    m->backButtonInFunction();
    close("MultiEndGamePanel", nullptr, 0.3f);
    if (ApiClass_* a = api()) a->startFake();
}

// While canGoal is false the press does nothing: no forfeit is reported and the question stays
// open.
void MultiplayerMatch::quitInMultiplayerGame() {
    MainScript* m = main();
    if (!m || !m->canGoal) return;
    // Called before leaving, while the match is still in place; 1 marks the forfeit.
    if (ApiClass_* a = api()) a->endGameFunction(1);
    leaveOnlineMatch();
    m->areyousureexitButtonOut();
    if (auto* fx = effects(scene())) fx->PlayClick();
}

void MultiplayerMatch::netProblemDetectedBackButton() {
    leaveOnlineMatch();
}

std::vector<std::pair<const char*, std::function<void(MultiplayerMatch&)>>> MultiplayerMatch::operations() {
    using M = MultiplayerMatch;
    // Wraps an ApiClass_ method without parameters as an operation on the online screens. The
    // object is looked up at the click, and without it the click does nothing. op is captured by
    // value because the wrapper outlives this call.
    auto onApi = [](void (ApiClass_::*op)()) {
        return [op](M& m) {
            if (ApiClass_* a = m.api()) (a->*op)();
        };
    };
    // The keys are matched letter for letter with the names the panels use, so renaming one here
    // leaves its button without an operation.
    return {
        {"startFake", onApi(&ApiClass_::startFake)},
        {"tryRegisterUsername", onApi(&ApiClass_::tryRegisterUsername)},
        {"firstRegisterClose", [](M& m) { m.firstRegisterClose(); }},
        {"MuliplayerMenuOut", [](M& m) { m.MuliplayerMenuOut(); }},
        {"openRoomsButtonIn", [](M& m) { m.openRoomsButtonIn(); }},
        {"openRoomsButtonOut", [](M& m) { m.openRoomsButtonOut(); }},
        {"leaderBoardFullMenuIn", [](M& m) { m.leaderBoardFullMenuIn(); }},
        {"leaderBoardFullMenuOut", [](M& m) { m.leaderBoardFullMenuOut(); }},
        {"LeaderBoardFullStartNext", onApi(&ApiClass_::LeaderBoardFullStartNext)},
        {"LeaderBoardFullStartPrev", onApi(&ApiClass_::LeaderBoardFullStartPrev)},
        {"mpRoom_1", onApi(&ApiClass_::mpRoom_1)},
        {"mpRoom_2", onApi(&ApiClass_::mpRoom_2)},
        {"mpRoom_3", onApi(&ApiClass_::mpRoom_3)},
        {"MultiGoNextMatch", [](M& m) { m.MultiGoNextMatch(); }},
        {"MultiEnds_OutFunction", [](M& m) { m.MultiEnds_OutFunction(); }},
        {"RematchRequestMenuIn", [](M& m) { m.RematchRequestMenuIn(); }},
        {"RematchRequestCanceledButton", onApi(&ApiClass_::RematchRequestCanceledButton)},
        {"quitInMultiplayerGame", [](M& m) { m.quitInMultiplayerGame(); }},
        {"netProblemDetectedBackButton", [](M& m) { m.netProblemDetectedBackButton(); }},
        {"connectionErrorFirstOut", [](M& m) { m.connectionErrorFirstOut(); }},
        {"firstconnectionErrorFirstOut", [](M& m) { m.firstconnectionErrorFirstOut(); }},
        {"serverErrorOccurredFirstOut", [](M& m) { m.serverErrorOccurredFirstOut(); }},
    };
}

} // namespace wb
