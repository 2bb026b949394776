// The World Cup panel when its service fails: answers that are not JSON, arrays shorter than a handler
// reads, a flag that is neither 0 nor 1, an object read by the order of its members, and a service that is
// down. A handler ends where it stands: what it cleared stays empty, what it wrote stays, and the game goes
// on. The misbehaving service is a small loopback server of the test's own; its well-formed answers are
// those of the real service's protocol.
#include "content/CupCountries.h"
#include "online/CannedService.h"
#include "online/LoopbackService.h"
#include "persistence/Keys.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "tournaments/WorldCupScene.h"
#include "tournaments/globalWorldCup.h"

#include <functional>
#include <gtest/gtest.h>
#include <httplib.h>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

using namespace wb;
using namespace wb::testing;
using nlohmann::json;

namespace {

/// The league of the well-behaved answer: the countries from the last, with points from 47 down to 0.
std::string leagueName(std::size_t row) {
    // Row 0 is the last country and row 47 the first, so row must stay below 48; a larger one
    // would wrap the unsigned index.
    return std::string(content::cupCountries()[47 - row].name);
}

/// A World Cup service of the test's own on a free loopback port: every operation answers as the real
/// service would for Argentina, until the test sets another answer.
class FakeWorldCup : public CannedService {
public:
    FakeWorldCup() {
        json countries = json::array(), league = json::array(), fixtures = json::array();
        for (std::size_t i = 0; i < 48; ++i) {
            const auto& c = content::cupCountries()[i];
            // A list of two strings becomes the array [name, code], the pair form the panel's
            // handler reads.
            countries.push_back({c.name, c.code});
            league.push_back({leagueName(i), 47 - static_cast<int>(i)});
        }
        for (int d = 0; d < 7; ++d)
            fixtures.push_back(
                {content::cupCountries()[d + 1].code, "ARG", "2026-12-2" + std::to_string(5 + d) + " 10:00"});
        answer("countries", countries.dump());
        answer("league", league.dump());
        answer("start_match", R"(["good-session"])");
        // Opponent first, own team second, then the time and the flag; 0 means the match is still
        // to be played today.
        answer("now_playing", R"(["BRA","ARG","2026-12-25 10:00",0])");
        answer("my_matches", fixtures.dump());
        // The operation is the query up to its first & or =, so "/export.php?now_playing&team=ARG"
        // takes the answer of "now_playing". A plain "league" has neither sign and is taken whole.
        server_.Get("/export.php", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string query = req.target.substr(req.target.find('?') + 1);
            res.set_content(take(query.substr(0, query.find_first_of("&="))), "application/json");
        });
        // Comes last, once the answers and the route are in place, so no request can arrive before
        // them.
        listen();
    }
};

// The text the panel must build from the good league: ten numbered lines, each closed by a line
// break, the tenth as well.
std::string goodTopTen() {
    std::string top;
    for (std::size_t i = 0; i < 10; ++i)
        top += std::to_string(i + 1) + ". " + leagueName(i) + "\n";
    return top;
}

/// A league of `rows` entries in the real answer's form.
std::string shortLeague(std::size_t rows) {
    // Made an array from the start, so that zero rows would dump as [] and not as null.
    json league = json::array();
    for (std::size_t i = 0; i < rows; ++i)
        league.push_back({leagueName(i), 1});
    return league.dump();
}

// The buttons stand in rows of eight: k = 13 is child 5 of row 1. The row and the child must
// exist, as neither index is checked.
GameObject& countryButton(globalWorldCup& cup, std::size_t k) {
    return cup.countryButtons[k / 8]->transform().children()[k % 8]->gameObject();
}

// Writes the country straight into the settings, as the chooser is not used here. A failed ASSERT
// returns only from this function, so a caller that must stop wraps the call in
// ASSERT_NO_FATAL_FAILURE.
void join(WorldCupScene& w) {
    keys::set(w.scene().settings(), keys::currentCountryIoc, std::string("ARG"));
    w.cup().joinToCup();
    ASSERT_TRUE(w.settle());
}

} // namespace

// Each case joins once with good answers, spoils one of them, then leaves and joins again. What
// the first join left on the panel is therefore the measure of what the broken answer changed.
TEST(WorldCupFaults, ABrokenAnswerEndsItsHandlerWhereItStands) {
    using Check = std::function<void(WorldCupScene&, globalWorldCup&)>;
    struct Case {
        const char* what;
        const char* operation;
        std::string body;
        Check check;
    };
    // The broken matches that name a team say CHI and 11:00, while the first join brought BRA and
    // 10:00. A handler that wrote anything before it had accepted the flag would show up here.
    const Check keepsTheGoodMatch = [](WorldCupScene& w, globalWorldCup& cup) {
        EXPECT_EQ(w.label("yourStatusBar"), "Choose Your Team !") << "as leaving wrote it";
        EXPECT_EQ(w.label("opponentCountryName"), "BRA");
        EXPECT_EQ(cup.opponentCountryFlag->spriteName, "BRA");
        EXPECT_EQ(cup.currentMatchInfo, (std::vector<std::string>{"BRA", "ARG", "2026-12-25 10:00"}));
        // Still 1 from the first join, since leaving does not reset it.
        EXPECT_EQ(keys::get(w.scene().settings(), keys::isTodayMatchAvailable), 1);
    };
    const Case cases[] = {
        {"a league that is not JSON clears nothing", "league", "<html>busy</html>",
         [](WorldCupScene& w, globalWorldCup& cup) {
             // These are the rows of the first join; leaving keeps them, and the answer is parsed
             // before the lists are cleared.
             EXPECT_EQ(cup.scoreBoardCountryNames.size(), 48u);
             EXPECT_EQ(w.label("top10List"), goodTopTen());
         }},
        {"a league of 5 rows is cleared, filled to 5 and shows nothing", "league", shortLeague(5),
         [](WorldCupScene& w, globalWorldCup& cup) {
             EXPECT_EQ(cup.scoreBoardCountryNames.size(), 5u);
             EXPECT_EQ(cup.scoreBoardCountryScores.size(), 5u);
             // The first join had filled this label, so empty means it was cleared and then not
             // written, five rows being too few for a top ten.
             EXPECT_EQ(w.label("top10List"), "");
             EXPECT_EQ(w.label("Table"), "");
             EXPECT_EQ(w.label("Points"), "");
         }},
        {"a league row that is no pair ends the list there", "league",
         R"([["Spain",3],["Chile",2],"Peru",["Iran",1]])",
         [](WorldCupScene&, globalWorldCup& cup) {
             // "Peru" is a text and not a pair, so reading stops there and Iran, though well
             // formed, is not reached.
             EXPECT_EQ(cup.scoreBoardCountryNames, (std::vector<std::string>{"Spain", "Chile"}));
         }},
        {"a league sent as an object is read in the order of its members", "league",
         [] {
             // Written by hand because nlohmann's plain json sorts object members by name. The
             // names run from m47 down to m0, so the order sent differs from the sorted one.
             std::string object = "{";
             for (std::size_t i = 0; i < 48; ++i)
                 object += (i ? "," : "") + json("m" + std::to_string(47 - i)).dump() + ":" +
                           json::array({leagueName(i), 0}).dump();
             return object + "}";
         }(),
         [](WorldCupScene& w, globalWorldCup& cup) {
             ASSERT_EQ(cup.scoreBoardCountryNames.size(), 48u);
             // This row was sent first under the name m47; sorted by name, m0 with the league's
             // last row would stand here instead.
             EXPECT_EQ(cup.scoreBoardCountryNames[0], leagueName(0));
             EXPECT_EQ(w.label("top10List"), goodTopTen());
         }},
        {"a refused match of the day ([0]) changes nothing", "now_playing", "[0]", keepsTheGoodMatch},
        {"a match of the day without its flag changes nothing", "now_playing",
         R"(["CHI","ARG","2026-12-25 11:00"])", keepsTheGoodMatch},
        {"a flag of 2 changes nothing", "now_playing", R"(["CHI","ARG","2026-12-25 11:00",2])",
         keepsTheGoodMatch},
        {"a flag that is a text changes nothing", "now_playing", R"(["CHI","ARG","2026-12-25 11:00","0"])",
         keepsTheGoodMatch},
        {"a match of the day that is not JSON changes nothing", "now_playing", "", keepsTheGoodMatch},
        {"three fixtures of seven fill three", "my_matches",
         R"([["AUS","ARG","t1"],["AUT","ARG","t2"],["BEL","ARG","t3"]])",
         [](WorldCupScene&, globalWorldCup& cup) {
             // The first join had filled seven, so three entries also show that the old fixtures
             // were cleared before the new ones went in.
             EXPECT_EQ(cup.todayFixtureMyOpponents, (std::vector<std::string>{"AUS", "AUT", "BEL"}));
             EXPECT_EQ(cup.todayFixtureMyMatchTimes, (std::vector<std::string>{"t1", "t2", "t3"}));
             EXPECT_EQ(cup.todayFixtureMyTeam.size(), 3u);
         }},
        {"a session id that is not JSON keeps the one stored", "start_match", "oops",
         [](WorldCupScene& w, globalWorldCup&) {
             // The id of the first join survives both the leaving and the failed answer.
             EXPECT_EQ(keys::get(w.scene().settings(), keys::sessionId), "good-session");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Service, store and scene are new for each case, so no case sees another's state. The
        // scene is declared last and so destroyed first, while the store and the service it uses
        // still exist.
        FakeWorldCup service;
        MemorySettingsStore store;
        WorldCupScene w(store, service.origin());
        ASSERT_NO_FATAL_FAILURE(join(w));
        // Without a good first join, the checks that nothing changed would prove nothing.
        ASSERT_EQ(w.label("top10List"), goodTopTen());
        // Left and joined again: everything is asked for again, and this one answer is broken.
        service.answer(c.operation, c.body);
        // Counted before leaving, so the comparison below shows that the second join asked for
        // this operation exactly once and did meet the broken answer.
        const int before = service.calls(c.operation);
        // Needed before the second join, because joinToCup does nothing while the player is in the
        // cup.
        w.cup().leaveToCup();
        w.cup().joinToCup();
        ASSERT_TRUE(w.settle());
        ASSERT_EQ(service.calls(c.operation), before + 1);
        c.check(w, w.cup());
    }
}

TEST(WorldCupFaults, AShortCountryListLeavesTheButtonsBlankAndABlankButtonChoosesNothing) {
    FakeWorldCup service;
    json countries = json::array();
    for (std::size_t i = 0; i < 30; ++i)
        countries.push_back({content::cupCountries()[i].name, content::cupCountries()[i].code});
    // Set before the scene is built, because the panel asks for the countries as it starts.
    service.answer("countries", countries.dump());
    MemorySettingsStore store;
    WorldCupScene w(store, service.origin());
    ASSERT_TRUE(w.settle());
    globalWorldCup& cup = w.cup();
    EXPECT_EQ(cup.countriesIOC.size(), 30u) << "filled as far as the answer went";
    GameObject& first = countryButton(cup, 0);
    // Button 0 stays blank although its country was among the 30 that came: a short list fills no
    // button, not even those it covers.
    EXPECT_EQ(first.child("CountryName")->getComponent<ui::Label>()->text(), "");
    EXPECT_EQ(first.child("Sprite")->getComponent<ui::Sprite>()->spriteName, "");
    cup.countryButtonClicked(first);
    EXPECT_EQ(keys::get(store, keys::currentCountryIoc), "");
}

TEST(WorldCupFaults, AServiceThatIsDownLeavesThePanelAsAuthoredAndTheGameGoesOn) {
    MemorySettingsStore store;
    // Nothing listens on this port, so every request fails.
    WorldCupScene w(store, loopbackOrigin(closedLoopbackPort()));
    // A failed request also stops being in flight, so this comes true without an answer.
    ASSERT_TRUE(w.settle());
    globalWorldCup& cup = w.cup();
    EXPECT_TRUE(cup.countriesIOC.empty());
    EXPECT_TRUE(cup.scoreBoardCountryNames.empty());
    ASSERT_TRUE(w.click("worldCupButton"));
    w.runFor(0.3);
    // A blank country button chooses nothing; joining is the game's own and works without the service.
    cup.countryButtonClicked(countryButton(cup, 5));
    EXPECT_EQ(keys::get(store, keys::currentCountryIoc), "");
    // The first opening of the panel brings up the chooser over it, which has to go before JOIN is
    // clicked.
    ASSERT_TRUE(w.click("chooseCountryCloseButton"));
    w.runFor(0.3);
    ASSERT_TRUE(w.click("joinToCupButton"));
    ASSERT_TRUE(w.settle());
    w.runFor(1);
    EXPECT_EQ(keys::get(store, keys::isInTheCup), 1);
    EXPECT_EQ(keys::get(store, keys::sessionId), "");
    // With no match answer nothing replaces this text.
    EXPECT_EQ(w.label("yourStatusBar"), "Choose Your Team !");
    EXPECT_EQ(w.label("top10List"), "");
    EXPECT_TRUE(cup.todayFixtureMyTeam.empty());
    // Three empty texts and not an empty list: the entries exist before any answer fills them.
    EXPECT_EQ(cup.currentMatchInfo, std::vector<std::string>(3));
    // LEAVE rests until the player is in the cup, so a click it takes shows that joining switched
    // the buttons without the service.
    EXPECT_TRUE(w.click("leaveToCupButton"));
}
