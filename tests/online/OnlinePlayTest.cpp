// Online play end to end: the game's match scene, headless and driven frame by frame, through its online
// screens against the real wobbleball-service on a free loopback port with a fresh database: the first
// entry and its registration (typed on the keyboard), a taken nickname, the login of the next start, the
// card, season and boards, a room's fee, the search, a win and a loss with the scores the service then
// sends, a forfeit, and the penalty of a match left unreported.
#include "economy/GoldRewards.h"
#include "match/MainScript.h"
#include "match/goalScript.h"
#include "online/ApiClass_.h"
#include "online/MultiplayerMatch.h"
#include "online/OnlineScene.h"
#include "persistence/Keys.h"
#include "platform/digest/RequestHash.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Label.h"
#include "online/LoopbackService.h"

#include <gtest/gtest.h>

using namespace wb;
using namespace wb::testing;

namespace {

// Results may be reported at once (the scene runs faster than the service's clock), and the tests send
// requests faster than a phone.
const std::string kTestConfig =
    "min_match_seconds = 0\n[rate]\ndevice_burst = 100000\nregistrations_per_hour = 100000\n";

// The hash the game is expected to keep under currentHash for an identity: the phone id alone
// before registration, then the user id and phone id joined by an underscore.
std::string requestHashOf(const std::string& identity) {
    return requestHash(identity, kRequestHashDefaultOffset);
}

// Finds inactive objects too, so a label on a closed screen can still be read. When the object or
// its Label is missing, the text names what was looked for, so a failed comparison shows it
// instead of the test stopping on a null pointer.
std::string labelText(Scene& scene, const char* name) {
    GameObject* o = scene.findIncludingInactive(name);
    auto* l = o ? o->getComponent<ui::Label>() : nullptr;
    return l ? l->text() : "<no " + std::string(name) + ">";
}

// A missing object counts as inactive.
bool active(Scene& scene, const char* name) {
    GameObject* o = scene.findIncludingInactive(name);
    return o && o->activeInHierarchy();
}

/// Puts the ball in a goal as its trigger does: Blue scores when `blue`.
void scoreGoal(OnlineScene& s, bool blue) {
    MainScript& m = s.player->main();
    // The scene must be ready to take a goal, so a goal asked for right after the previous one
    // waits here until both flags are up again.
    s.player->runUntil([&] { return m.canGoal && m.canAutTrig; }, 10);
    m.goalFlagChangerTrigger();
    auto* goals = m._Top->getComponent<goalScript>();
    // The sequence runs on the goalScript of _Top, with the name and the routine chosen for the
    // same colour; the two conditionals must stay in step.
    goals->startSequence(blue ? "blueGoal_InFunction" : "redGoal_InFunction",
                         blue ? m.blueGoal_InFunction() : m.redGoal_InFunction());
    s.player->runFor(0.1);
}

/// Plays the player's side (or the other) to three goals.
void decide(OnlineScene& s, bool playerWins) {
    const int side = keys::get(s.scene.settings(), keys::currentSide);
    // Side 1 plays Blue. For side 1 a win needs Blue goals and a loss Red ones; for the other side
    // the comparison turns round, so a win gives false (Red) and a loss gives true (Blue).
    const bool blueWins = (side == 1) == playerWins;
    // Stops early once the match has ended, since no further goal belongs to it.
    for (int i = 0; i < 3 && !s.player->main().gameEndFlag; ++i)
        scoreGoal(s, blueWins);
    // The end flag comes some frames after the last goal; the extra run after it lets the end
    // panel and its labels fill before the callers read them.
    s.player->runUntil([&] { return s.player->main().gameEndFlag; }, 10);
    s.player->runFor(1.0);
}

// Reads the score from the service's own database, not from the game's copy, so a result counts
// only once the service has stored it. std::stoi throws if the answer does not begin with a
// number, so such an answer cannot pass for a score of 0.
int serviceScore(const LoopbackService& service, const std::string& userId) {
    return std::stoi(service.queryDatabase("SELECT score FROM users WHERE user_id = '" + userId + "'"));
}

// GoogleTest builds a new fixture for each test, so no accounts or saved keys carry over from one
// test to another. Within a test the store outlives the scenes built on it, which is what lets a
// second scene act as the next start of the game.
class OnlinePlay : public ::testing::Test {
protected:
    // Must stay above origin: members are initialised in the order of declaration, and origin asks
    // the service for its port.
    LoopbackService service{kTestConfig};
    MemorySettingsStore store;
    std::string origin = loopbackOrigin(service.port());
};

TEST_F(OnlinePlay, FirstEntryRegistersTheTypedNameAndTheNextStartLogsIn) {
    std::string userId;
    {
        // The inner block ends this scene before the next one opens on the same store; only the
        // saved keys and the service's database carry over.
        OnlineScene s(store, origin);
        MainScript& m = s.player->main();
        // Online entry is tapped only after the reachability check has stored its verdict.
        ASSERT_TRUE(s.player->runUntil([&] { return keys::get(store, keys::netStatus) == "NetVerified"; }, 10));
        ASSERT_TRUE(s.player->click("startFake"));
        EXPECT_EQ(keys::get(store, keys::firstTimeOpen), 1);
        const std::string phone = keys::get(store, keys::phoneId);
        ASSERT_EQ(phone.size(), 6u);
        // Before registration there is no user id, so the hash is made from the phone id alone;
        // after it the same key must hold the hash of the joined identity.
        EXPECT_EQ(keys::get(store, keys::currentHash), requestHashOf(phone));
        ASSERT_TRUE(s.player->runUntil([&] { return m.firstRegistertoMultiplayer; }, 10));
        EXPECT_EQ(labelText(s.scene, "nicknameField"), "Enter a Nickname");
        EXPECT_TRUE(active(s.scene, "okButtonRed"));
        s.player->type("Wob Bler");
        EXPECT_EQ(labelText(s.scene, "nicknameField"), "Wob Bler");
        EXPECT_TRUE(active(s.scene, "okButtonGreen"));
        // Capturing starts before the first tap, so the expected count of one covers both taps.
        log::LogCapture capture;
        ASSERT_TRUE(s.player->click("tryRegisterUsername"));
        s.player->runFor(1);
        ASSERT_TRUE(s.player->click("tryRegisterUsername"));
        ASSERT_TRUE(s.player->runUntil([&] { return m.multiplayerOpenFlag; }, 15));
        EXPECT_EQ(capture.count("saveName istendi"), 1) << "a second tap before the answer sends nothing";
        userId = keys::get(store, keys::myUserId);
        EXPECT_EQ(service.queryDatabase("SELECT name FROM users WHERE user_id = '" + userId + "'"), "Wob Bler");
        EXPECT_EQ(keys::get(store, keys::myRUserId), userId + "_" + phone);
        EXPECT_EQ(keys::get(store, keys::currentHash), requestHashOf(userId + "_" + phone));
        EXPECT_EQ(labelText(s.scene, "validLabel"), "SUCCEEDED!");
        // The menu opens before the rank has arrived. A rank above 0 marks the player's card as
        // filled, so the labels are read only after this wait.
        ASSERT_TRUE(s.player->runUntil([&] { return s.player->api().myCurrentlyRank > 0; }, 5));
        EXPECT_EQ(labelText(s.scene, "myNick"), "Wob Bler");
        EXPECT_EQ(labelText(s.scene, "myinfoPoint"), "POINT: [ffcc00]1000[-]");
        EXPECT_EQ(labelText(s.scene, "myWinCount"), "WIN: [ffcc00]0[-]");
        EXPECT_EQ(labelText(s.scene, "whichSeason"), "SEASON [ffcc00]1[-]");
        EXPECT_EQ(labelText(s.scene, "howManyDaysLeft"), "[ffcc00]30[-]") << "the current day counts";
        EXPECT_EQ(keys::get(store, keys::myCurrentMultiplayerScore), "1000");
    }
    // The next start: the logging-in screen, no registration, the same account.
    OnlineScene s(store, origin);
    MainScript& m = s.player->main();
    // Sampled at each check of the wait below, because a look at the flag after the login would
    // miss a name prompt that had opened and closed meanwhile.
    bool askedForName = false;
    ASSERT_TRUE(s.player->runUntil([&] { return keys::get(store, keys::netStatus) == "NetVerified"; }, 10));
    ASSERT_TRUE(s.player->click("startFake"));
    ASSERT_TRUE(s.player->runUntil([&] {
        askedForName = askedForName || m.firstRegistertoMultiplayer;
        // Compared exactly, with the spelling and the spaces the label carries.
        return labelText(s.scene, "ldslds") == " SUCCEDD!   ";
    }, 15));
    ASSERT_TRUE(s.player->runUntil([&] { return m.multiplayerOpenFlag; }, 5));
    EXPECT_FALSE(askedForName);
    EXPECT_EQ(keys::get(store, keys::myUserId), userId);
    EXPECT_EQ(labelText(s.scene, "myNick"), "Wob Bler");
    EXPECT_NE(labelText(s.scene, "nick_0"), "") << "the short board's rows come from the service";
    EXPECT_NE(labelText(s.scene, "puan_6"), "");
}

TEST_F(OnlinePlay, ATakenNicknameShowsTheErrorAndMayBeTriedAgain) {
    {
        // A store of its own makes this a separate player on the same service, who takes the name
        // before the tested player arrives.
        MemorySettingsStore other;
        OnlineScene first(other, origin);
        ASSERT_TRUE(first.player->enter("Taken"));
    }
    // The first player ran on the default seed 1; seed 2 gives this scene a different random
    // sequence.
    OnlineScene s(store, origin, 5, 2);
    MainScript& m = s.player->main();
    ASSERT_TRUE(s.player->runUntil([&] { return keys::get(store, keys::netStatus) == "NetVerified"; }, 10));
    ASSERT_TRUE(s.player->click("startFake"));
    ASSERT_TRUE(s.player->runUntil([&] { return m.firstRegistertoMultiplayer; }, 10));
    // Differs from the registered name only in case, so the refusal shows that the service
    // compares nicknames without regard to case.
    s.player->type("tAKEN");
    ASSERT_TRUE(s.player->click("tryRegisterUsername"));
    ASSERT_TRUE(s.player->runUntil([&] { return labelText(s.scene, "validLabel") == "ERROR"; }, 10));
    EXPECT_EQ(labelText(s.scene, "statusregLabel_"), "An error occurred. Please try again.");
    // The prompt stays open and the store stays unregistered, which is what allows the second try
    // in the same scene.
    EXPECT_TRUE(m.firstRegistertoMultiplayer);
    EXPECT_EQ(keys::get(store, keys::alreadyRegisteredAsUser), 0);
    // The 5 equals the length of the refused name, and the field must then read Free with nothing
    // left over from it.
    s.player->type("Free", 5);
    EXPECT_EQ(labelText(s.scene, "nicknameField"), "Free");
    s.player->runFor(0.8);
    ASSERT_TRUE(s.player->click("tryRegisterUsername"));
    ASSERT_TRUE(s.player->runUntil([&] { return m.multiplayerOpenFlag; }, 15));
    EXPECT_EQ(keys::get(store, keys::myUserNickName), "Free");
}

TEST_F(OnlinePlay, TheFullBoardOpensAtThePlayersPageWithTheRowInGreen) {
    OnlineScene s(store, origin);
    ASSERT_TRUE(s.player->enter("Boarder"));
    ApiClass_& a = s.player->api();
    const int rank = a.myCurrentlyRank;
    ASSERT_GT(rank, 0);
    ASSERT_TRUE(s.player->click("leaderBoardFullMenuIn"));
    // The rows are empty or show a placeholder until the service answers, so both texts must be
    // gone before a row is checked.
    ASSERT_TRUE(s.player->runUntil([&] { return labelText(s.scene, "LNobjs_0") != "Loading..." &&
                                                 labelText(s.scene, "LNobjs_0") != ""; }, 10));
    // Ten rows to a page, rounded up: rank 10 gives 19 / 10 = 1, rank 11 gives 20 / 10 = 2.
    const int page = (rank + 9) / 10;
    EXPECT_EQ(labelText(s.scene, "LPage"), "PAGE [FBC000FF]" + std::to_string(page) + ".[-]");
    // Rows count from 0 while ranks count from 1: rank 10 is row 9 of page 1, rank 11 is row 0 of
    // page 2.
    const int row = (rank - 1) % 10;
    const std::string r = std::to_string(row);
    EXPECT_EQ(labelText(s.scene, ("Lobjs_" + r).c_str()), "[00ff00]" + std::to_string(rank) + ".[-]");
    EXPECT_EQ(labelText(s.scene, ("LNobjs_" + r).c_str()), "[00ff00]Boarder[-]");
    // Paging: the previous page, then back; nothing before page 1.
    if (page > 1) {
        ASSERT_TRUE(s.player->click("LeaderBoardFullStartPrev"));
        EXPECT_EQ(a.currentPage, page - 1);
    }
    // Set directly so that the lower limit is tested whatever the player's rank; going back from
    // page 1 must leave it at 1.
    a.currentPage = 1;
    ASSERT_TRUE(s.player->click("LeaderBoardFullStartPrev"));
    EXPECT_EQ(a.currentPage, 1);
}

TEST_F(OnlinePlay, AWinAndALossChangeTheServicesScoreByTwentyFiveAndTheRoomPays) {
    OnlineScene s(store, origin);
    ASSERT_TRUE(s.player->enter("Scorer"));
    const std::string user = keys::get(store, keys::myUserId);
    // Later amounts are counted from this balance. Starting from 150, for example, it would go to
    // 50 after the fee, 250 after the win and 150 after the second fee.
    const int gold = keys::get(store, keys::currentGold);
    ASSERT_GE(gold, 100);

    OnlinePlayer::Match match = s.player->startMatch(1);
    ASSERT_TRUE(match.started);
    EXPECT_EQ(keys::get(store, keys::currentGold), gold - 100) << "room 1 takes 100";
    EXPECT_EQ(keys::get(store, keys::onlineRoomFeesPaid), 100);
    EXPECT_EQ(keys::get(store, keys::lastJoinedRoomId), "1");
    EXPECT_FALSE(match.opponent.empty());
    decide(s, true);
    EXPECT_TRUE(active(s.scene, "MultiEndGamePanel"));
    EXPECT_EQ(labelText(s.scene, "MpEndStatusText_"), "VICTORY");
    // The player's own figures stand on the left for side 1 and on the right otherwise.
    const char* mine = match.side == 1 ? "EndMultiLeftRank_mp" : "EndMultiRightRank_mp";
    EXPECT_EQ(labelText(s.scene, mine), "1000[00ff00] + 25[-]");
    EXPECT_EQ(keys::get(store, keys::currentGold), gold - 100 + 200) << "stored as the match is decided";
    EXPECT_EQ(keys::get(store, keys::onlineRoomGoldWon), 200);
    // The report travels over the network after the match is decided, so the stored score is
    // polled rather than read once: 1000 + 25 = 1025.
    ASSERT_TRUE(s.player->runUntil([&] { return serviceScore(service, user) == 1025; }, 5));

    ASSERT_TRUE(s.player->backToOnlineMenu());
    EXPECT_EQ(s.player->api().myCurrentlyScore, 1025);
    EXPECT_EQ(keys::get(store, keys::isMultiplayer), 0);

    match = s.player->startMatch(1);
    ASSERT_TRUE(match.started);
    decide(s, false);
    EXPECT_EQ(labelText(s.scene, "MpEndStatusText_"), "DEFEAT");
    // Chosen again because the second match may put the player on the other side.
    const char* mine2 = match.side == 1 ? "EndMultiLeftRank_mp" : "EndMultiRightRank_mp";
    EXPECT_EQ(labelText(s.scene, mine2), "1025[ff0000] - 25[-]");
    EXPECT_EQ(keys::get(store, keys::currentGold), gold - 100 + 200 - 100) << "a defeat pays nothing";
    ASSERT_TRUE(s.player->backToOnlineMenu());
    // The loss takes back what the win gave: 1025 - 25 = 1000, in the service and in the game's
    // copy.
    EXPECT_EQ(serviceScore(service, user), 1000);
    EXPECT_EQ(s.player->api().myCurrentlyScore, 1000);
}

TEST_F(OnlinePlay, LeavingARunningMatchIsAForfeitAndAMatchLeftUnreportedIsPenalisedAtTheNextLogin) {
    std::string user;
    {
        OnlineScene s(store, origin);
        ASSERT_TRUE(s.player->enter("Leaver"));
        keys::set(store, keys::currentGold, 1000); // two rooms' fees
        user = keys::get(store, keys::myUserId);
        ASSERT_TRUE(s.player->startMatch(1).started);
        s.player->runFor(3);
        ASSERT_TRUE(s.player->click("stopFunction"));
        // Leaving takes two steps: the stop button opens the confirmation panel, and only there
        // can the match be quit.
        ASSERT_TRUE(s.player->runUntil([&] { return s.player->main().areyousureexitPanel; }, 2));
        s.player->runFor(0.4);
        ASSERT_TRUE(s.player->click("quitInMultiplayerGame")) << "LEAVE";
        EXPECT_EQ(keys::get(store, keys::isMultiplayer), 0);
        EXPECT_FALSE(s.player->main()._1player);
        ASSERT_TRUE(s.player->runUntil([&] { return serviceScore(service, user) == 975; }, 5))
            << "a forfeit costs 25";
        // Runs well past the exit to show that nothing left over from the abandoned match opens
        // the goal panel in the menu.
        s.player->runFor(8);
        EXPECT_FALSE(active(s.scene, "GoalPanel"));

        // Back online for another match, closed with the game: never reported.
        ASSERT_TRUE(s.player->click("startFake"));
        ASSERT_TRUE(s.player->runUntil([&] { return s.player->main().multiplayerOpenFlag; }, 15));
        // The block ends with this match still running, so the scene is destroyed without a result
        // being sent.
        ASSERT_TRUE(s.player->startMatch(1).started);
    }
    service.advance(1801); // the service's leaver timeout
    OnlineScene s(store, origin);
    // Must exist before enter(), because the penalty messages are logged during the login or soon
    // after it.
    log::LogCapture capture;
    ASSERT_TRUE(s.player->enter("Leaver"));
    // The Turkish text says that the penalty was given successfully; the one checked next says
    // that the player ran from a match earlier.
    ASSERT_TRUE(s.player->runUntil([&] { return capture.contains("ceza başarıyla verildi."); }, 5));
    EXPECT_TRUE(capture.contains("daha once macdan kacmis. -25 penalty"));
    // Both departures have now been charged: 1000 - 25 for the forfeit, then 975 - 25 for the
    // unreported match.
    EXPECT_EQ(serviceScore(service, user), 950);
    EXPECT_EQ(service.queryDatabase("SELECT user_status FROM users WHERE user_id = '" + user + "'"), "0");
    ASSERT_TRUE(s.player->runUntil([&] { return s.player->api().myCurrentlyScore == 950; }, 5));
}

} // namespace

namespace {

// Letters, digits and the underscore pass unchanged, and the other characters tried become a
// percent sign with two hex digits per UTF-8 byte. A space is %20, not a plus sign, and the
// two-byte letter ş gives two groups.
TEST(OnlineRequests, ValuesAreEscapedSoThatTheyCannotAddOrChangeQueryPairs) {
    const std::pair<const char*, const char*> cases[] = {
        {"abcXYZ_09", "abcXYZ_09"}, {"a&b=c", "a%26b%3Dc"}, {"50%?", "50%25%3F"},
        {"a b", "a%20b"},           {"ş", "%C5%9F"},        {"1,2", "1%2C2"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(ApiClass_::escapeValue(in), out) << in;
}

// Unescaped, the ampersand would end the name at Tom and start a new pair, and the hash sign would
// begin a fragment. The name must reach the database whole and come back to the label unchanged.
TEST_F(OnlinePlay, ANicknameWithQueryCharactersIsRegisteredAsTyped) {
    OnlineScene s(store, origin);
    ASSERT_TRUE(s.player->enter("Tom&Jerry=1?#"));
    const std::string user = keys::get(store, keys::myUserId);
    EXPECT_EQ(service.queryDatabase("SELECT name FROM users WHERE user_id = '" + user + "'"), "Tom&Jerry=1?#");
    EXPECT_EQ(labelText(s.scene, "myNick"), "Tom&Jerry=1?#");
}

} // namespace
