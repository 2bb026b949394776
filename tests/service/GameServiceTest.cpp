// The game service end to end: the real program on loopback, driven as the game's online mode drives it.
#include "service/GameDevice.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace wb::service::test {
namespace {

using nlohmann::json;

// Seconds that must pass between startGame and gameData: after 19 the result is refused as
// too_early, after 20 it is accepted. The tests move the service's time forward instead of
// waiting.
constexpr int kMinMatchSeconds = 20;

// Throws if the answer has no integer status, so a malformed answer fails the test instead of
// passing for a refusal.
int status(const json& answer) {
    return answer.at("status").get<int>();
}

// An answer without a code gives an empty string, which matches none of the expected refusal
// codes, so a request accepted by mistake still fails the comparison.
std::string code(const json& answer) {
    return answer.value("code", "");
}

// Costs one getMyInfo request each time, which matters where requests are rate limited, and throws
// if that request is refused.
int score(const GameDevice& phone) {
    return phone.getMyInfo().at("score").get<int>();
}

// The test bodies never read their parameter, so the same expectations hold for each backend.
class GameService : public OnEachBackend {};
INSTANTIATE_WB_BACKENDS(GameService);

TEST_P(GameService, aFirstOnlineEntryRegistersAndPlaysAMatch) {
    ServiceProcess service;
    GameDevice phone(service, "123456");
    const json registered = phone.registerAs("Wobbler");
    ASSERT_EQ(status(registered), 1) << registered;
    EXPECT_EQ(phone.userId().size(), 20u);
    EXPECT_EQ(status(phone.openGame()), 1); // the handshake of a registered player, on its new hash

    const json info = phone.getMyInfo();
    ASSERT_EQ(status(info), 1) << info;
    EXPECT_EQ(info["user_status"], 0);
    EXPECT_EQ(info["score"], 1000);
    EXPECT_EQ(info["win"], 0);
    EXPECT_TRUE(info["position"].is_number_integer());

    const json season = phone.getSeasonInfo();
    // The season arrives as a string but the days left as a number, and the comparisons keep that
    // difference.
    EXPECT_EQ(season["season"], "1");
    // The day in progress is not counted: a season of 30 days starts with 29 left and shows 0 on
    // its last day.
    EXPECT_EQ(season["days_left"], 29);

    const json candidates = phone.getUsers2();
    ASSERT_EQ(status(candidates), 1);
    ASSERT_EQ(candidates["users"].size(), 24u);
    const std::string opponent = candidates["users"][0][0];
    EXPECT_EQ(status(phone.startGame(opponent)), 1);
    service.advance(kMinMatchSeconds + 40);
    // The phone's own baskets come first, so "3,1" is a win and takes the score from 1000 to 1025.
    EXPECT_EQ(status(phone.gameData(opponent, "3,1")), 1);

    const json after = phone.getMyInfo();
    EXPECT_EQ(after["score"], 1025);
    EXPECT_EQ(after["win"], 1);
    EXPECT_EQ(after["loss"], 0);
}

TEST_P(GameService, everyFaultyRequestIsAJsonRefusalWithHttp200) {
    ServiceProcess service;
    GameDevice phone(service, "123456");
    ASSERT_EQ(status(phone.registerAs("Wobbler")), 1);
    const std::string id = phone.userId();
    const std::string hash = phone.hash();
    // These targets are written out whole because GameDevice always adds one hash and cannot form
    // most of them. Apart from the fault under test they mostly carry the player's real id and
    // hash, so the expected code comes from that fault and not from a wrong hash.
    const struct {
        std::string target;
        std::string code;
    } cases[] = {
        {"/games/Tamblor/import/noSuchThing&hash=" + hash, "unknown_endpoint"},
        {"/games/Tamblor/import/getMyInfo?user_id=" + id + "&phone_id=123456&hash=" + hash, "malformed"},
        {"/games/Tamblor/import/getMyInfo&user_id=" + id + "&phone_id=123456", "missing_param"},
        {"/games/Tamblor/import/getMyInfo&user_id=" + id + "&phone_id=123456&hash=" + hash + "&hash=" + hash,
         "malformed"},
        {"/games/Tamblor/import/getMyInfo&user_id=%zz&phone_id=123456&hash=" + hash, "malformed"},
        {"/games/Tamblor/import/getMyInfo&user_id&phone_id=123456&hash=" + hash, "malformed"},
        {"/games/Tamblor/import/getBoard&user_id=" + id + "&page=abc&hash=" + hash, "page"},
        {"/games/Tamblor/import/getOnlineCount&room_id=4&phone_id=123456&hash=" + hash, "bad_param"},
        {"/games/Tamblor/import/getMyInfo&user_id=" + id + "&phone_id=123456&hash=" + hash +
             "&pad=" + std::string(3000, 'x'),
         "too_large"},
        {"/games/Tamblor/import/openGame&phone_id=" + std::string(20000, '1') + "&hash=" + hash, "too_large"},
        {"/games/Tamblor/other/getMyInfo&user_id=" + id, "malformed"},
        {"/favicon.ico", "malformed"},
    };
    for (const auto& c : cases) {
        // Cut to 120 characters, as one target carries 20000 digits and would flood the failure
        // message.
        SCOPED_TRACE(c.target.substr(0, 120));
        const auto reply = service.get(c.target);
        // The HTTP status stays 200 even for a refusal; only the JSON status tells the two apart.
        ASSERT_EQ(reply.status, 200);
        const json answer = reply.json();
        EXPECT_TRUE(answer["status"].is_number_integer());
        EXPECT_EQ(status(answer), 0);
        EXPECT_EQ(code(answer), c.code);
    }
    // the service is still there and the player untouched
    EXPECT_EQ(score(phone), 1000);
}

TEST_P(GameService, aHashMustBelongToTheIdentityTheRequestNames) {
    ServiceProcess service;
    GameDevice alice(service, "123456");
    GameDevice bob(service, "654321");
    ASSERT_EQ(status(alice.registerAs("Alice")), 1);
    ASSERT_EQ(status(bob.registerAs("Bob")), 1);

    // A copy takes over the identity and hash but talks to the same service, so changing it leaves
    // alice usable for the score check at the end.
    GameDevice forger = alice;
    forger.useHash(std::string(32, 'a'));
    // The lambdas hold forger by reference and run in the loop below. Opponent "o1" comes from no
    // search, yet startGame and gameData must still answer bad_hash: the hash is judged before the
    // opponent or the match.
    const std::vector<std::pair<const char*, std::function<json()>>> everyEndpoint = {
        {"openGame", [&] { return forger.openGame(); }},
        {"saveName", [&] { return forger.saveName("Mallory"); }},
        {"getBoard", [&] { return forger.getBoard(1); }},
        {"getMyInfo", [&] { return forger.getMyInfo(); }},
        {"getSeasonInfo", [&] { return forger.getSeasonInfo(); }},
        {"penalty", [&] { return forger.penalty(); }},
        {"getOnlineCount", [&] { return forger.getOnlineCount(1); }},
        {"getUsers2", [&] { return forger.getUsers2(); }},
        {"startGame", [&] { return forger.startGame("o1"); }},
        {"gameData", [&] { return forger.gameData("o1", "3,0"); }},
    };
    for (const auto& [endpoint, call] : everyEndpoint)
        EXPECT_EQ(code(call()), "bad_hash") << endpoint;

    GameDevice otherOffset = alice;
    // The right identity hashed with an offset one higher gives a hash the service does not know,
    // so both sides must agree on the offset.
    otherOffset.useHash(requestHash(alice.userId() + "_" + alice.phoneId(), kRequestHashDefaultOffset + 1));
    EXPECT_EQ(code(otherOffset.getMyInfo()), "bad_hash");

    GameDevice deviceHash = alice; // the hash of the bare device number no longer speaks for a player
    deviceHash.useHash(requestHash(alice.phoneId(), kRequestHashDefaultOffset));
    EXPECT_EQ(code(deviceHash.getMyInfo()), "bad_hash");

    GameDevice actsForBob = alice; // Alice's hash naming Bob's id
    actsForBob.claimUserId(bob.userId());
    // The code differs from bad_hash because the hash itself is valid; it belongs to Alice while
    // the request names Bob. The check comes before the match lookup too, since gameData is
    // refused this way without any match open.
    EXPECT_EQ(code(actsForBob.getMyInfo()), "identity_mismatch");
    EXPECT_EQ(code(actsForBob.gameData("x", "3,0")), "identity_mismatch");
    EXPECT_EQ(code(actsForBob.getBoard(1)), "identity_mismatch");

    // Alice's id and hash are both genuine here and only the phone number is wrong. With a user id
    // set, openGame sends the id joined to 111111, so the handshake is refused as well.
    GameDevice wrongPhone(service, "111111");
    wrongPhone.claimUserId(alice.userId());
    wrongPhone.useHash(alice.hash());
    EXPECT_EQ(code(wrongPhone.getMyInfo()), "identity_mismatch");
    EXPECT_EQ(code(wrongPhone.openGame()), "identity_mismatch");

    GameDevice unknownDevice(service, "222222");
    unknownDevice.useHash(std::string(32, '0'));
    EXPECT_EQ(code(unknownDevice.openGame()), "bad_hash");
    EXPECT_EQ(status(GameDevice(service, "222222").openGame()), 1); // its own hash: a new device is welcome

    EXPECT_EQ(score(alice), 1000);
    EXPECT_EQ(score(bob), 1000);
}

TEST_P(GameService, registrationRetriesNamesAndTheirRules) {
    // Many names are tried from one address in this test, more than a tight registration limit
    // would let through.
    ServiceProcess service(kGenerousLimits);
    GameDevice first(service, "123456");
    ASSERT_EQ(status(first.openGame()), 1);
    // saveName is called directly so that the device keeps its bare hash and no user id.
    // registerAs would move it to the new identity, and the second call would no longer be the
    // retry of an unconfirmed registration.
    const json registered = first.saveName("Wobbler");
    ASSERT_EQ(status(registered), 1);
    // the answer was lost and the game asks again: the same user, not a second one
    const json retried = first.saveName("Wobbler");
    ASSERT_EQ(status(retried), 1);
    EXPECT_EQ(retried["user_id"], registered["user_id"]);
    // another phone that drew the same device number registers a player of its own
    const json sameNumber = first.saveName("Another");
    ASSERT_EQ(status(sameNumber), 1);
    EXPECT_NE(sameNumber["user_id"], registered["user_id"]);

    // The board is asked for by user id, which first does not hold, so a fully registered player
    // reads it.
    GameDevice confirmed(service, "500000");
    ASSERT_EQ(status(confirmed.registerAs("Confirmed")), 1);
    std::string practiceName;
    const json confirmedBoard = confirmed.getBoard(1);
    ASSERT_EQ(status(confirmedBoard), 1) << confirmedBoard;
    // Ends with the last name on the page that is neither of the two excluded, which is enough to
    // show that a name on the board cannot be taken.
    for (const auto& row : confirmedBoard["users"])
        if (row["username"] != "Confirmed" && row["username"] != "Wobbler")
            practiceName = row["username"].get<std::string>();
    GameDevice second(service, "654321");
    ASSERT_EQ(status(second.openGame()), 1);
    // Names are compared without regard to case, so "wOBBLER" collides with "Wobbler".
    EXPECT_EQ(code(second.saveName("wOBBLER")), "name_taken");
    EXPECT_EQ(code(second.saveName(practiceName)), "name_taken");

    // The length limit is 16: the second name has exactly 16 characters and passes, the third has
    // 17 and is refused. The last one ends in a byte that is not valid UTF-8.
    const struct {
        std::string name;
        std::string code;
    } names[] = {
        {"", "bad_name"},         {"sixteen-chars-ok", "ok"}, {"seventeen-chars-x", "bad_name"},
        {" leading", "bad_name"}, {"trailing ", "bad_name"},  {"tab\tname", "bad_name"},
        {"bad\xff", "bad_name"},
    };
    for (const auto& n : names) {
        SCOPED_TRACE(n.name);
        // The index of the name gives each case its own number, 300000 to 300006, so no case can
        // be taken for a retry of the one before.
        GameDevice device(service, std::to_string(300000 + (&n - names)));
        device.openGame();
        const json answer = device.saveName(n.name);
        EXPECT_EQ(status(answer) == 1 ? "ok" : code(answer), n.code);
    }

    // 16 characters of any script, and characters that mean something in a query, arrive as typed
    GameDevice unicode(service, "400000");
    // This name has 16 characters but takes 22 bytes in UTF-8, so the limit must count characters
    // and not bytes.
    ASSERT_EQ(status(unicode.registerAs("Çağrı&Şükrü=1?%#")), 1);
    const json board = unicode.getBoard(1);
    bool found = false;
    // The player's page is not known here, so the whole board is walked until its own row, marked
    // by is_me, has been compared.
    for (int page = 1; page <= board["page_count"].get<int>(); ++page) {
        const json rows = unicode.getBoard(page)["users"];
        for (const auto& row : rows)
            if (row["is_me"] == 1) found = row["username"] == "Çağrı&Şükrü=1?%#";
    }
    EXPECT_TRUE(found);

    // once the player has used its new identity, its name is no longer a retry but taken
    GameDevice sameDevice(service, "500000");
    // This device holds the same number and bare hash that "Confirmed" registered with. What ended
    // the retry is the second handshake in registerAs, not the passing of time.
    EXPECT_EQ(code(sameDevice.saveName("Confirmed")), "name_taken");
    // One second past 600. Until now first could repeat its registration, because it never used
    // the new identity.
    service.advance(601); // nor is a registration answered again ten minutes on
    EXPECT_EQ(code(first.saveName("Wobbler")), "name_taken");
}

TEST_P(GameService, boardPagesAgreeWithThePlayersPosition) {
    ServiceProcess service;
    GameDevice phone(service, "123456");
    ASSERT_EQ(status(phone.registerAs("Wobbler")), 1);
    const json info = phone.getMyInfo();
    const int position = info["position"];
    const json first = phone.getBoard(1);
    ASSERT_EQ(status(first), 1);
    const int pages = first["page_count"];
    EXPECT_EQ(pages, 7); // 60 practice profiles and the player, ten a page
    EXPECT_EQ(first["users"].size(), 10u);
    // Rounds up to the page that holds the position: 10 gives page 1, 11 gives page 2.
    const json mine = phone.getBoard((position + 9) / 10);
    int shownAt = 0;
    for (std::size_t row = 0; row < mine["users"].size(); ++row) {
        const json& entry = mine["users"][row];
        EXPECT_TRUE(entry["is_me"].is_number_integer());
        // Turns the row index back into a position counted from 1. For position 23 the page is 3
        // and the row index 2, so 2 + 1 + 20 gives 23.
        if (entry["is_me"] == 1) shownAt = static_cast<int>(row) + 1 + 10 * ((position + 9) / 10 - 1);
    }
    EXPECT_EQ(shownAt, position);
    // 61 entries fill six pages and leave one row for the seventh.
    EXPECT_EQ(phone.getBoard(pages)["users"].size(), 1u);
    // Starts at the largest value so that the first row passes, and is carried from page to page
    // so that the order is checked across page breaks too. Equal scores are allowed.
    int previous = INT32_MAX;
    for (int page = 1; page <= pages; ++page) {
        const json rows = phone.getBoard(page)["users"];
        for (const auto& entry : rows) {
            EXPECT_LE(entry["score"].get<int>(), previous);
            previous = entry["score"];
        }
    }
    // Pages run from 1 to page_count; a page outside that range is a refusal, not an empty list.
    EXPECT_EQ(code(phone.getBoard(0)), "page");
    EXPECT_EQ(code(phone.getBoard(pages + 1)), "page");
}

TEST_P(GameService, candidatesAreNeverThePlayerAndTheirIdsServeOnlyTheirSearch) {
    ServiceProcess service;
    GameDevice alice(service, "123456");
    GameDevice bob(service, "654321");
    ASSERT_EQ(status(alice.registerAs("Alice")), 1);
    ASSERT_EQ(status(bob.registerAs("Bob")), 1);
    const json first = alice.getUsers2();
    ASSERT_EQ(first["users"].size(), 24u);
    bool bobSeen = false;
    for (const auto& candidate : first["users"]) {
        // Each candidate is an array of three, with the id used for startGame first and the name
        // second.
        ASSERT_EQ(candidate.size(), 3u);
        EXPECT_NE(candidate[1], "Alice");
        EXPECT_NE(candidate[0], alice.userId());
        EXPECT_NE(candidate[0], bob.userId()); // another player's real id never leaves the service
        bobSeen = bobSeen || candidate[1] == "Bob";
    }
    EXPECT_TRUE(bobSeen); // same points: the nearest candidate
    // The id is a token for one search: a new search by the same player makes it useless, even
    // though the player behind it may be listed again.
    const std::string oldToken = first["users"][0][0];
    const json second = alice.getUsers2();
    EXPECT_EQ(code(alice.startGame(oldToken)), "unknown_opponent");            // from the search before
    EXPECT_EQ(code(bob.startGame(second["users"][0][0])), "unknown_opponent"); // from Alice's search
    EXPECT_EQ(code(alice.startGame(bob.userId())), "unknown_opponent");
    // The refusals before this did not use up the second search, so its first token still starts a
    // match.
    EXPECT_EQ(status(alice.startGame(second["users"][0][0])), 1);
}

TEST_P(GameService, resultsAreTheServicesOwnAndCountOnce) {
    ServiceProcess service(kGenerousLimits);
    GameDevice phone(service, "123456");
    ASSERT_EQ(status(phone.registerAs("Wobbler")), 1);
    // The player is valid and the result well formed, so the refusal can only come from there
    // being no open match.
    EXPECT_EQ(code(phone.gameData("o123", "3,0")), "no_match"); // no startGame

    // The first number is the phone's own baskets, and a win or a loss moves the score by 25.
    // "0,5" is accepted as a loss while "0,4" is refused, so the accepted results are more than a
    // comparison of the two numbers.
    const struct {
        std::string baskets;
        int change;
        std::string code;
    } results[] = {
        {"3,0", +25, "ok"},         {"3,2", +25, "ok"},        {"1,3", -25, "ok"},
        {"0,5", -25, "ok"},         {"3,3", 0, "bad_result"},  {"4,0", 0, "bad_result"},
        {"2,1", 0, "bad_result"},   {"0,4", 0, "bad_result"},  {"3", 0, "bad_result"},
        {"3,0,0", 0, "bad_result"}, {"-1,3", 0, "bad_result"}, {"a,b", 0, "bad_result"},
    };
    for (const auto& r : results) {
        SCOPED_TRACE(r.baskets);
        // Read before startMatch, so a match left open by the previous case would show up as an
        // extra loss of 25 and break the sum below.
        const int before = score(phone);
        const std::string match = phone.startMatch();
        service.advance(kMinMatchSeconds);
        // A match is reported under the token startMatch chose, which stands for the opponent.
        const json answer = phone.gameData(match, r.baskets);
        EXPECT_EQ(status(answer) == 1 ? "ok" : code(answer), r.code);
        EXPECT_EQ(score(phone), before + r.change);
        // An accepted result closes the match, so sending it again finds none and cannot count
        // twice. A refused one leaves it open, and the "0,5" sent then costs 25 points, which the
        // next case's fresh reading takes in.
        if (r.code == "ok")
            EXPECT_EQ(code(phone.gameData(match, r.baskets)), "no_match"); // a repeat
        else
            phone.gameData(match, "0,5"); // closes the match before the next case
    }

    const int before = score(phone);
    const std::string quick = phone.startMatch();
    service.advance(kMinMatchSeconds - 1);
    // Being early does not close the match: one second later the same match can still be reported.
    EXPECT_EQ(code(phone.gameData(quick, "3,0")), "too_early");
    service.advance(1);
    // The time is now sufficient, so only the opponent is wrong. This refusal leaves the match
    // open as well, as the next line shows.
    EXPECT_EQ(code(phone.gameData("o" + std::string(16, 'x'), "3,0")), "wrong_opponent");
    EXPECT_EQ(status(phone.gameData(quick, "3,0")), 1);
    EXPECT_EQ(score(phone), before + 25);
    // Two wins from the table, "3,0" and "3,2", plus this match; the refused results added none.
    EXPECT_EQ(phone.getMyInfo()["win"], 3);
}

TEST_P(GameService, aLeaverLosesPointsOnceAndThePenaltyOnlyAcknowledges) {
    ServiceProcess service(""); // leaver_timeout_seconds = 1800
    GameDevice phone(service, "123456");
    ASSERT_EQ(status(phone.registerAs("Wobbler")), 1);
    const std::string match = phone.startMatch();
    // The same token is used again, so this counts as a repeat and not as leaving the open match.
    // Otherwise user_status would not still be 0 after 1799 seconds.
    EXPECT_EQ(status(phone.startGame(match)), 1); // the same start asked again opens nothing new
    service.advance(1799);
    EXPECT_EQ(phone.getMyInfo()["user_status"], 0);
    // The limit is inclusive: at exactly 1800 seconds the match counts as left and the score drops
    // from 1000 to 975.
    service.advance(1);
    const json left = phone.getMyInfo();
    EXPECT_EQ(left["user_status"], 1);
    EXPECT_EQ(left["score"], 975);
    EXPECT_EQ(left["loss"], 1);
    EXPECT_EQ(code(phone.gameData(match, "3,0")), "no_match"); // too late to report

    // The points went when the match was left. penalty only clears user_status, so sending it
    // twice must not take the score below 975.
    EXPECT_EQ(status(phone.penalty()), 1);
    EXPECT_EQ(status(phone.penalty()), 1);
    const json acknowledged = phone.getMyInfo();
    EXPECT_EQ(acknowledged["user_status"], 0);
    EXPECT_EQ(acknowledged["score"], 975);

    // a new match while one is still open: the open one was left
    phone.startMatch();
    // startMatch searches again and so starts with a new token, which makes this a different match
    // and not a repeat. Leaving the first costs 25 points, from 975 to 950, and the second stays
    // open for the win that brings them back.
    const std::string next = phone.startMatch();
    const json again = phone.getMyInfo();
    EXPECT_EQ(again["user_status"], 1);
    EXPECT_EQ(again["score"], 950);
    service.advance(kMinMatchSeconds);
    EXPECT_EQ(status(phone.gameData(next, "3,1")), 1);
    EXPECT_EQ(score(phone), 975);
}

TEST_P(GameService, aSeasonEndsStartsEveryoneAfreshAndKeepsItsTable) {
    ServiceProcess service;
    GameDevice phone(service, "123456");
    ASSERT_EQ(status(phone.registerAs("Wobbler")), 1);
    const std::string match = phone.startMatch();
    service.advance(kMinMatchSeconds);
    ASSERT_EQ(status(phone.gameData(match, "3,0")), 1);

    // 29 days and one hour after the start is still within the 30 days of season 1, so the 1025
    // points must still stand.
    service.setTime(kStartTime + 29 * 86400 + 3600); // the last day of season 1
    json season = phone.getSeasonInfo();
    EXPECT_EQ(season["season"], "1");
    EXPECT_EQ(season["days_left"], 0);
    EXPECT_EQ(score(phone), 1025);

    // The change falls exactly at 30 days: season 2 begins with 29 days left, the score back at
    // 1000 and no wins.
    service.setTime(kStartTime + 30 * 86400);
    season = phone.getSeasonInfo();
    EXPECT_EQ(season["season"], "2");
    EXPECT_EQ(season["days_left"], 29);
    const json info = phone.getMyInfo();
    EXPECT_EQ(info["score"], 1000);
    EXPECT_EQ(info["win"], 0);

    // Read from the database itself, because getMyInfo now answers for the new season. The value
    // comes back as text.
    EXPECT_EQ(service.queryDatabase("SELECT score FROM season_results WHERE season = 1 AND name = 'Wobbler'"),
              "1025"); // the ended season's table stays

    // 95 days hold three full seasons of 30 days, so day 95 lies in the fourth. The jump skips two
    // season changes, and the first request afterwards must still land on the right season.
    service.setTime(kStartTime + 95 * 86400); // two seasons without a request: one roll to season 4
    EXPECT_EQ(phone.getSeasonInfo()["season"], "4");
    EXPECT_EQ(status(phone.getBoard(1)), 1);
}

TEST_P(GameService, onlineCountsStayWithinWhatASearchReturns) {
    ServiceProcess service;
    GameDevice newcomer(service, "123456");
    // The handshake makes the device's hash known to the service; without it the counts below
    // would be refused.
    ASSERT_EQ(status(newcomer.openGame()), 1);
    for (int room = 1; room <= 3; ++room) {
        SCOPED_TRACE(room);
        const json answer = newcomer.getOnlineCount(room); // before registration, on the device's own hash
        ASSERT_EQ(status(answer), 1) << answer;
        EXPECT_GE(answer["online_count"].get<int>(), 1);
        // The upper bound of 24 is the number of candidates a search returns.
        EXPECT_LE(answer["online_count"].get<int>(), 24);
    }
    GameDevice stranger(service, "999998");
    // The hash is correctly formed for its own number; it is refused only because this device
    // never called openGame.
    EXPECT_EQ(code(stranger.getOnlineCount(1)), "bad_hash"); // never said hello
    ASSERT_EQ(status(newcomer.registerAs("Wobbler")), 1);
    // After registration the device sends its new hash but still only the phone number, and that
    // pairing must be accepted too.
    EXPECT_EQ(status(newcomer.getOnlineCount(2)), 1);
}

TEST_P(GameService, aBusyDeviceOrAddressMeetsItsRateLimit) {
    // A burst of five and one more each minute. Time is never advanced in this test, so nothing is
    // refilled while it runs.
    ServiceProcess service("[rate]\ndevice_per_minute = 1\ndevice_burst = 5\nregistrations_per_hour = 2\n");
    GameDevice phone(service, "123456");
    ASSERT_EQ(status(phone.registerAs("Wobbler")), 1); // its second handshake takes one of the five
    // These four and the second handshake use up the five, so the next request is refused. The
    // first handshake and saveName went out under the bare device hash and do not count against
    // this allowance.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(status(phone.getMyInfo()), 1);
    EXPECT_EQ(code(phone.getMyInfo()), "rate");
    GameDevice other(service, "654321");
    EXPECT_EQ(status(other.registerAs("Other")), 1); // others are not held up
    GameDevice third(service, "111111");
    EXPECT_EQ(status(third.openGame()), 1);
    // openGame still succeeds for this device, so it is the limit on registrations that refuses
    // it, not its own request allowance.
    EXPECT_EQ(code(third.saveName("Third")), "rate"); // the third registration from this address this hour
}

TEST_P(GameService, aRestartKeepsEverything) {
    ServiceProcess service;
    GameDevice phone(service, "123456");
    ASSERT_EQ(status(phone.registerAs("Wobbler")), 1);
    const std::string match = phone.startMatch();
    service.advance(kMinMatchSeconds);
    ASSERT_EQ(status(phone.gameData(match, "3,2")), 1);
    // Left open on purpose, so that the restart has an unfinished match to carry over. The
    // snapshots are taken after it starts, so they describe the state at the moment of stopping.
    const std::string open = phone.startMatch();
    const json before = phone.getMyInfo();
    const json boardBefore = phone.getBoard(1);

    EXPECT_EQ(service.stop(), 0);
    service.start();
    // The same device goes on with its old id and hash and no new handshake, so the service must
    // also have kept the identity.
    EXPECT_EQ(phone.getMyInfo(), before);
    EXPECT_EQ(phone.getBoard(1), boardBefore);
    service.advance(kMinMatchSeconds);
    EXPECT_EQ(status(phone.gameData(open, "3,0")), 1); // the open match survived too
    // One win before the restart and one after it: 1000 + 25 + 25.
    EXPECT_EQ(score(phone), 1050);
}

} // namespace
} // namespace wb::service::test
