// The World Cup service end to end: its export pages, its one score report, and a league that moves on its
// own as the service's clock passes the day's kick-offs.
#include "service/ServiceProcess.h"

#include <gtest/gtest.h>
#include <set>

namespace wb::service::test {
namespace {

using nlohmann::json;

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kFirstKickOff = 10 * 3600;

int totalPoints(const json& league) {
    int total = 0;
    for (const auto& row : league)
        total += row[1].get<int>();
    return total;
}

std::string sessionId(const ServiceProcess& service) {
    return service.call("/export.php?start_match")[0];
}

// The time of the team's match today, from its match of the day.
std::int64_t kickOffToday(const ServiceProcess& service, const std::string& team) {
    const json match = service.call("/export.php?now_playing&team=" + team);
    const std::string time = match[2]; // "2026-12-25 HH:MM"
    return kStartTime + std::stoi(time.substr(11, 2)) * 3600 + std::stoi(time.substr(14, 2)) * 60;
}

class WorldCupService : public OnEachBackend {};
INSTANTIATE_WB_BACKENDS(WorldCupService);

TEST_P(WorldCupService, aCountryPlaysItsMatchOfTheDayAndTheLeagueCountsIt) {
    ServiceProcess service;
    const json countries = service.call("/export.php?countries");
    ASSERT_EQ(countries.size(), 48u);
    std::set<std::string> codes;
    for (const auto& country : countries) {
        ASSERT_EQ(country.size(), 2u);
        const std::string code = country[1];
        EXPECT_EQ(code.size(), 3u);
        codes.insert(code);
    }
    EXPECT_EQ(codes.size(), 48u);

    const json league = service.call("/export.php?league");
    ASSERT_EQ(league.size(), 48u);
    EXPECT_EQ(totalPoints(league), 0);

    const json today = service.call("/export.php?now_playing&team=TUR");
    ASSERT_EQ(today.size(), 4u);
    EXPECT_EQ(today[1], "TUR");
    EXPECT_EQ(today[3], 0);
    EXPECT_TRUE(codes.count(today[0]));

    const json fixtures = service.call("/export.php?my_matches&team=TUR");
    ASSERT_EQ(fixtures.size(), 7u);
    EXPECT_EQ(fixtures[0][0], today[0]);
    std::set<std::string> opponents;
    for (const auto& fixture : fixtures) {
        EXPECT_EQ(fixture[1], "TUR");
        opponents.insert(fixture[0]);
    }
    EXPECT_EQ(opponents.size(), 7u); // a round robin: a new opponent every day

    const std::string session = sessionId(service);
    EXPECT_GE(session.size(), 20u);
    const auto sent =
        service.post("/import.php?send_score", {{"team", "TUR"}, {"score", "1-3"}, {"sess_id", session}});
    ASSERT_EQ(sent.status, 200);
    EXPECT_EQ(sent.json(), json::array({1}));

    const json after = service.call("/export.php?league");
    EXPECT_EQ(totalPoints(after), 3);
    EXPECT_EQ(after[0], json::array({"Turkey", 3}));
    // played: the next match is tomorrow's
    const json next = service.call("/export.php?now_playing&team=TUR");
    EXPECT_EQ(next[3], 1);
    EXPECT_EQ(next[0], fixtures[1][0]);
}

TEST_P(WorldCupService, aScoreIsTakenOncePerSessionAndOnlyForAMatchStillToCome) {
    ServiceProcess service;
    const std::string session = sessionId(service);
    const auto send = [&](const std::map<std::string, std::string>& form) {
        const auto reply = service.post("/import.php?send_score", form);
        EXPECT_EQ(reply.status, 200);
        return reply.json()[0].get<int>();
    };
    EXPECT_EQ(send({{"team", "XXX"}, {"score", "0-3"}, {"sess_id", session}}), 0);
    EXPECT_EQ(send({{"team", "BRA"}, {"score", "0:3"}, {"sess_id", session}}), 0);
    EXPECT_EQ(send({{"team", "BRA"}, {"score", "0-300"}, {"sess_id", session}}), 0);
    EXPECT_EQ(send({{"team", "BRA"}, {"score", "0-3"}, {"sess_id", "made-up"}}), 0);
    EXPECT_EQ(send({{"team", "BRA"}, {"score", "0-3"}}), 0);
    EXPECT_EQ(send({{"team", "BRA"}, {"score", "0-3"}, {"sess_id", session}}), 1);
    EXPECT_EQ(send({{"team", "ARG"}, {"score", "0-3"}, {"sess_id", session}}), 0); // the session is spent
    EXPECT_EQ(send({{"team", "BRA"}, {"score", "0-3"}, {"sess_id", sessionId(service)}}),
              0); // BRA has played

    // past its kick-off a match is the service's to decide
    service.setTime(kickOffToday(service, "ARG"));
    EXPECT_EQ(send({{"team", "ARG"}, {"score", "0-3"}, {"sess_id", sessionId(service)}}), 0);

    // a session expires
    const std::string old = sessionId(service);
    service.setTime(kStartTime + kDay + 60);
    EXPECT_EQ(send({{"team", "ESP"}, {"score", "0-3"}, {"sess_id", old}}), 0);
    EXPECT_EQ(send({{"team", "ESP"}, {"score", "0-3"}, {"sess_id", sessionId(service)}}), 1);
}

TEST_P(WorldCupService, theLeagueMovesOnItsOwnThroughADay) {
    ServiceProcess service;
    service.setTime(kStartTime + kFirstKickOff);
    const json first = service.call("/export.php?league");
    EXPECT_GE(totalPoints(first), 2); // the first match of the day is decided at its kick-off
    EXPECT_LE(totalPoints(first), 3);

    service.setTime(kStartTime + kDay - 1);
    const json evening = service.call("/export.php?league");
    // 24 matches, each worth 3 points to its winner or 1 to each side of a draw
    EXPECT_GE(totalPoints(evening), 48);
    EXPECT_LE(totalPoints(evening), 72);
    for (std::size_t row = 1; row < evening.size(); ++row)
        EXPECT_LE(evening[row][1], evening[row - 1][1]);
    for (const auto& row : service.call("/export.php?countries")) {
        const json match = service.call("/export.php?now_playing&team=" + row[1].get<std::string>());
        EXPECT_EQ(match[3], 1) << row; // every country has played today
    }

    // the same seed decides the same way in another service
    ServiceProcess twin;
    twin.setTime(kStartTime + kDay - 1);
    EXPECT_EQ(twin.call("/export.php?league"), evening);

    EXPECT_EQ(service.stop(), 0);
    service.start();
    EXPECT_EQ(service.call("/export.php?league"), evening);
}

TEST_P(WorldCupService, anythingElseIsRefusedWithAnArray) {
    ServiceProcess service;
    for (const std::string target : {"/export.php", "/export.php?nothing", "/export.php?now_playing",
                                     "/export.php?now_playing&team=", "/export.php?my_matches&team=%00"}) {
        SCOPED_TRACE(target);
        const auto reply = service.get(target);
        ASSERT_EQ(reply.status, 200);
        EXPECT_EQ(reply.json(), json::array({0}));
    }
    const auto wrongPost = service.post("/import.php?league", {});
    ASSERT_EQ(wrongPost.status, 200);
    EXPECT_EQ(wrongPost.json(), json::array({0}));
}

} // namespace
} // namespace wb::service::test
