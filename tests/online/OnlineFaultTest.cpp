// Online play when the service fails: down, silent past the 30 s of game time an attempt may wait, answering
// what is not JSON, refusing the start of a match, sending fewer candidates than it counts online, and the
// connection lost in the middle of a match (and back). The game keeps going, says what its screens say, and
// takes no gold it does not give back. The misbehaving services are small loopback servers of the test's
// own; the well-behaved answers they give are those of the real service's protocol.
#include "match/MainScript.h"
#include "online/ApiClass_.h"
#include "online/CannedService.h"
#include "online/LoopbackService.h"
#include "online/OnlineScene.h"
#include "persistence/Keys.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/HeadlessDriver.h"
#include "platform/ui/Label.h"
#include "platform/web/WebClient.h"

#include <atomic>
#include <gtest/gtest.h>
#include <httplib.h>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace wb;
using namespace wb::testing;

namespace {

/// A service of the test's own on a free loopback port: /healthz as the real one (or 503 while unhealthy)
/// and each endpoint's answer as the test sets it.
class FakeService : public CannedService {
public:
    FakeService() {
        server_.Get("/healthz", [this](const httplib::Request&, httplib::Response& res) {
            if (healthy) {
                res.set_content("ok\n", "text/plain");
            } else {
                res.status = 503;
                res.set_content("down\n", "text/plain");
            }
        });
        server_.Get(R"(/games/Tamblor/import/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string path = req.matches[1];
            res.set_content(take(path.substr(0, path.find('&')), R"({"status":1})"), "application/json");
        });
        listen();
    }
    ~FakeService() override { stop(); }

    std::atomic<bool> healthy{true};
};

/// A port that takes connections and never answers: the kernel accepts them into its queue, nobody reads.
class SilentServer {
public:
    SilentServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 64);
        socklen_t n = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
        port_ = ntohs(a.sin_port);
    }
    ~SilentServer() { ::close(fd_); }
    std::string origin() const { return loopbackOrigin(port_); }

private:
    int fd_ = -1;
    int port_ = 0;
};

bool active(Scene& scene, const char* name) {
    GameObject* o = scene.findIncludingInactive(name);
    return o && o->activeInHierarchy();
}

std::string labelText(Scene& scene, const char* name) {
    GameObject* o = scene.findIncludingInactive(name);
    auto* l = o ? o->getComponent<ui::Label>() : nullptr;
    return l ? l->text() : "";
}

/// A saved game that registered before: the entry logs in.
void registered(MemorySettingsStore& store) {
    keys::set(store, keys::firstTimeOpen, 1);
    keys::set(store, keys::alreadyRegisteredAsUser, 1);
    keys::set(store, keys::phoneId, std::string("123456"));
    keys::set(store, keys::myUserId, std::string("u1"));
    keys::set(store, keys::myRUserId, std::string("u1_123456"));
    keys::set(store, keys::myUserNickName, std::string("Faulty"));
    keys::set(store, keys::currentHash, std::string("0123456789abcdef0123456789abcdef"));
}

/// The answers of a service that works, for a registered player with three candidates online.
void working(FakeService& f, int online = 3) {
    std::string board = R"({"status":1,"page_count":2,"users":[)";
    for (int i = 0; i < 7; ++i)
        board += std::string(i ? "," : "") + R"({"username":"p)" + std::to_string(i) + R"(","score":)" +
                 std::to_string(1100 - i) + R"(,"win":0,"loss":0,"is_me":0})";
    f.answer("getBoard", board + "]}");
    f.answer("getMyInfo", R"({"status":1,"user_status":0,"win":2,"loss":1,"score":1000,"position":12})");
    f.answer("getSeasonInfo", R"({"status":1,"season":"3","days_left":6})");
    f.answer("getOnlineCount", R"({"status":1,"online_count":)" + std::to_string(online) + "}");
    f.answer("getUsers2", R"({"status":1,"users":[["a1","Anna",990],["a2","Bert",1010],["a3","Cleo",1000]]})");
}

TEST(OnlineFaults, AServiceThatIsDownOpensTheFirstConnectionPanelAndDrawsNoIdentity) {
    MemorySettingsStore store;
    OnlineScene s(store, loopbackOrigin(closedLoopbackPort()), 0);
    ASSERT_TRUE(s.player->runUntil([&] { return keys::get(store, keys::netStatus) == "Offline"; }, 10));
    ASSERT_TRUE(s.player->click("startFake"));
    EXPECT_TRUE(s.player->main().firstconnectionErrorOpenFlag);
    EXPECT_EQ(keys::get(store, keys::firstTimeOpen), 0);
    EXPECT_EQ(keys::get(store, keys::phoneId), "");
    s.player->runFor(0.5);
    EXPECT_TRUE(active(s.scene, "firstnetworkErrorPanel"));
}

TEST(OnlineFaults, ReachabilityTellsEveryStateItSees) {
    FakeService f;
    MemorySettingsStore store;
    OnlineScene s(store, f.origin(), 2);
    ASSERT_TRUE(s.player->runUntil([&] { return keys::get(store, keys::netStatus) == "NetVerified"; }, 10));
    f.healthy = false;
    ASSERT_TRUE(s.player->runUntil([&] { return keys::get(store, keys::netStatus) == "Error"; }, 10));
    f.healthy = true;
    ASSERT_TRUE(s.player->runUntil([&] { return keys::get(store, keys::netStatus) == "NetVerified"; }, 10));
    // Something else answering at that address: not our service.
    MemorySettingsStore other;
    FakeService impostor;
    OnlineScene t(other, impostor.origin() + "/games/Tamblor/import/x", 2);
    ASSERT_TRUE(t.player->runUntil([&] { return keys::get(other, keys::netStatus) == "Mismatch"; }, 10));
}

TEST(OnlineFaults, ASilentServiceTimesOutAfterThirtySecondsOfGameTimeThreeTimesAndNeverWhilePaused) {
    SilentServer silent;
    FakeService health;
    MemorySettingsStore store;
    OnlineScene s(store, silent.origin(), 2, 1, health.origin());
    ASSERT_TRUE(s.player->runUntil([&] { return keys::get(store, keys::netStatus) == "NetVerified"; }, 10));
    s.scene.system<WebClient>()->setPollWait(0); // the silent answer would make every frame wait
    log::LogCapture capture;
    ASSERT_TRUE(s.player->click("startFake"));
    // Time stands still: the attempt waits on.
    s.scene.time().setTimeScale(0);
    HeadlessDriver(s.scene).advance(40);
    EXPECT_EQ(capture.count("Timeout. - firstRegistrationForRegister"), 0);
    s.scene.time().setTimeScale(1);
    EXPECT_TRUE(HeadlessDriver(s.scene).advanceGameTime(29));
    EXPECT_EQ(capture.count("Timeout. - firstRegistrationForRegister"), 0);
    EXPECT_TRUE(HeadlessDriver(s.scene).advanceGameTime(62));
    EXPECT_EQ(capture.count("Timeout. - firstRegistrationForRegister"), 2);
    EXPECT_TRUE(HeadlessDriver(s.scene).advanceGameTime(31));
    EXPECT_EQ(capture.count("Timeout 3 times - firstRegistrationForRegister"), 1);
    HeadlessDriver(s.scene).advanceGameTime(60);
    EXPECT_EQ(capture.count("Timeout 3 times - firstRegistrationForRegister"), 1) << "three attempts, no more";
    // The connecting screen runs on and the back key cannot leave it.
    EXPECT_TRUE(active(s.scene, "ConnectingToserver"));
    EXPECT_FALSE(s.player->main().escCanClickable);
}

TEST(OnlineFaults, AnswersThatAreNotJsonOpenTheServerErrorPanelAtEachOfThreeAttempts) {
    FakeService f;
    f.answer("openGame", "<html>busy</html>");
    MemorySettingsStore store;
    OnlineScene s(store, f.origin(), 2);
    ASSERT_TRUE(s.player->runUntil([&] { return keys::get(store, keys::netStatus) == "NetVerified"; }, 10));
    log::LogCapture capture;
    ASSERT_TRUE(s.player->click("startFake"));
    s.player->runUntil([&] { return f.calls("openGame") >= 3; }, 5);
    s.player->runFor(0.5);
    EXPECT_EQ(f.calls("openGame"), 3);
    EXPECT_EQ(capture.count("JSON Bozuk - firstRegistrationForRegister"), 2);
    EXPECT_EQ(capture.count("Sayfa yüklendi. Hata Yok ama Boş sayfa. 3 times - firstRegistrationForRegister"), 1);
    EXPECT_TRUE(s.player->main().serverErrorOccurred);
    EXPECT_TRUE(active(s.scene, "ServerErrorOccurred"));
    // "{}" parses: its handler ends at the missing status, and nothing moves.
    f.answer("openGame", "{}");
    MemorySettingsStore other;
    OnlineScene t(other, f.origin(), 2);
    ASSERT_TRUE(t.player->runUntil([&] { return keys::get(other, keys::netStatus) == "NetVerified"; }, 10));
    ASSERT_TRUE(t.player->click("startFake"));
    t.player->runFor(6);
    EXPECT_FALSE(t.player->main().serverErrorOccurred);
    EXPECT_FALSE(t.player->main().firstRegistertoMultiplayer);
}

TEST(OnlineFaults, ARefusedOpenGameShowsTheServerErrorAndARefusedStartGivesTheFeeBack) {
    FakeService f;
    working(f);
    f.answer("startGame", R"({"status":0,"code":"unknown_opponent"})");
    MemorySettingsStore store;
    registered(store);
    OnlineScene s(store, f.origin(), 2);
    keys::set(store, keys::currentGold, 500);
    ASSERT_TRUE(s.player->enter("Faulty"));
    EXPECT_EQ(labelText(s.scene, "howManyDaysLeft"), "[ffcc00]7[-]");
    EXPECT_EQ(labelText(s.scene, "myinfoRanking"), "RANK: [ffcc00]12[-]");
    log::LogCapture capture;
    EXPECT_FALSE(s.player->startMatch(1).started);
    EXPECT_TRUE(capture.contains("oyun baslarken sorun olustu + Error = unknown_opponent"));
    EXPECT_EQ(keys::get(store, keys::currentGold), 500) << "the fee comes back";
    EXPECT_EQ(keys::get(store, keys::onlineRoomFeesPaid), 0);
    EXPECT_EQ(keys::get(store, keys::isMultiplayer), 0);
    EXPECT_TRUE(s.player->main().connectionErrorOpenFlag);
    EXPECT_FALSE(s.player->main().inMultiOppSearching);
    EXPECT_TRUE(s.player->main().mpRoomEnterSpamFlag);
    s.player->runFor(0.5);
    EXPECT_FALSE(active(s.scene, "startingMultiplayerMatch"));

    // A refused openGame: the server-error panel over the connecting screen.
    f.answer("openGame", R"({"status":0,"code":"bad_hash"})");
    MemorySettingsStore other;
    registered(other);
    OnlineScene t(other, f.origin(), 2);
    ASSERT_TRUE(t.player->runUntil([&] { return keys::get(other, keys::netStatus) == "NetVerified"; }, 10));
    ASSERT_TRUE(t.player->click("startFake"));
    ASSERT_TRUE(t.player->runUntil([&] { return t.player->main().serverErrorOccurred; }, 5));
    EXPECT_TRUE(active(t.scene, "ConnectingToserver"));
}

TEST(OnlineFaults, FewerCandidatesThanOnlineTakeNoFeeAndStartNoSearch) {
    FakeService f;
    working(f, 5); // five online, three candidates sent
    MemorySettingsStore store;
    registered(store);
    OnlineScene s(store, f.origin(), 2);
    keys::set(store, keys::currentGold, 500);
    ASSERT_TRUE(s.player->enter("Faulty"));
    EXPECT_FALSE(s.player->startMatch(1).started);
    EXPECT_EQ(f.calls("startGame"), 0);
    EXPECT_EQ(keys::get(store, keys::currentGold), 500);
    EXPECT_EQ(keys::get(store, keys::isMultiplayer), 0);
    EXPECT_FALSE(s.player->main().inMultiOppSearching);
}

TEST(OnlineFaults, TheFeeIsCheckedAgainWhenItIsTakenAndNeverMakesTheBalanceNegative) {
    FakeService f;
    working(f);
    MemorySettingsStore store;
    registered(store);
    OnlineScene s(store, f.origin(), 2);
    keys::set(store, keys::currentGold, 100);
    ASSERT_TRUE(s.player->enter("Faulty"));
    ASSERT_TRUE(s.player->click("openRoomsButtonIn"));
    s.player->runFor(0.5);
    ASSERT_TRUE(s.player->click("mpRoom_1"));
    keys::set(store, keys::currentGold, 60); // spent elsewhere before the candidates arrive
    s.player->runFor(2);
    EXPECT_EQ(keys::get(store, keys::currentGold), 60);
    EXPECT_EQ(keys::get(store, keys::isMultiplayer), 0);
    EXPECT_EQ(f.calls("startGame"), 0);
    EXPECT_TRUE(s.player->main().insufficientGoldOpenFlag);
    EXPECT_TRUE(s.player->main().mpRoomEnterSpamFlag) << "the rooms are open again";
}

TEST(OnlineFaults, AConnectionLostMidMatchStopsTheClockUntilItIsBackOrTheMenuIsChosen) {
    FakeService f;
    working(f);
    MemorySettingsStore store;
    registered(store);
    OnlineScene s(store, f.origin(), 2);
    keys::set(store, keys::currentGold, 500);
    ASSERT_TRUE(s.player->enter("Faulty"));
    MainScript& m = s.player->main();
    ASSERT_TRUE(s.player->startMatch(1).started);
    const float scale = s.scene.time().timeScale();
    s.player->runFor(2);
    f.healthy = false;
    ASSERT_TRUE(s.player->runUntil([&] { return m.netProblemDetectFlag; }, 10));
    EXPECT_EQ(s.scene.time().timeScale(), 0);
    EXPECT_EQ(labelText(s.scene, "netProblemDetectedCounter"), "10.");
    s.player->runFor(1.05);
    EXPECT_EQ(labelText(s.scene, "netProblemDetectedCounter"), "9.") << "the countdown runs on real time";
    f.healthy = true;
    ASSERT_TRUE(s.player->runUntil([&] { return !m.netProblemDetectFlag; }, 6));
    s.player->runFor(0.3);
    EXPECT_EQ(s.scene.time().timeScale(), scale);
    EXPECT_EQ(keys::get(store, keys::isMultiplayer), 1) << "the match goes on";

    // The watch notices only the first problem of a match: a second loss does not stop the clock.
    f.healthy = false;
    s.player->runUntil([&] { return keys::get(store, keys::netStatus) != "NetVerified"; }, 10);
    s.player->runFor(0.5);
    EXPECT_FALSE(m.netProblemDetectFlag);
    f.healthy = true;
    s.player->runUntil([&] { return keys::get(store, keys::netStatus) == "NetVerified"; }, 10);

    // The next match, lost for good: after 11 s only the way back to the menu remains.
    const int gold = keys::get(store, keys::currentGold);
    EXPECT_EQ(gold, 400);
    m.returnMenuinGame();
    s.player->runFor(0.7); // the menu fades in
    ASSERT_TRUE(s.player->click("startFake"));
    ASSERT_TRUE(s.player->runUntil([&] { return m.multiplayerOpenFlag; }, 15));
    ASSERT_TRUE(s.player->startMatch(1).started);
    f.healthy = false;
    ASSERT_TRUE(s.player->runUntil([&] { return m.netProblemDetectFlag; }, 10));
    s.player->runFor(11.2);
    EXPECT_EQ(labelText(s.scene, "netProblemResultLabel"), "You have been disconnected from server.");
    EXPECT_EQ(labelText(s.scene, "netProblemDetectedCounter"), "0.");
    EXPECT_TRUE(active(s.scene, "netProblemDetectedBackButton"));
    ASSERT_TRUE(s.player->click("netProblemDetectedBackButton"));
    EXPECT_EQ(s.scene.time().timeScale(), m._timeScale);
    EXPECT_EQ(keys::get(store, keys::isMultiplayer), 0);
    EXPECT_FALSE(m.netProblemDetectFlag) << "the back key works again";
    EXPECT_FALSE(m._1player);
    EXPECT_EQ(keys::get(store, keys::currentGold), 300) << "the second fee, nothing more";
    s.player->runFor(6);
    EXPECT_FALSE(m.gameEndFlag);
    EXPECT_FALSE(active(s.scene, "MultiEndGamePanel"));
}

} // namespace
