// The World Cup panel against the real wobbleball-service on a free loopback port with a fresh database and
// a clock of the test's own: the countries and their buttons, choosing and joining, the league's table and
// top ten, today's match and tomorrow's texts, joining twice, leaving and joining again, the refresh
// button's rest, the joined state after a restart, and a score sent. What the panel shows is held against
// what the service answers the same question.
#include "content/CupCountries.h"
#include "online/LoopbackService.h"
#include "persistence/Keys.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/web/WebClient.h"
#include "tournaments/WorldCupScene.h"
#include "tournaments/globalWorldCup.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

using namespace wb;
using namespace wb::testing;
using nlohmann::json;

namespace {

constexpr std::int64_t kDay = 24 * 3600;

/// What the service answers a World Cup question, asked straight.
json ask(const LoopbackService& service, const std::string& query) {
    httplib::Client client("127.0.0.1", service.port());
    auto res = client.Get("/export.php?" + query);
    return res ? json::parse(res->body, nullptr, false) : json();
}

/// Lines of a text split at "\n" (a trailing "\n" makes no line of its own).
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from < text.size()) {
        const auto end = text.find('\n', from);
        out.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
        if (end == std::string::npos) break;
        from = end + 1;
    }
    return out;
}

int sessions(const LoopbackService& service) {
    return std::stoi(service.queryDatabase("SELECT COUNT(*) FROM wc_sessions"));
}

/// The buttons as joining or leaving sets them (REFRESH keeps its own state and is looked at apart).
void expectInTheCup(WorldCupScene& w, bool in) {
    const float dimmed = globalWorldCup::kDimmed;
    EXPECT_EQ(w.enabled("joinToCupButton"), !in);
    EXPECT_FLOAT_EQ(w.alpha("joinToCupButton"), in ? dimmed : 1);
    EXPECT_EQ(w.enabled("yourCountryButton"), !in);
    EXPECT_EQ(w.enabled("leaveToCupButton"), in);
    EXPECT_FLOAT_EQ(w.alpha("leaveToCupButton"), in ? 1 : dimmed);
    EXPECT_EQ(w.enabled("endlessToggle"), !in) << "endless mode is off while the player is in the cup";
    EXPECT_FLOAT_EQ(w.alpha("currentMatchMenuWidget"), in ? 1 : 0);
}

/// Opens the panel from the menu, picks the country in the chooser and joins.
void chooseAndJoin(WorldCupScene& w, const std::string& code) {
    ASSERT_TRUE(w.click("worldCupButton"));
    w.runFor(0.3);
    if (!w.active("chooseCountryPanel")) {
        ASSERT_TRUE(w.click("yourCountryButton"));
    }
    w.runFor(0.3);
    ASSERT_TRUE(w.click(code));
    w.runFor(0.3);
    ASSERT_TRUE(w.click("joinToCupButton"));
    ASSERT_TRUE(w.settle());
}

} // namespace

TEST(WorldCup, ThePlayerChoosesACountryJoinsAndSeesTheLeagueAndTodaysMatch) {
    LoopbackService service;
    service.advance(2 * kDay + 3600); // day 3, 01:00: two days decided, today's matches still to come
    MemorySettingsStore store;
    WorldCupScene w(store, loopbackOrigin(service.port()));
    ASSERT_TRUE(w.settle());
    globalWorldCup& cup = w.cup();

    // The countries came at the start: 48 buttons, each named by its code, showing the code and its flag.
    ASSERT_EQ(cup.countriesIOC.size(), 48u);
    for (std::size_t k = 0; k < 48; ++k) {
        const content::CupCountry& country = content::cupCountries()[k];
        SCOPED_TRACE(country.code);
        EXPECT_EQ(cup.countries[k], country.name);
        EXPECT_EQ(cup.countriesIOC[k], country.code);
        const auto& row = cup.countryButtons[k / 8]->transform().children();
        GameObject& button = row[k % 8]->gameObject();
        EXPECT_EQ(button.name, country.code);
        EXPECT_EQ(button.child("CountryName")->getComponent<ui::Label>()->text(), country.code)
            << "the button shows the code, not the name";
        EXPECT_EQ(button.child("Sprite")->getComponent<ui::Sprite>()->spriteName, country.code);
    }
    // Not in the cup yet: only the country and JOIN can be used; endless mode can be switched.
    w.runFor(0.3);
    expectInTheCup(w, false);
    EXPECT_FALSE(w.enabled("refreshButton"));

    // The menu's WORLD CUP opens the panel, and the first time the chooser over it.
    EXPECT_FALSE(w.active("worldCupMainPanel"));
    ASSERT_TRUE(w.click("worldCupButton"));
    w.runFor(0.3);
    EXPECT_FLOAT_EQ(w.alpha("worldCupMainPanel"), 1);
    EXPECT_FLOAT_EQ(w.alpha("chooseCountryPanel"), 1);
    EXPECT_EQ(keys::get(store, keys::firstTimeChoose), 1);
    {
        log::LogCapture capture;
        ASSERT_TRUE(w.click("BRA"));
        EXPECT_TRUE(capture.contains("BRA"));
    }
    EXPECT_EQ(keys::get(store, keys::currentCountryIoc), "BRA");
    w.runFor(0.3);
    EXPECT_FALSE(w.active("chooseCountryPanel"));

    log::LogCapture capture;
    ASSERT_TRUE(w.click("joinToCupButton"));
    EXPECT_TRUE(capture.contains("u r in bro"));
    ASSERT_TRUE(w.settle());
    w.runFor(0.6);
    EXPECT_EQ(keys::get(store, keys::isInTheCup), 1);

    // The league as the service has it: ten lines of the top ten, eleven rows of table and points.
    const json league = ask(service, "league");
    ASSERT_EQ(league.size(), 48u);
    ASSERT_NE(league[0][1], league[47][1]) << "two days played: the table is no longer all even";
    std::string top;
    for (int i = 0; i < 10; ++i)
        top += std::to_string(i + 1) + ". " + league[i][0].get<std::string>() + "\n";
    EXPECT_EQ(w.label("top10List"), top);
    const auto table = lines(w.label("Table"));
    const auto points = lines(w.label("Points"));
    ASSERT_EQ(table.size(), 11u);
    ASSERT_EQ(points.size(), 11u);
    EXPECT_NE(w.label("Table").back(), '\n') << "no line break after the last row";
    EXPECT_NE(w.label("Points").back(), '\n');
    for (std::size_t i = 0; i < 11; ++i) {
        EXPECT_EQ(table[i], std::to_string(i + 1) + ". " + league[i][0].get<std::string>());
        EXPECT_EQ(points[i], league[i][1].dump());
    }
    EXPECT_EQ(cup.scoreBoardCountryNames.size(), 48u);

    // Today's match: both flags, both codes, the time, and the status line.
    const json today = ask(service, "now_playing&team=BRA");
    ASSERT_EQ(today[3], 0);
    const std::string opponent = today[0], time = today[2];
    EXPECT_EQ(w.label("yourStatusBar"), "BRA Vs. " + opponent + "\n" + time);
    EXPECT_EQ(w.label("currentCountryName"), "BRA");
    EXPECT_EQ(w.label("opponentCountryName"), opponent);
    EXPECT_EQ(w.label("currentMatchTimeonMenu"), time);
    EXPECT_EQ(cup.currentCountryFlag->spriteName, "BRA");
    EXPECT_EQ(cup.opponentCountryFlag->spriteName, opponent);
    EXPECT_EQ(cup.getOpponentTeam(), opponent);
    EXPECT_EQ(cup.getCurrentTeam(), "BRA");
    EXPECT_EQ(cup.getCurrentMatchTime(), time);
    EXPECT_EQ(keys::get(store, keys::isTodayMatchAvailable), 1);

    // The fixtures and the session id are kept; nothing shows them.
    const json fixtures = ask(service, "my_matches&team=BRA");
    ASSERT_EQ(cup.todayFixtureMyOpponents.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(cup.todayFixtureMyOpponents[i], fixtures[i][0]);
        EXPECT_EQ(cup.todayFixtureMyTeam[i], "BRA");
        EXPECT_EQ(cup.todayFixtureMyMatchTimes[i], fixtures[i][2]);
    }
    const std::string session = keys::get(store, keys::sessionId);
    EXPECT_TRUE(capture.contains("sessionID " + session.substr(0, 4) + "…"));
    for (const std::string& line : capture.lines())
        EXPECT_EQ(line.find(session), std::string::npos) << "the whole id is never logged: " << line;
    EXPECT_EQ(service.queryDatabase("SELECT COUNT(*) FROM wc_sessions WHERE session_id = '" + session + "'"),
              "1");

    // In the cup: JOIN and the country rest, LEAVE and REFRESH light up, endless mode goes off.
    expectInTheCup(w, true);
    EXPECT_TRUE(w.enabled("refreshButton"));
    EXPECT_FLOAT_EQ(w.alpha("refreshButton"), 1);

    // The close button fades the panel out and takes it away.
    ASSERT_TRUE(w.click("worldCupCloseButton"));
    w.runFor(0.3);
    EXPECT_FALSE(w.active("worldCupMainPanel"));
    ASSERT_TRUE(w.click("worldCupButton"));
    w.runFor(0.3);
    EXPECT_FALSE(w.active("chooseCountryPanel")) << "the chooser opens by itself only the first time";
}

TEST(WorldCup, TheMatchOfTheDayIsTodaysUntilItIsPlayedThenTomorrowsTexts) {
    struct Case {
        const char* when;
        std::int64_t clock; // seconds from the first day's midnight (UTC)
        int flag;
    };
    const Case cases[] = {
        {"before the day's first kick-off", kDay + 3600, 0},
        {"after the day's last match", kDay + 23 * 3600, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        LoopbackService service;
        service.advance(c.clock);
        MemorySettingsStore store;
        WorldCupScene w(store, loopbackOrigin(service.port()));
        chooseAndJoin(w, "JPN");
        const json answer = ask(service, "now_playing&team=JPN");
        ASSERT_EQ(answer[3], c.flag);
        const std::string opponent = answer[0], time = answer[2];
        globalWorldCup& cup = w.cup();
        EXPECT_EQ(w.label("currentCountryName"), "JPN");
        EXPECT_EQ(w.label("opponentCountryName"), opponent);
        EXPECT_EQ(cup.opponentCountryFlag->spriteName, opponent);
        if (c.flag == 0) {
            EXPECT_EQ(w.label("yourStatusBar"), "JPN Vs. " + opponent + "\n" + time);
            EXPECT_EQ(w.label("currentMatchTimeonMenu"), time);
            EXPECT_EQ(cup.currentMatchInfo, (std::vector<std::string>{opponent, "JPN", time}));
            EXPECT_EQ(keys::get(store, keys::isTodayMatchAvailable), 1);
        } else {
            const std::string next = "You're next match is tomorrow Vs. " + opponent;
            const std::string later = "You have not more match today. Your next match is : " + time;
            EXPECT_EQ(w.label("yourStatusBar"), next);
            EXPECT_EQ(w.label("currentMatchTimeonMenu"), later);
            EXPECT_EQ(cup.currentMatchInfo, (std::vector<std::string>{next, "JPN", later}));
            EXPECT_EQ(keys::get(store, keys::isTodayMatchAvailable), 0);
        }
    }
}

TEST(WorldCup, JoiningTwiceDoesNothingAndLeavingThenJoiningAgainReloadsEverything) {
    LoopbackService service;
    service.advance(kDay + 3600);
    MemorySettingsStore store;
    WorldCupScene w(store, loopbackOrigin(service.port()));
    chooseAndJoin(w, "ARG");
    ASSERT_EQ(sessions(service), 1);
    const std::string firstSession = keys::get(store, keys::sessionId);

    // Joining again: no request, no change (the button rests, so the call is made directly).
    w.cup().joinToCup();
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(sessions(service), 1);
    EXPECT_EQ(keys::get(store, keys::sessionId), firstSession);

    // Leaving: the status line asks for a team, JOIN and the country come back, endless can be switched;
    // the refresh button keeps its state.
    ASSERT_TRUE(w.click("leaveToCupButton"));
    w.runFor(0.3);
    EXPECT_EQ(keys::get(store, keys::isInTheCup), 0);
    EXPECT_EQ(w.label("yourStatusBar"), "Choose Your Team !");
    expectInTheCup(w, false);
    EXPECT_TRUE(w.enabled("refreshButton"));

    // Another country and JOIN again: a new session, the new country's match.
    chooseAndJoin(w, "NOR");
    EXPECT_EQ(sessions(service), 2);
    EXPECT_NE(keys::get(store, keys::sessionId), firstSession);
    const json today = ask(service, "now_playing&team=NOR");
    EXPECT_EQ(w.label("currentCountryName"), "NOR");
    EXPECT_EQ(w.label("opponentCountryName"), today[0].get<std::string>());
    EXPECT_EQ(w.cup().todayFixtureMyTeam, std::vector<std::string>(7, "NOR"));
}

TEST(WorldCup, TheRefreshButtonRestsTenSecondsAndChangesNoData) {
    LoopbackService service;
    MemorySettingsStore store;
    WorldCupScene w(store, loopbackOrigin(service.port()));
    chooseAndJoin(w, "ESP");
    globalWorldCup& cup = w.cup();
    const auto table = cup.scoreBoardCountryNames;
    const std::string status = w.label("yourStatusBar");
    const int before = sessions(service);

    ASSERT_TRUE(w.click("refreshButton"));
    EXPECT_FALSE(cup.refreshClick);
    EXPECT_FALSE(w.enabled("refreshButton"));
    w.runFor(0.3);
    EXPECT_FLOAT_EQ(w.alpha("refreshButton"), globalWorldCup::kDimmed);
    EXPECT_EQ(w.scene().system<WebClient>()->inFlight(), 0u) << "it reloads nothing";
    w.runFor(5);
    cup.refreshAllLists(); // pressed again while it rests: nothing
    w.runFor(4.5);
    EXPECT_FALSE(cup.refreshClick) << "9.8 s after the press";
    w.runFor(0.3);
    EXPECT_TRUE(cup.refreshClick);
    EXPECT_TRUE(w.enabled("refreshButton"));
    w.runFor(0.3);
    EXPECT_FLOAT_EQ(w.alpha("refreshButton"), 1);
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(sessions(service), before);
    EXPECT_EQ(cup.scoreBoardCountryNames, table);
    EXPECT_EQ(w.label("yourStatusBar"), status);
}

TEST(WorldCup, TheBackKeyClosesTheChooserThenThePanelBeforeTheMenuAsksToQuit) {
    LoopbackService service;
    MemorySettingsStore store;
    WorldCupScene w(store, loopbackOrigin(service.port()));
    ASSERT_TRUE(w.click("worldCupButton"));
    w.runFor(0.3);
    ASSERT_TRUE(w.active("chooseCountryPanel"));
    w.backKey();
    w.runFor(0.3);
    EXPECT_FALSE(w.active("chooseCountryPanel"));
    EXPECT_TRUE(w.active("worldCupMainPanel"));
    w.backKey();
    w.runFor(0.3);
    EXPECT_FALSE(w.active("worldCupMainPanel"));
    EXPECT_FALSE(w.active("quitPanel")) << "neither press reached the menu";
    w.backKey();
    EXPECT_TRUE(w.active("quitPanel"));
}

TEST(WorldCup, TheTopTenAndTheTableTakeTurnsEveryFiveSeconds) {
    LoopbackService service;
    MemorySettingsStore store;
    WorldCupScene w(store, loopbackOrigin(service.port()));
    // The switch started with the scene, a little before the test got it.
    const double sinceStart = w.scene().time().time();
    const double every = globalWorldCup::kWidgetSwitchEvery;
    ASSERT_LT(sinceStart, every - 1);
    w.runFor(every - 0.5 - sinceStart);
    EXPECT_FLOAT_EQ(w.alpha("featuresWidget"), 1);
    EXPECT_FLOAT_EQ(w.alpha("fullFixtureWidget"), 0);
    w.runFor(1); // past the switch and its 0.3 s fade
    EXPECT_FLOAT_EQ(w.alpha("featuresWidget"), 0);
    EXPECT_FLOAT_EQ(w.alpha("fullFixtureWidget"), 1);
    w.runFor(every);
    EXPECT_FLOAT_EQ(w.alpha("featuresWidget"), 1);
    EXPECT_FLOAT_EQ(w.alpha("fullFixtureWidget"), 0);
}

TEST(WorldCup, AGameStartedAgainShowsTheJoinedStateAndSwitchesEndlessModeOff) {
    LoopbackService service;
    service.advance(kDay + 3600);
    MemorySettingsStore store;
    {
        WorldCupScene first(store, loopbackOrigin(service.port()));
        chooseAndJoin(first, "SEN");
    }
    keys::set(store, keys::endlessToggleStatus, 1); // switched on behind the panel's back
    log::LogCapture capture;
    WorldCupScene w(store, loopbackOrigin(service.port()));
    ASSERT_TRUE(w.settle());
    w.runFor(0.6);
    EXPECT_TRUE(capture.contains("welcome again bro"));
    expectInTheCup(w, true);
    EXPECT_TRUE(w.enabled("refreshButton"));
    EXPECT_EQ(keys::get(store, keys::endlessToggleStatus), 0);
    const json today = ask(service, "now_playing&team=SEN");
    EXPECT_EQ(w.label("yourStatusBar"),
              "SEN Vs. " + today[0].get<std::string>() + "\n" + today[2].get<std::string>());
    EXPECT_EQ(w.cup().countriesIOC.size(), 48u);
    EXPECT_EQ(lines(w.label("Table")).size(), 11u);
    EXPECT_EQ(sessions(service), 2) << "a session id of its own";
}

TEST(WorldCup, AScoreGoesToTheServiceWithTheSessionIdOnceAndIsLogged) {
    LoopbackService service;
    service.advance(kDay + 3600);
    MemorySettingsStore store;
    WorldCupScene w(store, loopbackOrigin(service.port()));
    chooseAndJoin(w, "ITA");
    log::LogCapture capture;
    w.cup().sendScore(1, 3);
    ASSERT_TRUE(w.settle());
    EXPECT_TRUE(capture.contains("1")) << "the service's [1], logged";
    EXPECT_EQ(service.queryDatabase("SELECT COUNT(*) FROM wc_results WHERE reported = 1"), "1");
    // "cpu-player": the computer's 1, Italy's 3, stored from Italy's side of its match of today.
    EXPECT_EQ(service.queryDatabase("SELECT CASE WHEN home = 'ITA' THEN home_goals || '-' || away_goals ELSE "
                                    "away_goals || '-' || home_goals END FROM wc_results WHERE reported = 1"),
              "3-1");
    // The session is used up: a second report is refused.
    capture.clear();
    w.cup().sendScore(0, 0);
    ASSERT_TRUE(w.settle());
    EXPECT_TRUE(capture.contains("0"));
}
