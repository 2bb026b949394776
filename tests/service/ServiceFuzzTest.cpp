// A bounded, seeded fuzz run: random requests to every endpoint (well-formed, bent and broken, with right,
// wrong and borrowed hashes) from a few registered phones. Whatever comes, the service answers HTTP 200 with
// JSON, its database stays sound, and points move only as a valid result or a left match moves them.
#include "game/BoardRank.h"
#include "service/GameDevice.h"

#include <chrono>
#include <gtest/gtest.h>
#include <iostream>
#include <random>

namespace wb::service::test {
namespace {

using nlohmann::json;

constexpr unsigned kSeed = 15;
constexpr int kMaxRequests = 1500;
// The same requests every run (what they close and pay depends on all of them); the bound only stops a
// service that has stopped answering in time from holding the suite.
constexpr auto kMaxTime = std::chrono::seconds(90);

const char* const kEndpoints[] = {"openGame", "saveName",       "getBoard",  "getMyInfo", "getSeasonInfo",
                                  "penalty",  "getOnlineCount", "getUsers2", "startGame", "gameData"};
const char* const kWorldCup[] = {"countries",   "league",     "start_match",
                                 "now_playing", "my_matches", "send_score"};

// A phone and the model of what the service should hold for it. openMatch is the opponent token of
// its last accepted startGame, empty once a result was accepted; candidates are the tokens from
// its last accepted getUsers2.
struct Phone {
    GameDevice device;
    int expectedScore = 1000;
    std::string openMatch;
    std::vector<std::string> candidates;
};

// Makes the requests and checks the answers. All choices come from the one generator, so an added,
// dropped or reordered draw changes every request after it, and with them the run that the seed
// stands for.
class Fuzzer {
public:
    Fuzzer(ServiceProcess& service, unsigned seed) : service_(service), random_(seed) {}

    std::vector<Phone> phones;

    int pick(int least, int most) { return std::uniform_int_distribution<int>(least, most)(random_); }
    // The list must not be empty: size minus one would wrap around to a huge index. That is why
    // value() tests the candidates first and the phones are registered before the first request.
    template <typename List> auto& any(List& list) {
        return list[std::uniform_int_distribution<std::size_t>(0, std::size(list) - 1)(random_)];
    }

    // Zero to six parts, each a piece from the table or a random letter, so the result may be
    // empty. The pieces hold the separators of a request, cut-off and invalid percent escapes and
    // a byte that is not valid UTF-8; about one text in 31 also gets a long tail.
    std::string junk() {
        static const std::string kPieces[] = {"%",   "%2",  "%zz",          "&", "=", ",",    "?",   "#",
                                              "/",   "%00", "%26",          "+", "ş", "\xff", "3,0", "0,5",
                                              "3,3", "-1",  "999999999999", " ", "o"};
        std::string text;
        const int parts = pick(0, 6);
        for (int i = 0; i < parts; ++i)
            text += pick(0, 1) == 0 ? any(kPieces) : std::string(1, static_cast<char>('a' + pick(0, 25)));
        if (pick(0, 30) == 0) text += std::string(pick(100, 4000), 'x');
        return text;
    }

    // A value for a key: mostly the right one, sometimes another phone's, sometimes junk.
    std::string value(const std::string& key, Phone& phone) {
        // Drawn anew for each key: 0 gives junk, 1 borrows from a random phone (which may be this
        // same one), 2 to 9 keep the phone's own. One request can therefore carry the user id of
        // one phone and the hash of another.
        const int choice = pick(0, 9);
        if (choice == 0) return junk();
        Phone& other = any(phones);
        Phone& owner = choice == 1 ? other : phone;
        const std::string opponent = owner.candidates.empty() ? junk() : any(owner.candidates);
        if (key == "user_id") return owner.device.userId();
        if (key == "phone_id") return owner.device.phoneId();
        if (key == "hash") return owner.device.hash();
        if (key == "other_user") return opponent;
        // The second id is a candidate or the open match's token. With no match open the latter is
        // empty, which leaves a trailing comma.
        if (key == "user_ids") return owner.device.userId() + "," + (pick(0, 1) ? opponent : owner.openMatch);
        if (key == "baskets") {
            static const char* const kBaskets[] = {"3,0", "3,1", "3,2", "0,3", "2,3",
                                                   "0,5", "3,3", "4,0", "1,1"};
            return any(kBaskets);
        }
        if (key == "page") return std::to_string(pick(-1, 9));
        if (key == "room_id") return std::to_string(pick(0, 4));
        if (key == "username") return pick(0, 3) == 0 ? junk() : "Fuzz" + std::to_string(pick(0, 99));
        if (key == "score_limit") return "200";
        return junk();
    }

    // About one endpoint in 21 is junk; a name without an entry in kKeys is sent with the single
    // key "x" and a hash.
    void gameRequest() {
        Phone& phone = any(phones);
        const std::string endpoint = pick(0, 20) == 0 ? junk() : any(kEndpoints);
        static const std::map<std::string, std::vector<std::string>> kKeys = {
            {"openGame", {"phone_id"}},
            {"saveName", {"username"}},
            {"getBoard", {"user_id", "page"}},
            {"getMyInfo", {"user_id", "phone_id"}},
            {"getSeasonInfo", {"user_id", "phone_id"}},
            {"penalty", {"user_id", "phone_id"}},
            {"getOnlineCount", {"room_id", "phone_id"}},
            {"getUsers2", {"user_id", "score_limit"}},
            {"startGame", {"user_id", "other_user", "phone_id"}},
            {"gameData", {"user_ids", "baskets", "phone_id"}}};
        std::vector<std::string> keys =
            kKeys.count(endpoint) ? kKeys.at(endpoint) : std::vector<std::string>{"x"};
        keys.push_back("hash");
        std::string target = "/games/Tamblor/import/" + endpoint;
        // The values before escaping, for follow() to compare with the phones' hashes and tokens.
        // A key left out of the request is missing here too.
        std::map<std::string, std::string> sent;
        for (const auto& key : keys) {
            if (pick(0, 25) == 0) continue; // a missing key
            const std::string v = value(key, phone);
            sent[key] = v;
            const bool raw = key == "user_ids" || key == "baskets" || pick(0, 15) == 0; // unescaped as it is
            // The first parameter also starts with "&", straight after the endpoint and without a
            // "?". Raw values keep their separators, so a junk value with "&" or "=" in it can
            // split into further parameters.
            target += "&" + key + "=" + (raw ? v : escape(v));
        }
        if (pick(0, 30) == 0) target += "?x=1";
        const auto reply = service_.get(target);
        const json answer = checkedJson(reply, target);
        if (!answer.is_object() || !answer.contains("status")) {
            ADD_FAILURE() << "no status: " << target;
            return;
        }
        if (!answer["status"].is_number_integer()) ADD_FAILURE() << "status not an integer: " << target;
        // Only an accepted request may move the model; a refused one must leave the points as they
        // were, and checkScores() finds out if it did not.
        if (answer["status"] == 1) follow(endpoint, sent, answer);
    }

    void worldCupRequest() {
        const std::string operation = any(kWorldCup);
        static const char* const kTeams[] = {"TUR", "BRA", "XXX", "", "tur"};
        const std::string team = pick(0, 5) == 0 ? junk() : any(kTeams);
        if (operation == "send_score") {
            // Half of the scores go out with a session fetched just before from start_match, so
            // that valid ones are among them; the others carry junk. call() throws if that fetch
            // is not answered with HTTP 200.
            const std::string session =
                pick(0, 1) ? service_.call("/export.php?start_match")[0].get<std::string>() : junk();
            const auto reply =
                service_.post("/import.php?send_score",
                              {{"team", team}, {"score", pick(0, 1) ? "1-3" : junk()}, {"sess_id", session}});
            checkedJson(reply, "send_score");
            return;
        }
        const std::string target = "/export.php?" + operation + (pick(0, 1) ? "&team=" + escape(team) : "");
        const json answer = checkedJson(service_.get(target), target);
        // An unknown, empty or junk team must still be answered with an array that has something
        // in it.
        if (!answer.is_array() || answer.empty()) ADD_FAILURE() << "not an array: " << target;
    }

    void brokenRequest() {
        static const char* const kPaths[] = {
            "/",           "/games/Tamblor/import/",           "/games/Tamblor/import/%", "/export.php?",
            "/import.php", "/games/Tamblor/import/getBoard&&&"};
        // The junk is escaped here, so the breakage lies in the path and the escaped bytes after
        // it. The answer only has to be HTTP 200 with JSON; its content is not looked at.
        checkedJson(service_.get(std::string(any(kPaths)) + escape(junk())), "broken");
    }

    void checkScores() {
        for (auto& phone : phones)
            EXPECT_EQ(phone.device.getMyInfo()["score"], phone.expectedScore) << phone.device.phoneId();
    }

private:
    // A failure is recorded without ending the test, and a null value is returned, which the
    // callers' object and array checks then report as well. The loop of the test stops after that
    // request. Texts are cut to 200 characters because junk can run to thousands.
    json checkedJson(const ServiceProcess::Reply& reply, const std::string& what) {
        if (reply.status != 200) {
            ADD_FAILURE() << "HTTP " << reply.status << " for " << what.substr(0, 200);
            return json();
        }
        try {
            return reply.json();
        } catch (const std::exception&) {
            ADD_FAILURE() << "not JSON for " << what.substr(0, 200) << ": " << reply.body.substr(0, 200);
            return json();
        }
    }

    // Keeps the model of each phone's points as the accepted requests move them.
    void follow(const std::string& endpoint, const std::map<std::string, std::string>& sent,
                const json& answer) {
        // The points belong to the phone whose hash was sent, not to the one gameRequest() picked,
        // since value() may have borrowed the hash. Endpoints without a branch below, penalty
        // among them, are taken to move no points.
        Phone* actor = nullptr;
        for (auto& phone : phones)
            if (sent.count("hash") && sent.at("hash") == phone.device.hash()) actor = &phone;
        if (actor == nullptr) return;
        // Points stop at 0: a phone with 10 that loses 25 has 0, not -15.
        const auto change = [&](int delta) {
            actor->expectedScore = std::max(0, actor->expectedScore + delta);
        };
        if (endpoint == "getUsers2") {
            actor->candidates.clear();
            for (const auto& candidate : answer["users"])
                actor->candidates.push_back(candidate[0]);
        } else if (endpoint == "startGame") {
            // Starting against another token gives up the open match: 1000 points with A open
            // become 975 when B starts, and B is then the open one. Starting against A again costs
            // nothing. An accepted start without other_user would make at() throw, which fails the
            // test too.
            const std::string token = sent.at("other_user");
            if (!actor->openMatch.empty() && actor->openMatch != token) change(-25); // the open one was left
            actor->openMatch = token;
        } else if (endpoint == "gameData") {
            // The first digit alone decides here: an accepted "3,1" takes 1000 to 1025, an
            // accepted "0,3" takes it to 975. Either way the match is over, so a later startGame
            // must not cost points for leaving it.
            change(sent.at("baskets")[0] == '3' ? 25 : -25);
            actor->openMatch.clear();
        }
    }

    ServiceProcess& service_;
    std::mt19937 random_;
};

class ServiceFuzz : public OnEachBackend {};
INSTANTIATE_WB_BACKENDS(ServiceFuzz);

TEST_P(ServiceFuzz, randomRequestsNeverBreakTheServiceNorMovePointsOutsideTheRules) {
    // min_match_seconds stands before the [rate] header because TOML puts every key after a header
    // into that table. The limits lie far above the number of requests sent, so that refusals come
    // from the requests themselves and not from their rate.
    ServiceProcess service(
        "min_match_seconds = 0\n"
        "[rate]\ndevice_per_minute = 1000000\ndevice_burst = 1000000\nunknown_per_minute = 1000000\n"
        "registrations_per_hour = 1000000\nsessions_per_hour = 1000000\n");
    Fuzzer fuzzer(service, kSeed);
    for (int i = 0; i < 4; ++i) {
        fuzzer.phones.push_back({GameDevice(service, std::to_string(700000 + i)), 1000, {}, {}});
        ASSERT_EQ(fuzzer.phones.back().device.registerAs("Player" + std::to_string(i))["status"], 1);
    }
    const auto started = std::chrono::steady_clock::now();
    int requests = 0;
    for (; requests < kMaxRequests && std::chrono::steady_clock::now() - started < kMaxTime; ++requests) {
        // Seven in ten are game requests, two in ten World Cup requests and one in ten broken
        // ones.
        const int kind = fuzzer.pick(0, 9);
        if (kind < 7)
            fuzzer.gameRequest();
        else if (kind < 9)
            fuzzer.worldCupRequest();
        else
            fuzzer.brokenRequest();
        // Checked after requests 200, 400 and so on up to 1400, so a wrong score is pinned to a
        // stretch of 200 requests; the call after the loop covers the rest.
        if (requests % 200 == 199) fuzzer.checkScores();
        if (::testing::Test::HasFailure()) break;
    }
    fuzzer.checkScores();
    std::cout << "fuzz run: " << requests << " requests, seed " << kSeed << "\n";
    EXPECT_EQ(requests, kMaxRequests); // fewer only when a failure or the bound stopped the run
    // The queries below open the database on their own and need no running service. With it
    // stopped, nothing can change between one query and the next.
    ASSERT_EQ(service.stop(), 0);

    const auto single = [&](const char* sql) { return service.queryDatabase(sql); };
    EXPECT_EQ(service.integrityCheck(), "ok");
    // the board's rank counts agree with the players they count, by score and by block
    EXPECT_EQ(
        single("SELECT COUNT(*) FROM (SELECT score, COUNT(*) AS c FROM users GROUP BY score) u LEFT JOIN "
               "board_scores b ON b.score = u.score WHERE b.n IS NULL OR b.n <> u.c"),
        "0");
    // The other direction: the query above starts from the users and cannot see a row for a score
    // that nobody holds. A leftover row with n = 1 for such a score is found here, as 1 differs
    // from the count of 0.
    EXPECT_EQ(single("SELECT COUNT(*) FROM board_scores b WHERE n <> (SELECT COUNT(*) FROM users u WHERE "
                     "u.score = b.score)"),
              "0");
    // A player's block is seq divided by kBlock as whole numbers, so the first block holds every
    // seq below kBlock. Each row must count the players that share both its score and its block.
    const std::string blockCounts = "SELECT COUNT(*) FROM board_blocks b WHERE n <> (SELECT COUNT(*) FROM users "
                                    "u WHERE u.score = b.score AND u.seq / " +
                                    std::to_string(BoardRank::kBlock) + " = b.block)";
    EXPECT_EQ(single(blockCounts.c_str()), "0");
    EXPECT_EQ(single("SELECT COUNT(*) FROM users WHERE practice = 1 AND score <> season_start_score"), "0");
    // every player's points are the start plus what its closed matches recorded (the floor at 0 aside)
    EXPECT_EQ(single("SELECT COUNT(*) FROM users u WHERE practice = 0 AND score <> season_start_score + "
                     "(SELECT COALESCE(SUM(score_change), 0) FROM matches m WHERE m.player = u.user_id)"),
              "0");
    // Without a closed match the sums above would be checked against nothing, so the run must have
    // closed at least one.
    EXPECT_NE(single("SELECT COUNT(*) FROM matches WHERE closed_at IS NOT NULL"), "0");
}

} // namespace
} // namespace wb::service::test
