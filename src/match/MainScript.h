#pragma once
// The match controller on "MainObj": the state of the match being played (scores, goal limit, mode flags,
// the kick-off side), the goal and out sequences, the resets between rounds, the winner and where the end
// of a match goes (win panel, cup tournament, online report, gold, advertisement). Menus start matches
// through it; the goal and out triggers on the ball report to it; other subsystems read its fields.
// All waits are in game time, so slow motion stretches them.

#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/ui/Operation.h"

#include <string>
#include <vector>

namespace wb {

class GameObject;
class powerUps_;
class ballStart;
class Player_AI;
class GoldRewards;
class CupTournaments;
class MultiplayerMatch;
class InMatchMenu;
class Customization;
class adsManager;
class crowdControl;
class MainMenuScript;
class ApiClass_;
class PenaltyShootout;
namespace ui {
class Label;
class Button;
} // namespace ui

class MainScript : public Component {
public:
    /// The operations its buttons name.
    static const ui::OperationTable<MainScript>& operations();
    static constexpr const char* kObjectName = "MainObj";

    static constexpr double kGoalWindowClosed =
        5.0;                                        // s after a goal: outlasts the goal sequence and kick-off
    static constexpr double kAutWindowClosed = 3.6; // s after an out: outlasts the out sequence (2.9 s)
    static constexpr double kKickGuardClosed = 0.75; // s after a registered kick on a player
    static constexpr int kGoalLimit = 3;             // goals that win a match
    static constexpr int kEndlessGoalLimit = 500;    // goals that end an endless match
    static constexpr int kEndlessAdEvery = 7;     // an endless side's every 7th goal brings an advertisement
    static constexpr float kSlowMotion = 0.75f;   // share of _timeScale while a goal shows (not online)
    static constexpr float kCrowdCheer = 0.085f;  // crowd speed of the scoring side while its goal shows
    static constexpr float kCrowdCalm = 0.6f;     // crowd speed in play
    static constexpr double kPanelOffDelay = 0.3; // s: a panel of the controller is deactivated this late
    static constexpr float kKickOffBallHeight = 5.85f; // m: the ball hangs this high and blinks, then drops
    static constexpr float kKickOffBallX = 0.574f;     // m: a little in front of the strikers' line
    static constexpr float kKickOffAhead = 1.5f;       // m in front of the kicking striker, towards goal
    static constexpr float kStartDelayNewMatch = 10;   // argument of the computer's kick-off routines when
                                                       // Red kicks off (also at a new match)
    static constexpr float kStartDelayBlue = 0.5f;     // their argument when Blue kicks off

    // ---- match state ----
    int blueTeamScore = 0;   // goals of Blue in the current match
    int redTeamScore = 0;    // goals of Red
    int goalThreshold = 3;   // goals that win: 3, or 500 while endlessMode is on (follows it every frame)
    int totalGoalCount = 0;  // goals in this match, both sides
    int totalBoundCount = 0; // outs in this match, both sides

    // ---- mode flags (menus set them, leaving a match clears them) ----
    bool _1player = false;      // one human (Blue) against the computer; also set for online matches
    bool _2players = false;     // two humans on one device
    bool _penaltymode = false;  // penalty mode: only its control layout shows
    bool _cpuvscpumode = false; // the computer plays both sides
    bool cpuMode = false;       // a computer player takes part: round resets restart the computer players
    bool powerUps = false;      // power-ups spawn during the match
    // ---- preferences (from the settings toggles; they survive leaving a match) ----
    bool endlessMode = false;   // goal limit 500
    bool oneButtonMode = false; // one-button control layout
    bool replayMode = false;    // mirror of the replays toggle: goals show again (GoalReplay)
    std::string weatherStatus_; // "" clear, "rain" or "snow"

    // ---- round flags ----
    bool canGoal = true;           // a goal may be registered (closed for 5 s after a goal)
    bool canAutTrig = true;        // a goal or an out may be registered (closed for 3.6 s after an out)
    bool gameEndFlag = false;      // the match has been decided and its winner handled
    bool macBittimi = false;       // the deciding goal has been scored (set at the goal, before gameEndFlag)
    bool goalWidgetEnable = false; // a goal sequence is showing
    bool sira_Red = false;         // Red has the current kick-off
    bool blueAttacking = false;    // Blue kicked off last (camera rig, sound cool-downs)
    bool redttacking = false;      // Red kicked off last
    bool kickFlagEnable = true;    // an opponent's kick on a player may register
    bool kickFriendFlagEnable = true; // a teammate's kick on a player may register

    // ---- pause, quit and back key ----
    bool canClickBack = true;              // the in-match back buttons are shown and usable
    bool stoppedFlag = false;              // the match is paused
    bool quitFlag = false;                 // the quit countdown is showing
    bool settingsOpenFlag = false;         // the settings panel is open
    bool escCanClickable = true;           // the back key may open the quit countdown
    bool escapeButtonStatusEnabled = true; // the back key is handled at all
    bool areyousureexitPanel = false;      // the online exit question is open

    // ---- panel-open flags and spam guards of other subsystems (cleared at scene start) ----
    bool dailyRewardOpenFlag = false;
    bool dailyRewardcanClosable = true;
    bool canClaimGold = true;
    bool inClickGoldOpenFlag = false;
    bool insufficientGoldOpenFlag = false;
    bool insufficientGoldFormOpenFlag = false;
    bool areYouSureWatchAds = false;
    bool redCostimizeEnable = false;  // the uniform shop is open
    bool blueCostimizeEnable = false; // the Blue uniform shop is open
    bool matchSettingsEnable = false; // the match settings panel is open
    bool youcantrestartFlag = false;
    bool tournamentSureQuitFlag = false;
    bool inNeedCompleteAmateur = false;
    bool inNeedCompleteSenior = false;
    bool inFixtureOpenFlag = false;
    bool inSelectCountryOpenFlag = false;
    bool tournamentOpenFlag = false;
    // online panels
    bool firstRegistertoMultiplayer = false;
    bool leaderBoardFullFlag = false;
    bool multiRematchRequestFlag = false;
    bool multiplayerOpenFlag = false;
    bool connectionErrorOpenFlag = false;
    bool firstconnectionErrorOpenFlag = false;
    bool serverErrorOccurred = false;
    bool joinRoomFlag = false;
    bool inBigLeaderBoardFlag = false;
    bool netProblemDetectFlag = false;
    bool inMultiOppSearching = false; // the online search panel is up
    bool multiRematchSpamFlag = true;
    bool mpRoomEnterSpamFlag = true;

    /// Base time scale of play (scene value, from the tuning file); a goal slows play to 3/4 of it.
    float _timeScale = 1;

    // ---- scene references ----
    GameObject* hitSmokeObj = nullptr;                  // template of the smoke puff where a kick lands
    GameObject* takenObj = nullptr;                     // template of the sparkle where a pickup is taken
    GameObject* _Top = nullptr;                         // the ball, "SoccerBall"
    powerUps_* u = nullptr;                             // the power-ups on the ball, taken at scene start
    GameObject* GoalPanelObj = nullptr;                 // "GoalPanel": the goal banner
    GameObject* AutPanelObj = nullptr;                  // "AutPanel": the out banner
    GameObject* endgamePanel = nullptr;                 // "EndGamePanel": the win panel
    GameObject* ingamePanel = nullptr;                  // "InGamePanel": the pause panel
    GameObject* MainMenuButtonsPanel_ = nullptr;        // "MainMenuButtonsPanel": the main menu
    GameObject* settingsPanel = nullptr;                // "SettingsPanel"
    GameObject* quitPanelObj = nullptr;                 // "quitPanel": the quit countdown
    GameObject* areyousureexitPanelObj = nullptr;       // "areyousureexit": whether to leave an online match
    GameObject* cam1_ = nullptr;                        // the three cameras; one is active at a time
    GameObject* cam2_ = nullptr;                        // the one every scene start shows
    GameObject* cam3_ = nullptr;                        //
    GameObject* soundSources_ = nullptr;                // the sound object, kept at the active camera
    std::vector<GameObject*> arrowIcons;                // the "you" arrows: 0, 1 over Red, 2, 3 over Blue
    ui::Button* cup1 = nullptr;                         // the three cup buttons of the tournament screen
    ui::Button* cup2 = nullptr;                         //
    ui::Button* cup3 = nullptr;                         //
    GameObject* everyplayOpenButtoninSetMenu = nullptr; // video-share button of the settings panel
    std::vector<ui::Button*> backButtons;               // the in-match back (pause) buttons
    std::vector<ui::Label*> blueScoreStatusLabel;       // every label that shows Blue's score
    std::vector<ui::Label*> redScoreStatusLabel;        // every label that shows Red's score
    /// The ten control layouts, one per mode (see PlayerButtonControls for their order).
    std::vector<GameObject*> controlButtons;
    GameObject* rainObj = nullptr;
    GameObject* snowObj = nullptr;
    AnimationCurve easeCurveIn = AnimationCurve::defaultEaseCurveIn();   // every slide into view
    AnimationCurve easeCurveOut = AnimationCurve::defaultEaseCurveOut(); // every slide out of view

    // ---- the subsystems the end of a match hands over to (scene references; absent ones are skipped) ----
    GoldRewards* goldRewards = nullptr;           // gold award sequences and the daily reward panel
    CupTournaments* cupTournaments = nullptr;     // cup tournament handlers
    MultiplayerMatch* multiplayerMatch = nullptr; // online match end
    InMatchMenu* inMatchMenu = nullptr;           // pause, quit, settings toggles, cameras, the back key
    Customization* customization = nullptr;       // the uniform shop and the match-settings panel
    PenaltyShootout* penaltyShootout = nullptr;   // the penalty mode's shoot-out, played instead of a match

    // ---- lifecycle ----
    void awake() override;
    void start() override;
    void update() override;

    // ---- match operations ----
    /// Full reset and kick-off of a new match, Blue to kick off (every match start and rematch).
    void newRound();
    void resetAllVariablesForStart();
    /// Returns every match and mode flag to the menu state and stops the out, next-round and kick-off
    /// sequences; the preferences survive.
    void resetAllVariablesForQuit();
    /// Applies the stored power-up and weather choices.
    void matchSettingsInitialize();
    /// Round reset with the named side to kick off.
    void nextRoundforBlue();
    void nextRoundforRed();
    /// Puts the four players back on their kick-off marks, then waits for the end of the frame.
    Sequence playersReset();
    /// Kick-off of the ball for the named side.
    Sequence topResetforBlue();
    Sequence topResetforRed();

    /// Closes the goal window (`canGoal`) for 5 s; a new call starts the 5 s again.
    void goalFlagChangerTrigger();
    /// Closes the goal-and-out window (`canAutTrig`) for 3.6 s; a new call starts the 3.6 s again.
    void autFlagChangerTrigger();
    /// If the guard is open, closes it for 0.75 s (sequences "kickFlagNumChanger", "kickFriendNumChanger").
    void kickFlagFuncChanger();
    void kickFriendFlagFuncChanger();

    /// The goal sequences (goal by Blue, goal by Red) and the out sequences (the named side kicks off next).
    /// The trigger on the ball starts them under these names and runs them.
    virtual Sequence blueGoal_InFunction();
    virtual Sequence redGoal_InFunction();
    virtual Sequence redAut_InFunction();
    virtual Sequence blueAut_InFunction();

    /// The win panel of the named side.
    void blueWins_InFunction();
    void redWins_InFunction();
    /// Hides the win panel and leaves for the menu.
    void whoWins_OutFunction();
    /// Hides the win panel before a rematch.
    void whoWins_OutFunctionforRematch();
    void rematchButtonFunction_EndGame();
    void rematchButtonFunction_InGame();
    void backMenuafterWinGameButtonFunc();
    void backButtonOutFunction();
    void backButtonInFunction();

    // ---- pause, quit, settings and cameras (InMatchMenu does the work) ----
    /// Pauses an offline match, or asks whether to leave an online one.
    void stopFunction();
    void contiuneFunction();
    /// Leaves the match for the menu; refused in a cup match.
    void returnMenuinGame();
    void returnMenu_inGameWidgetsOutFunction();
    void areyousureexitButtonIn();
    void areyousureexitButtonOut();
    /// The quit countdown's cancel button.
    void quitBackFunction();
    void settingsMenuIn();
    void settingsMenuOut();
    void musicToggleFunction();
    void effectToggleFunction();
    void replaysToggleFunction();
    void twoButtonsToggleFunction();
    void endlessToggleFunction();
    /// Activates the stored camera ("currentCam_"); the camera button takes the next one.
    void CheckCam();
    void ChangeCam();
    void escapeButtonStatusEnable() { escapeButtonStatusEnabled = true; }
    void escapeButtonStatusDisable() { escapeButtonStatusEnabled = false; }
    /// The match-settings back button: back to the shop of the stored set-up.
    void backButtonforMatchStartPanel();
    /// After 0.05 s, asks for a between-match advertisement.
    Sequence gameAndAdsinComing();
    Sequence gameAndAdsinComingEndless();

    Sequence goalFlagChanger();
    Sequence autFlagChanger();
    Sequence kickFlagNumChanger();
    Sequence kickFriendNumChanger();
    Sequence startupSequence();

    /// The menu on "MainMenuButtonsPanel" and the advertising hooks on "PluginDeposu", when present.
    MainMenuScript* mainMenu() const;
    adsManager* ads() const;

    // ==== control layouts ====
    // One In/Out pair per element of controlButtons (index in brackets) and its panel, found by name.
    // In activates the element and fades the panel in over 0.1 s; Out keeps the element active and fades
    // the panel out over 0.1 s (the layout stays, transparent, until leaving the match deactivates it).
    void oneplayer_onebuttonIn(); // [0] "onePlayer_oneButtonMode"; nothing at all during an online match
    void oneplayer_onebuttonOut();
    void twoplayers_onebuttonIn(); // [1] "twoPlayers_oneButtonMode"
    void twoplayers_onebuttonOut();
    void oneplayer_twobuttonsIn(); // [2] "onePlayer_twoButtonsMode"
    void oneplayer_twobuttonsOut();
    void twoplayers_twobuttonsIn(); // [3] "twoPlayers_TwoButtonsMode"
    void twoplayers_twobuttonsOut();
    void penaltyMode_oneButtonIn(); // [4] "penaltyMode_oneButtonMode"
    void penaltyMode_oneButtonOut();
    void multiplayer_red_onebuttonIn(); // [5] "multiplayer_RedoneButtonMode"
    void multiplayer_red_onebuttonOut();
    void multiplayer_red_twobuttonsIn(); // [6] "multiplayer_RedtwoButtonsMode"
    void multiplayer_red_twobuttonsOut();
    void multiplayer_blue_onebuttonIn(); // [7] "multiplayer_BlueoneButtonMode"
    void multiplayer_blue_onebuttonOut();
    void multiplayer_blue_twobuttonsIn(); // [8] "multiplayer_BluetwoButtonsMode"
    void multiplayer_blue_twobuttonsOut();
    void cpuvscpuIn(); // [9] "cpuvscpuModeButtons"
    void cpuvscpuOut();
    /// The layout of the current mode: online by "currentSide", else one player, two players, penalty or
    /// computer against computer; one or two buttons by oneButtonMode. For match starts and resuming.
    void controlLayoutIn();
    /// Every Out (pausing, quitting, back to the menu).
    void controlLayoutsOut();
    /// A short burst of taps on the side buttons ("fakeBotJumperAfterSingleNum"); nothing online.
    void fakeBotJumperAfterSingle();
    Sequence fakeBotJumperAfterSingleNum();
    // ==== end of control layouts ====

private:
    enum class Side { Blue, Red };
    Sequence goalSequence(Side scorer);
    Sequence autSequence(Side kicker);
    Sequence nextRound(Side kicker);
    Sequence topReset(Side kicker);
    Sequence deactivateAfter(GameObject* object, double delay);
    void startDeactivate(GameObject* object, double delay);
    void restartComputerPlayers(float delay);
    void settingsTogglesFromStore();
    void showScore(const std::vector<ui::Label*>& labels, int score);
    void winPanelIn(const char* winnerName);
    void hideWinPanel();
    void releaseOneButtonKicks();
    void clearMatchKeys();
    void stopRoundSequences();
    void clearOnlineMatchEndFlags();
    GameObject* findAny(const char* name) const;
    ballStart* ball() const;
    Player_AI* computerPlayers() const;
    crowdControl* crowd() const;
    ApiClass_* api() const;
    powerUps_* powerUpsOnBall() const;
};

} // namespace wb
