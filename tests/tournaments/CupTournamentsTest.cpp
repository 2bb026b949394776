// Cup tournaments on the real scene, driven by time: the fee and the locks of the tiers, the country and
// the draw, the fixture's flags and buttons, the rewards of every path from both kinds of reward button,
// one claim only, the keys a claim leaves, and a tournament resumed after a restart at every step.
#include "content/CupCountries.h"
#include "content/CupSprites.h"
#include "platform/ui/Sprite.h"
#include "tournaments/CupFixture.h"

#include <set>

namespace wb::testing {
namespace {

using Cups = CupFixture;

TEST_F(Cups, APlayerPaysTheAmateurFeePicksACountryAndSeesTheSemiFinalDrawn) {
    EXPECT_TRUE(tap("tournamentButton"));
    EXPECT_TRUE(tap("cup1"));
    // The fixture stores 1000 gold, so the fee of 100 leaves 900.
    EXPECT_EQ(gold(), 900);
    EXPECT_EQ(get(keys::isInTournament), 1);
    EXPECT_EQ(get(keys::whichTournament), 1);
    EXPECT_EQ(get(keys::cupFeesPaid), 100);
    EXPECT_TRUE(m->inSelectCountryOpenFlag);
    EXPECT_TRUE(shows("inProgressTournament1") && shows("inProgressTournamentAny"));
    gameSeconds(0.5);
    ASSERT_TRUE(tap("TUR"));
    // Kept to show that the second tap draws no new opponent.
    const int opponent = get(keys::oppCountryId1);
    tap("BRA"); // a second tap while the panel fades out
    EXPECT_EQ(keys::get(store, keys::currentCountry), "TUR");
    EXPECT_EQ(get(keys::oppCountryId1), opponent);
    EXPECT_EQ(get(keys::currentCountryId), 45);
    EXPECT_TRUE(m->inFixtureOpenFlag);
    EXPECT_EQ(object("cflag0").getComponent<ui::Sprite>()->spriteName, "TUR");
    EXPECT_EQ(text("champLabel"), "250");
    EXPECT_EQ(text("runnerupLabel"), "100");
    // The player's flag and the opponent's rise; the start button follows a second later.
    gameSeconds(0.9);
    // At 0.9 s the button is still hidden and at 1.1 s it shows, which brackets its delay of one
    // second.
    EXPECT_FALSE(shows("fiksturStartbuttonMatch1"));
    gameSeconds(0.2);
    EXPECT_TRUE(shows("fiksturStartbuttonMatch1"));
    // Flags rest at height 1 and rise to 36. Flag 2 belongs to the other semi-final, so it stays
    // down here.
    EXPECT_NEAR(object("cflag0").transform().localPosition().y, 36, 0.01);
    EXPECT_NEAR(object("cflag2").transform().localPosition().y, 1, 0.01);
    EXPECT_TRUE(tap("fiksturStartbuttonMatch1"));
    EXPECT_EQ(get(keys::isThisTournamentMatch), 1);
    EXPECT_EQ(get(keys::turnuvaReadyMatch1Start), 1);
    EXPECT_TRUE(m->redCostimizeEnable) << "the one-player shop opens for the semi-final";
}

TEST_F(Cups, TheAmateurCupTakesExactlyItsFeeAndTooLittleGoldChangesNothing) {
    // Both sides of the limit: 100 gold pays the fee and leaves 0, while 99 is refused and stays
    // 99.
    struct Case {
        int gold;
        bool enters;
    } cases[] = {{100, true}, {99, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        set(keys::isInTournament, 0);
        set(keys::whichTournament, 0);
        set(keys::currentGold, c.gold);
        // A new scene on the same store, so panels opened by the previous case are gone and the
        // keys set above are what the game starts from.
        start();
        cups->tournament_1();
        EXPECT_EQ(gold(), c.enters ? 0 : c.gold);
        EXPECT_EQ(get(keys::isInTournament), c.enters ? 1 : 0);
        EXPECT_EQ(get(keys::whichTournament), c.enters ? 1 : 0);
        EXPECT_EQ(m->inSelectCountryOpenFlag, c.enters);
        EXPECT_EQ(m->insufficientGoldOpenFlag, !c.enters);
    }
}

TEST_F(Cups, HigherTiersStayLockedUntilTheTierBelowWasWonOnceEvenWhileACupRuns) {
    // Tier 3 asks for the senior cup even when neither lower cup is won: the panel names the tier
    // directly below. The rows with `running` set have the amateur cup under way and expect the
    // same lock.
    struct Case {
        int tier;
        bool amateurWon, seniorWon, running;
        const char* panel; // the lock's panel, or nullptr when the tier opens
    } cases[] = {
        {2, false, false, false, "needAmateurPanel"},
        {3, true, false, false, "needSeniorPanel"},
        {3, false, false, false, "needSeniorPanel"},
        {2, false, false, true, "needAmateurPanel"},
        {3, true, false, true, "needSeniorPanel"},
        {2, true, false, false, nullptr},
        {3, true, true, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tier) + (c.running ? " running" : ""));
        set(keys::tournament1Completed1Time, c.amateurWon);
        set(keys::tournament2Completed1Time, c.seniorWon);
        set(keys::isInTournament, c.running);
        set(keys::whichTournament, c.running ? 1 : 0);
        set(keys::countrySelected, 0);
        set(keys::currentGold, 1000);
        start();
        c.tier == 2 ? cups->tournament_2() : cups->tournament_3();
        const int fee = c.tier == 2 ? 300 : 800;
        // A fee is due only when the tier opens and no cup runs: tier 2 then leaves 700 of 1000
        // gold, tier 3 leaves 200.
        EXPECT_EQ(gold(), c.panel || c.running ? 1000 : 1000 - fee);
        // A refused tier leaves the stored one alone: 1 while the amateur cup runs, otherwise 0.
        EXPECT_EQ(get(keys::whichTournament), c.panel || c.running ? (c.running ? 1 : 0) : c.tier);
        if (c.panel) {
            EXPECT_TRUE(shows(c.panel));
            EXPECT_TRUE(c.tier == 2 ? m->inNeedCompleteAmateur : m->inNeedCompleteSenior);
            EXPECT_FALSE(m->inSelectCountryOpenFlag);
        }
    }
}

TEST_F(Cups, TheDrawGivesThreeDistinctPoolOpponentsNeverThePlayersCountry) {
    set(keys::currentGold, 100000);
    const auto& all = content::cupCountries();
    // Seeds that 3 does not divide choose among the first 16 countries, the others among the whole
    // list: seed 5 gives 35 % 16 = 3, seed 3 gives index 21. The gold set above covers all forty
    // fees of 100.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        // The pool's own countries (which the draw must step round) and some beyond it.
        const std::string code(all[(seed * 7) % (seed % 3 ? 16 : all.size())].code);
        SCOPED_TRACE(code + " seed " + std::to_string(seed));
        set(keys::isInTournament, 0);
        set(keys::countrySelected, 0);
        start(seed);
        cups->tournament_1();
        ASSERT_TRUE(tap(code));
        // The stored id is an index into cupCountries(), the same numbering the opponents' ids
        // use.
        const int player = get(keys::currentCountryId);
        EXPECT_EQ(all[static_cast<std::size_t>(player)].code, code);
        // A set drops duplicates, so a size of 3 proves that the opponents differ from each other.
        std::set<int> drawn{get(keys::oppCountryId1), get(keys::oppCountryId2), get(keys::oppCountryId3)};
        EXPECT_EQ(drawn.size(), 3u);
        for (int o : drawn) {
            EXPECT_GE(o, 0);
            EXPECT_LT(o, CupTournaments::kOpponentPool);
            EXPECT_NE(o, player);
        }
    }
}

TEST_F(Cups, EveryCountryHasAFlagSpriteOfItsCode) {
    // The code doubles as the name of the flag's sprite, as "TUR" does on cflag0, so each code
    // needs a painting.
    for (const content::CupCountry& c : content::cupCountries())
        EXPECT_TRUE(content::hasFlagPainting(c.code)) << c.code;
    EXPECT_EQ(cups->countriesIOC.size(), content::kCupCountryCount);
    EXPECT_EQ(cups->countriesIOC.size(), cups->countries.size());
}

// ---- the fixture's flags ----

TEST_F(Cups, AfterAWonSemiFinalTheFlagsMoveToTheFinalAsTheirTableTimesThem) {
    // Status 1 with the semi-final won is the state between the two matches; the last argument
    // makes flag 3 the winner of the other semi-final.
    storeTournament(1, 1, /*semiWon*/ 1, 0, /*otherSemi*/ 1);
    start();
    cups->tournament_1(); // the running tier's cup: straight to the fixture
    ASSERT_TRUE(m->inFixtureOpenFlag);
    auto at = [&](const char* flag) { return object(flag).transform().localPosition(); };
    // The samples lie around the moves: both flags still at 1, risen to 36, holding there, moved
    // sideways to 28 and -29.5, holding again, then risen to 60. A change to the animation's
    // timing has to keep each sample in its own phase.
    struct Point {
        double t; // s since the fixture opened
        Vec3 player, otherWinner;
    } points[] = {
        {0.45, {0, 1, 0}, {0, 1, 0}},         {1.05, {0, 36, 0}, {0, 36, 0}},
        {1.95, {0, 36, 0}, {0, 36, 0}},       {3.05, {28, 36, 0}, {-29.5f, 36, 0}},
        {3.45, {28, 36, 0}, {-29.5f, 36, 0}}, {4.05, {28, 60, 0}, {-29.5f, 60, 0}},
    };
    double now = 0;
    for (const Point& p : points) {
        SCOPED_TRACE(p.t);
        // The table's times count from the opening, but gameSeconds() advances by a difference:
        // the second sample steps 1.05 - 0.45 = 0.6 s.
        gameSeconds(p.t - now);
        now = p.t;
        EXPECT_NEAR(glm::distance(at("cflag0"), p.player), 0, 0.05);
        EXPECT_NEAR(glm::distance(at("cflag3"), p.otherWinner), 0, 0.05) << "flag 3 won the other semi";
        EXPECT_NEAR(at("cflag2").y, 1, 0.01) << "the other semi's loser stays";
        // 2.5 s falls between the samples at 1.95 and 3.05, so the button has to appear between
        // those two.
        EXPECT_EQ(shows("fiksturStartbuttonMatch2"), p.t > 2.5);
    }
}

TEST_F(Cups, TheRewardButtonShowsAsTheChampionsFlagReachesTheTop) {
    storeTournament(2, 2, 1, /*finalWon*/ 1);
    start();
    cups->tournament_2();
    EXPECT_EQ(text("getRewardText"), "600");
    // The key is already set once the fixture is open, before any reward is claimed.
    EXPECT_EQ(get(keys::tournament2Completed1Time), 1) << "the won final opens the next tier";
    // The flag is at its top place by 6.95 s and the button comes by 7.05 s, so later tests wait
    // 7.1 s before they tap it.
    gameSeconds(6.95);
    EXPECT_FALSE(shows("getRewardButton"));
    EXPECT_NEAR(object("cflag0").transform().localPosition().y, 100, 0.05);
    EXPECT_NEAR(object("cflag0").transform().localPosition().x, 127, 0.05);
    gameSeconds(0.1);
    EXPECT_TRUE(shows("getRewardButton"));
}

// ---- rewards ----

struct Path {
    const char* name;
    // As the keys store them: status 1 for the semi-final and 2 for the final, and a result of 1
    // for a win.
    int status, semiWon, finalWon;
    // What the fixture's own button pays. It can differ from the end-of-match button: the amateur
    // champion gets 250 here and 150 there, but a lost final pays 100 from both.
    std::array<int, 3> fixtureReward; // tiers 1, 2, 3
    std::array<int, 3> afterMatchReward;
    const char* afterMatchButton;
    // Chooses which side wins in the end-of-match test: red is the player, blue the opponent.
    bool playerWonLast;
};
const Path kPaths[] = {
    {"semi-final lost", 1, 0, 0, {25, 60, 200}, {20, 50, 100}, "getRewardAfterFirstLoseinTournament", false},
    {"final won", 2, 1, 1, {250, 600, 1500}, {150, 500, 1400}, "getRewardAfterSecondWininTournament", true},
    {"final lost", 2, 1, 0, {100, 300, 800}, {100, 300, 800}, "getRewardAfterSecondLoseinTournament", false},
};

TEST_F(Cups, TheFixturesRewardButtonPaysEachPathAndTier) {
    for (const Path& p : kPaths)
        for (int tier = 1; tier <= 3; ++tier) {
            SCOPED_TRACE(std::string(p.name) + ", tier " + std::to_string(tier));
            set(keys::currentGold, 1000);
            // This also marks the tiers below as won; the locks hold even while a cup runs, so
            // tiers 2 and 3 need it to open.
            storeTournament(tier, p.status, p.semiWon, p.finalWon);
            start();
            tier == 1 ? cups->tournament_1() : tier == 2 ? cups->tournament_2() : cups->tournament_3();
            gameSeconds(7.1);
            ASSERT_TRUE(tap("getRewardButton"));
            EXPECT_EQ(gold(), 1000 + p.fixtureReward[static_cast<std::size_t>(tier - 1)]);
            // Checked before any game time passes: the claim ends the tournament in the same step
            // that pays, not when the fixture closes.
            EXPECT_EQ(get(keys::isInTournament), 0) << "stored with the gold";
            gameSeconds(1.1);
            EXPECT_FALSE(m->inFixtureOpenFlag);
        }
}

TEST_F(Cups, TheEndOfMatchButtonsPayEachPathAndTierAndLeaveForTheMenu) {
    for (const Path& p : kPaths)
        for (int tier = 1; tier <= 3; ++tier) {
            SCOPED_TRACE(std::string(p.name) + ", tier " + std::to_string(tier));
            set(keys::currentGold, 1000);
            // The match of the path being played, then decided as the match controller hands it over.
            storeTournament(tier, p.status, p.status == 2 ? 1 : 0, 0);
            // The scene starts before isThisTournamentMatch is set, because start-up clears that
            // key.
            start();
            set(keys::isThisTournamentMatch, 1);
            // Puts the scene into a one-player match without playing one; the calls below then
            // deliver its result.
            m->_1player = m->cpuMode = true;
            p.playerWonLast ? cups->redWinsTournament_InFunction() : cups->blueWinsTournament_InFunction();
            // The call writes only the match just decided. For a won final the results go from 1
            // and 0 to 1 and 1; for a lost one they stay at 1 and 0.
            EXPECT_EQ(get(keys::tournamentFirstMatchStatus), p.semiWon);
            EXPECT_EQ(get(keys::tournamentSecondMatchStatus), p.finalWon);
            EXPECT_TRUE(m->inFixtureOpenFlag);
            EXPECT_FALSE(object("fiksturbackButton").getComponent<ui::Button>()->canClick());
            ASSERT_TRUE(tap(p.afterMatchButton));
            EXPECT_EQ(gold(), 1000 + p.afterMatchReward[static_cast<std::size_t>(tier - 1)]);
            // 1.9 s and then 0.2 s more bracket the exit at 2 s.
            gameSeconds(1.9);
            EXPECT_TRUE(m->_1player) << "the match is left 2 s after the claim";
            gameSeconds(0.2);
            EXPECT_FALSE(m->_1player);
            EXPECT_FALSE(m->inFixtureOpenFlag);
        }
}

TEST_F(Cups, AWonSemiFinalLeadsStraightToTheFinalsShop) {
    storeTournament(1, 1);
    start();
    set(keys::isThisTournamentMatch, 1);
    m->_1player = m->cpuMode = true;
    // Red is the player, so this stores a won semi-final and offers the final instead of a reward.
    cups->redWinsTournament_InFunction();
    EXPECT_EQ(get(keys::tournamentFirstMatchStatus), 1);
    EXPECT_TRUE(shows("startSecondMatchAfterFirstWininTournament") && shows("backMenuButtonAfterWin"));
    ASSERT_TRUE(tap("startSecondMatchAfterFirstWininTournament"));
    // The match is left at the tap itself; the key that readies the final is checked 0.2 s later.
    EXPECT_FALSE(m->_1player);
    gameSeconds(0.2);
    EXPECT_EQ(get(keys::turnuvaReadyMatch2Start), 1);
    // Only the second match may be marked as ready, or the shop would lead into the semi-final
    // again.
    EXPECT_EQ(get(keys::turnuvaReadyMatch1Start), 0);
    EXPECT_TRUE(m->redCostimizeEnable);
}

TEST_F(Cups, OnlyTheFirstOfTwoVisibleRewardButtonsPaysAndASecondTapPaysNothing) {
    storeTournament(1, 1);
    start();
    set(keys::isThisTournamentMatch, 1);
    m->_1player = m->cpuMode = true;
    cups->blueWinsTournament_InFunction(); // the semi-final lost
    gameSeconds(7.1);
    ASSERT_TRUE(shows("getRewardButton") && shows("getRewardAfterFirstLoseinTournament"));
    EXPECT_TRUE(tap("getRewardButton"));
    // 25 is the fixture's reward for a lost amateur semi-final. The end-of-match button would have
    // paid 20, so the sum also tells which one paid.
    EXPECT_EQ(gold(), 1025);
    // Whether these taps are accepted is left open, so their results go unchecked; only the gold
    // must stay the same.
    tap("getRewardButton");
    tap("getRewardAfterFirstLoseinTournament");
    gameSeconds(0.9);
    tap("getRewardAfterFirstLoseinTournament");
    EXPECT_EQ(gold(), 1025);
    EXPECT_EQ(get(keys::cupGoldClaimed), 25);
    // The claim lock opens again; the tournament it paid is over and pays no more.
    gameSeconds(3);
    // Called directly, past the buttons, so the functions themselves have to refuse a tournament
    // that is over.
    cups->getRewardAfterFirstLose();
    cups->getRewardClaimTournament();
    EXPECT_EQ(gold(), 1025);
}

TEST_F(Cups, AClaimPutsEveryKeyBackButTheTwoCompletionKeys) {
    storeTournament(3, 2, 1, 1, 1);
    set(keys::isThisTournamentMatch, 1);
    set(keys::turnuvaReadyMatch2Start, 1);
    start();
    cups->tournament_3();
    gameSeconds(7.1);
    ASSERT_TRUE(tap("getRewardButton"));
    // No game time passes between the tap and these checks, so the claim has to reset the keys at
    // once and not when the fixture closes.
    for (const keys::IntKey& k :
         {keys::isInTournament, keys::isThisTournamentMatch, keys::turnuvaReadyMatch1Start,
          keys::turnuvaReadyMatch2Start, keys::tournamentMatchStatus, keys::whichTournament,
          keys::sagAltKazanan, keys::countrySelected, keys::currentCountryId, keys::oppCountryId1,
          keys::oppCountryId2, keys::oppCountryId3, keys::tournamentFirstMatchStatus,
          keys::tournamentSecondMatchStatus})
        EXPECT_EQ(get(k), 0) << k.name;
    EXPECT_EQ(keys::get(store, keys::currentCountry), "");
    // storeTournament() set this for tier 3; it must survive, or the professional tier would lock
    // again.
    EXPECT_EQ(get(keys::tournament2Completed1Time), 1);
    gameSeconds(1.1);
    EXPECT_FALSE(shows("inProgressTournamentAny"));
}

// ---- a restart at every step ----

TEST_F(Cups, ATournamentResumesAfterARestartAtEveryStep) {
    // The status becomes 1 when the semi-final starts, while its result is still 0. A game closed
    // in mid-match therefore reads back exactly like a lost semi-final, and the third row expects
    // the reward button.
    struct Case {
        const char* state;
        int countrySelected, status, semiWon, finalWon;
        const char* shown; // what the cup's button opens on
        // Each time lies 0.05 s past the moment the fixture shows that button: 1 s for the first
        // match, 2.5 s for the final, 7 s for the reward.
        double after;      // s until `shown` shows
    } cases[] = {
        {"paid, no country", 0, 0, 0, 0, "countrypickPanel", 0.05},
        {"before the semi-final", 1, 0, 0, 0, "fiksturStartbuttonMatch1", 1.05},
        {"during the semi-final (counts as lost)", 1, 1, 0, 0, "getRewardButton", 7.05},
        {"between the matches", 1, 1, 1, 0, "fiksturStartbuttonMatch2", 2.55},
        {"after the final", 1, 2, 1, 1, "getRewardButton", 7.05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        set(keys::currentGold, 1000);
        // This stores a chosen country, so the case's own countrySelected has to be set after it.
        storeTournament(1, c.status, c.semiWon, c.finalWon);
        set(keys::countrySelected, c.countrySelected);
        set(keys::isThisTournamentMatch, c.status != 0); // closed mid-match: start-up clears it
        start();
        EXPECT_EQ(get(keys::isThisTournamentMatch), 0);
        EXPECT_TRUE(tap("tournamentButton"));
        EXPECT_FALSE(object("cup2").getComponent<ui::Button>()->canClick()) << "only the running cup";
        EXPECT_TRUE(tap("cup1"));
        EXPECT_EQ(gold(), 1000) << "no second fee";
        gameSeconds(c.after);
        EXPECT_TRUE(shows(c.shown));
    }
}

TEST_F(Cups, LeavingACupMatchThroughItsQuestionCountsAsALostSemiFinal) {
    storeTournament(1, 0);
    start();
    cups->tournament_1();
    gameSeconds(1.1);
    ASSERT_TRUE(tap("fiksturStartbuttonMatch1"));
    // The match starts through the menu's settings screen, so the keys are written by the real
    // start and not by the test.
    m->mainMenu()->readyToGoMatchSettingsScreen();
    m->mainMenu()->StartAfterMatchSettings();
    ASSERT_TRUE(m->_1player);
    // Stored as the match starts, with the result still 0; from here on, leaving counts as a loss
    // without any further write.
    EXPECT_EQ(get(keys::tournamentMatchStatus), 1);
    // In a cup match this only opens the question; the match goes on until the leave button is
    // tapped.
    m->returnMenuinGame();
    EXPECT_TRUE(shows("tournamentSurePanel")) << "leaving is asked first";
    EXPECT_TRUE(m->_1player);
    ASSERT_TRUE(tap("tournamentSureLeaveButton"));
    EXPECT_FALSE(m->_1player);
    // The running cup opens its fixture, which now offers the lost semi-final's 25.
    cups->tournament_1();
    EXPECT_EQ(text("getRewardText"), "25") << "the out-in-the-semi-final reward";
}

TEST_F(Cups, ACupMatchCannotBeRestarted) {
    storeTournament(1, 1);
    start();
    set(keys::isThisTournamentMatch, 1);
    // With isThisTournamentMatch set, the rematch button opens a notice, and its OK button closes
    // that again.
    m->rematchButtonFunction_EndGame();
    EXPECT_TRUE(m->youcantrestartFlag && shows("youcantrestartPanel"));
    EXPECT_TRUE(tap("youcantrestartOkButton"));
    EXPECT_FALSE(m->youcantrestartFlag);
}

} // namespace
} // namespace wb::testing
