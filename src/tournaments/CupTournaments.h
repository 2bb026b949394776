#pragma once
// The cup tournaments on "MainObj": three tiers of a four-country knock-out. The player pays a tier's fee,
// picks a country, three distinct opponents are drawn, the semi-final and (when won) the final are played
// as one-player matches against the computer, the other results are drawn for show, and a fixture screen
// moves the four flags through the bracket after every step. The tournament ends with a gold reward by how
// far the player came; at most one runs at a time and all of it lives in the settings store, so it
// survives a restart at every step.
//
// Gold is stored with its cause in one settings transaction: the fee with "is_in_tournament" and
// "whichTournament", a reward with every end-of-tournament key. The flags, coins and closing panels only
// show what is stored, on their own timing. Depends on the scene, sequences, tweens, the UI model, the
// gold side (GoldRewards) and the menu; virtual where tests listen in.

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/sequence/Sequence.h"
#include "platform/ui/Operation.h"

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace wb {

class GameObject;
class MainScript;
class GoldRewards;
namespace ui {
class Label;
class Sprite;
class Button;
} // namespace ui

class CupTournaments : public Component {
public:
    /// What a tier costs, needs and pays.
    struct Tier {
        int fee;            // gold to enter
        int champion;       // the fixture's reward button: the final won
        int runnerUp;       // … the final lost
        int outInSemi;      // … the semi-final lost
        int afterSemiLost;  // the end-of-match reward buttons: the semi-final lost
        int afterFinalWon;  // … the final won
        int afterFinalLost; // … the final lost
        Color cupColour;    // the fixture's cup
    };
    static const std::array<Tier, 3>& tiers();

    static constexpr double kPanelOffDelay = 0.3;         // s: a closed panel is deactivated this late
    static constexpr float kPanelFade = 0.3f;             // s a panel fades in or out
    static constexpr int kOpponentPool = 16;              // opponents are drawn from the first 16 codes
    static constexpr double kStartButtonAfterRise = 1.0;  // s: the semi-final's start button shows
    static constexpr double kStartButtonAfterFinal = 2.5; // s: the final's start button shows
    static constexpr double kToTheFinalAfterMatch = 0.15; // s between leaving a won semi-final and the final
    static constexpr double kEndAfterClaim = 1.0;         // s: the claimed fixture closes this late
    static constexpr double kMenuAfterEnd = 1.0;          // s: … and the match is left this much later
    static constexpr Vec3 kFlagHome{0, 1, 0};             // where each fixture flag starts

    // ---- scene data ----
    std::vector<std::string> countries;    // country names, in the order of countriesIOC
    std::vector<std::string> countriesIOC; // country codes, also flag sprite names; the first 16 are drawn

    // ---- scene references ----
    /// Markers of a running tournament: tier 1, tier 2, tier 3, and one shown for any.
    std::array<GameObject*, 4> inProgressTournament{};
    /// The fixture's four flags: 0 the player, 1 the semi-final opponent, 2 and 3 the other semi-final.
    std::array<ui::Sprite*, 4> cflag_rows{};
    GameObject* fixturPanel = nullptr;
    ui::Label* champLabel = nullptr;
    ui::Label* runnerupLabel = nullptr;
    ui::Sprite* fixCupSprite = nullptr;
    ui::Button* fiksturbackButton = nullptr;
    GameObject* fiksturStartbuttonMatch1 = nullptr;
    GameObject* fiksturStartbuttonMatch2 = nullptr;
    GameObject* getRewardButton = nullptr;
    ui::Label* getRewardText = nullptr; // what the fixture's reward button pays
    ui::Label* getRewardText_afterEndTournament = nullptr;
    ui::Label* getRewardText_afterEndTournamentSecLoss = nullptr;
    ui::Label* getRewardText_afterEndTournamentFirstLoss = nullptr;
    // the end-of-match buttons and the amounts they pay
    GameObject* startSecondMatchAfterFirstWininTournament = nullptr;
    GameObject* backMenuButtonAfterWin = nullptr;
    GameObject* getRewardAfterFirstLoseinTournament = nullptr;
    GameObject* getRewardAfterSecondWininTournament = nullptr;
    GameObject* getRewardAfterSecondLoseinTournament = nullptr;
    ui::Label* afterrewCount1 = nullptr;
    ui::Label* afterrewCount2 = nullptr;
    ui::Label* afterrewCount3 = nullptr;
    // panels
    GameObject* countrypickPanel = nullptr;
    GameObject* needAmateurPanel = nullptr;
    GameObject* needSeniorPanel = nullptr;
    GameObject* youcantrestartPanel = nullptr;
    GameObject* tournamentSurePanel = nullptr;

    /// The operations the authored buttons name, by name (the flag buttons call pickCountry themselves).
    static const ui::OperationTable<CupTournaments>& operations();

    // ---- the cup buttons and entering a tier ----
    /// Markers and cup buttons from the stored state.
    virtual void tournamentCheck();
    void tournament_1();
    void tournament_2();
    void tournament_3();

    // ---- the country ----
    void chooseCountryOpen();
    virtual void chooseCountryClose();
    /// A flag of the country panel: its object's name is the country code.
    void pickCountry(GameObject& flag);

    // ---- the fixture ----
    void FixturStarting();
    void FixturOpen();
    virtual void FixturClose();
    void fixturBack();
    void fiksturstartmatch1();
    void fiksturstartmatch2();

    // ---- the end of a cup match ----
    /// A cup match the human, playing Blue, has won.
    virtual void redWinsTournament_InFunction();
    /// A cup match the human has lost.
    virtual void blueWinsTournament_InFunction();
    void startSecondMatchAfterFirstWin();
    void backMenuafterWinGameButtonFunc();

    // ---- rewards ----
    void getRewardClaimTournament();
    void getRewardAfterFirstLose();
    void getRewardAfterSecondWin();
    void getRewardAfterSecondLose();
    void returnMenuinGameAfterTournamentEnds();

    // ---- information panels ----
    void amateurNeedOpen();
    virtual void amateurNeedClose();
    void seniorNeedOpen();
    virtual void seniorNeedClose();
    virtual void youCantRestartOpen();
    virtual void youCantRestartClose();
    virtual void tournamentSureQuitOpen();
    virtual void tournamentSureQuitClose();
    /// The leave panel's confirm: leaves the cup match, which counts as lost at the next fixture.
    void tournamentSureQuitCloseLEAVEGAME();

    /// The flag movements of the fixture (local positions; moves run on while the waits count).
    enum class Movement { Rise, FinalLeft, FinalRight, Win };
    Sequence flagMove(int flag, Movement movement);

private:
    static constexpr const char* kShowLaterName = "cupShowLater"; // a start button shown a little later
    static constexpr const char* kPanelOffName = "cupPanelOff";   // delayed deactivations, several may run

    void enterTier(int tier);
    void drawOpponents(int playerIndex);
    void animateByStatus(int tier);
    void otherSemiToTheFinal();
    int otherSemiWinner() const;
    void startMatch(bool final);
    void endOfMatch(bool won);
    void claimAfterMatch(ui::Label* amount);
    void storeEndOfTournament();
    Sequence successendTournament();
    Sequence showAfter(GameObject* object, double delay);
    Sequence toTheFinalLater();
    Sequence leaveAfterClaim();
    Sequence deactivateLater(GameObject* panel);
    void openPanel(GameObject* panel, bool& flag);
    void closePanel(GameObject* panel, bool& flag);
    void show(GameObject* object, bool on);
    void hideStartAndReward();
    void startFlagMove(int flag, Movement movement);
    void stopFlagMoves();
    const Tier* tier(int n) const;
    MainScript* main() const;
    GoldRewards* gold() const;
};

} // namespace wb
