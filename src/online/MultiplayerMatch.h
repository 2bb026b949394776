#pragma once
// The online screens of the match controller on "MainObj": the multiplayer menu, the room list, the search
// panel, the end of an online match (the report, ± 25 and the room's reward), the next match, the rematch
// question, the leave-match question's LEAVE, the network-problem panel, the boards' panels and the three
// error panels. The requests behind them are ApiClass_'s on "Online Root". Virtual so that tests can
// listen in.

#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace wb {

class MainScript;
class ApiClass_;
class GameObject;

class MultiplayerMatch : public Component {
public:
    static constexpr double kPanelOffDelay = 0.3; // s: a closed panel is deactivated this late

    /// The deciding goal of an online match: winnerTeam 1 when Blue won, 0 when Red won.
    virtual void MultiEnds_InFunction(int winnerTeam);
    /// Watches the connection through an online match (a lost connection ends it).
    virtual void startnetworkControl();

    // ---- the online panels the back key closes, in its order ----
    virtual void firstRegisterClose();
    virtual void leaderBoardFullMenuOut();
    virtual void RematchRequestMenuOut();
    virtual void MuliplayerMenuOut();
    /// Closes the connection error, which reloads the scene.
    virtual void connectionErrorFirstOut();
    virtual void firstconnectionErrorFirstOut();
    virtual void serverErrorOccurredFirstOut();
    virtual void openRoomsButtonOut();
    virtual void openBigLeaderBoardButtonOut();

    // ---- opening them ----
    void firstRegisterOpen();
    void MuliplayerMenuIn();
    void openRoomsButtonIn();
    void findMatchRoom1();
    void openStartMatchButtonIn();
    void openStartMatchButtonOut();
    void leaderBoardFullMenuIn();
    void openBigLeaderBoardButtonIn();
    void firstconnectionErrorFirstIn();
    void connectionErrorFirstIn();
    void serverErrorOccurredFirstIn();
    void netProblemMenuIn();
    void netProblemMenuOut();
    void RematchRequestMenuIn();

    // ---- the end screen and leaving ----
    void MultiGoNextMatch();
    void MultiEnds_OutFunction();
    /// LEAVE of the leave-match question: a forfeit, then the menu.
    void quitInMultiplayerGame();
    /// The network-problem panel's back button: the menu, with the time running again.
    void netProblemDetectedBackButton();
    /// Out of an online match for the menu: returnMenuinGame, with the goal sequence stopped too.
    void leaveOnlineMatch();

    /// The end screen's four figures, as they are named in the scene.
    void setEndDummiesActive(bool on);

    /// Every button operation of the online screens, by the name the panels give it.
    static std::vector<std::pair<const char*, std::function<void(MultiplayerMatch&)>>> operations();

private:
    MainScript* main() const;
    ApiClass_* api() const;
    void open(const char* object, bool MainScript::*flag, float fade);
    void close(const char* object, bool MainScript::*flag, float fade);
    Sequence deactivateLater(GameObject* object, double delay);
};

} // namespace wb
