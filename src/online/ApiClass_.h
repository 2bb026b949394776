#pragma once
// The game service's client on "Online Root" (it survives scene reloads, with its running requests): the
// one request routine every online request goes through (getRequest: a time limit in game time, three
// attempts, the answer parsed and handed to the handler of that name), the device identity and its request
// hash, and the handlers and timed sequences of the account, the online rooms and the boards.
//
// The screens it writes into are rebuilt at every scene reload while this object lives on, so it finds
// them by name when it uses them (they are the objects the online panels in assets/ui/online.json name).

#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

class MainScript;
class MultiplayerMatch;
class Customization;

class ApiClass_ : public Component {
public:
    using Json = nlohmann::json;
    using Handler = Sequence (ApiClass_::*)(Json);

    static constexpr const char* kObjectName = "Online Root";
    static constexpr int kOpponentSlots = 50;      // candidates one search can return
    static constexpr double kAttemptLimit = 30.0;  // s of game time one attempt may wait for its answer
    static constexpr int kLastAttempt = 2;         // attempts are numbered 0, 1, 2
    static constexpr double kTextStep = 0.65;      // s between two texts of the animated status lines
    static constexpr int kScoreLimit = 200;        // the getUsers2 score window around the player's points
    static constexpr int kPhoneIdLow = 100000;     // the device number is six digits: 100000 …
    static constexpr int kPhoneIdHigh = 999999;    // … up to 999998
    static constexpr std::size_t kNickMax = 16;    // characters a nickname may have
    static constexpr int kShortBoardRows = 7;
    static constexpr int kFullBoardRows = 10;
    static constexpr const char* kNickPlaceholder = "Enter a Nickname";
    static constexpr const char* kGetRequest = "getRequest";

    /// A room: what it asks at the door, what it takes, what a win pays, what the next-match button needs.
    struct Room {
        int entry;
        int fee;
        int reward;
        int nextMatch;
    };
    static constexpr Room kRooms[3] = {{100, 100, 200, 100}, {350, 300, 600, 300}, {1000, 1000, 2000, 1000}};
    /// The room of a stored "lastJoinedRoomId" ("1" … "3"), or nullptr.
    static const Room* roomOf(std::string_view id);

    // ---- candidates of the current search ----
    int oppCount = 0;                    // candidates of the current search
    int selectedOpponentHomeArrayId = 0; // the chosen one's index in the three lists
    std::vector<std::string> opponentName = std::vector<std::string>(kOpponentSlots);
    std::vector<std::string> opponentId = std::vector<std::string>(kOpponentSlots);
    std::vector<std::string> opponentScores = std::vector<std::string>(kOpponentSlots);

    // ---- rooms, boards, own card ----
    int ONLINECOUNT_1int = 0; // players online per room: they limit the candidates of a search
    int ONLINECOUNT_2int = 0;
    int ONLINECOUNT_3int = 0;
    int lastPage = 0;         // pages of the full board, from the last short-board answer
    int currentPage = 0;      // page of the full board on show
    int myCurrentlyRank = 0;  // the player's rank and points as the service last sent them
    int myCurrentlyScore = 0;

    // ---- registration guards ----
    bool spamFlag = true;       // the confirm button was not pressed in the last 0.75 s
    bool permissionFlag = true; // no registration is on its way (nor has one succeeded in this run)
    bool doesRegisterRequired = false; // this entry has just given the device its identity

    void awake() override;
    void update() override;

    // ---- the request layer ----
    /// One attempt of a request; callers start it with 0, false, 0 (see request()).
    Sequence getRequest(std::string url, float timer, bool failed, std::string my_func, int sayac);
    /// Starts getRequest for ORIGIN/games/Tamblor/import/<endpoint>&k=v&… with the values escaped, and
    /// the handler of that name for its answer.
    void request(std::string_view endpoint, const std::vector<std::pair<std::string, std::string>>& query,
                 const std::string& handler);
    /// The handler of that name, or nullptr.
    static Handler handlerNamed(std::string_view name);
    /// The request hash of an identity, with the configured window offset.
    std::string ComputeHash(std::string_view s) const;
    /// A query value as the service reads it: letters, digits and "_" pass, every other byte is %XX. The ","
    /// that joins two values of one key is put in by the caller, between escaped halves.
    static std::string escapeValue(std::string_view value);

    // ---- account ----
    void startFake();
    void tryRegisterUsername();
    Sequence validUserNameTest();
    void regButtonEnabled();
    void regButtonDisabled();

    // ---- rooms and the match ----
    void mpRoom_1() { enterRoom(1); }
    void mpRoom_2() { enterRoom(2); }
    void mpRoom_3() { enterRoom(3); }
    Sequence multiMatchStarting(int WhichOppFound);
    void resetAllData();
    void endGameFunction(int isnormal);
    void startnetworkControl();
    void stopnetworkControl();
    void netproblemDetected(float lastTimeScale, bool isMine);
    void MultiRematchRequestIncoming();
    void RematchRequestCanceledButton();

    // ---- boards ----
    void updateLastInfoStatus();
    void getHourlyOnlineCount();
    void LeaderBoardFullStart();
    void LeaderBoardFullStartNext();
    void LeaderBoardFullStartPrev();

    // ---- handlers (the answer of the request that names them) ----
    Sequence firstRegistrationForRegister(Json answer);
    Sequence firstRegistrationForLogin(Json answer);
    Sequence userNickNameRegistration(Json answer);
    Sequence leaderBoard(Json answer);
    Sequence leaderBoard_2(Json answer);
    Sequence FullleaderBoard(Json answer);
    Sequence getMyInfo(Json answer);
    Sequence getMyInfo_2(Json answer);
    Sequence getSeasonInfo(Json answer);
    Sequence givePenaltyForLeavers(Json answer);
    Sequence getHourlyOnlineCountNum_1(Json answer);
    Sequence getHourlyOnlineCountNum_2(Json answer);
    Sequence getHourlyOnlineCountNum_3(Json answer);
    Sequence getOpponentUsers(Json answer);
    Sequence startGameApi(Json answer);
    Sequence endGameApi(Json answer);
    Sequence changeNickNameUser(Json answer);
    Sequence mailRegister(Json answer);
    Sequence testdatapost(Json answer);
    Sequence lead_2(Json answer);

    // ---- timed sequences ----
    Sequence connectLabelChanger();
    Sequence connectedLabelChanger();
    Sequence connectServerCheck();
    Sequence loginScreenChange();
    Sequence loginScreenChangeDone();
    Sequence checkingnum();
    Sequence spamFlagChange();
    Sequence successRegisterEnd();
    Sequence searchingText();
    Sequence foundText();
    Sequence startingText();
    Sequence networkControl();
    Sequence netProblemDetectedNumMine(float lastTimeScale);
    Sequence MultiRematchRequestIncomingNum();

private:
    void enterRoom(int room);
    /// Writes four texts into the labels in turn, one every 0.65 s, round and round.
    Sequence cycleTexts(std::vector<const char*> labels, const char* const* texts);
    void requestFullBoardPage();
    /// A request that failed for good: a start that cannot be told to the service gives the fee back.
    void gaveUp(const std::string& my_func);
    /// The search could not start the match: the panel closes, the fee comes back, the player is told.
    void matchStartFailed();
    Sequence onlineCount(Json answer, int room);
    Sequence shortBoard(Json answer, bool logged);
    bool fillCard(const Json& answer);
    void showCandidate(int i, bool opponentFormsFromOwnList);
    void showOwnHalf(int side);

    MainScript* main() const;
    MultiplayerMatch* match() const;
    Customization* shop() const;
    bool netVerified() const;
    void setText(const char* object, const std::string& text) const;
    std::string textOf(const char* object) const;

    int feeTaken_ = 0; // the fee of the search in progress, until its match has started
};

} // namespace wb
