#pragma once
// The main menu on "MainMenuButtonsPanel": its buttons turn into matches. A local match goes mode button →
// uniform shop → its ready button → match settings → its start button → match; the shop and the match
// settings are panels of Customization, which the menu only opens and closes. The online service and the
// cup tournaments start their matches through it too. It also shows the "you" arrows over the human's
// figures at a kick-off, spins the gold coin icons while no human plays, and fades the daily reward
// calendar in and out with its claim presentation. Virtual where tests listen in.

#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"
#include "platform/ui/Operation.h"

#include <memory>
#include <vector>

namespace wb {

class GameObject;
class MainScript;
class Customization;
class SceneLoadOperation;
namespace ui {
class Label;
class Sprite;
} // namespace ui

class MainMenuScript : public Component {
public:
    /// The operations its buttons name.
    static const ui::OperationTable<MainMenuScript>& operations();
    static constexpr const char* kObjectName = "MainMenuButtonsPanel";
    static constexpr double kSpamGuard = 1.5;    // s a pressed ready or start button stays deaf
    static constexpr double kArrowsShown = 5.25; // s the "you" arrows stay up
    static constexpr double kGoldSpinStep = 0.1; // s between the frames of the spinning gold icons
    static constexpr int kGoldSpinFrames = 8;    // "gold1" … "gold8"

    GameObject* blueCustPanel = nullptr;            // the uniform shop panel
    std::vector<ui::Sprite*> goldSpriteObjs;        // the seven gold coin icons that spin
    GameObject* tournamentPanel = nullptr;          // the cup-tournament screen
    GameObject* Canvas = nullptr;                   // the daily-reward canvas, faded through its CanvasGroup
    ui::Label* dailyrewLabelAmounthtext1 = nullptr; // the two labels of the daily-reward amount
    ui::Label* dailyrewLabelAmounthtext2 = nullptr; //
    MainScript* m = nullptr;                        // the match controller, taken when the scene starts
    bool startMatchButtonSpamFlag = true;           // the match-settings start button may act
    bool readyToGoButtonSpamFlag = true;            // the shop's ready button may act
    std::shared_ptr<SceneLoadOperation> practiceLoad; // the practice pitch's load, once asked for

    // ---- from the mode buttons to a match ----
    void onePlayerStart();
    void twoPlayerStart();
    void cpuvscpuPlayerStart();
    /// The shop's ready button: shop → match settings (offline only).
    void readyToGoMatchSettingsScreen();
    /// The match-settings start button: starts the match of the stored set-up.
    void StartAfterMatchSettings();
    /// Sets up and starts a one-player match, or an online one on the stored side.
    void onePlayergo();
    void twoPlayersgo();
    void cpuvscpuPlayersgo();
    /// Penalty mode: only its control layout shows, and the back key pauses it.
    void penaltyMode();
    /// Back to the menu from penalty mode: the menu shows, the play modes clear and the layout goes.
    void turnToMainMenu();
    /// The PRACTICE button: the flat practice pitch takes over from the match scene (its back key returns).
    void practice2dStart();
    /// Endless mode off, in the store and on the settings panel's tick (cup, online and World Cup).
    void switchEndlessOff();

    // ---- cup-tournament screen ----
    void playerTournamentMode();
    void closeTournamentModeScreen();

    // ---- "you" arrows ----
    /// Team 1: the arrows over Blue (a one-player match); 2: all four; 0: those over Red; others none.
    virtual void arrowActivatorTrig(int team);
    virtual void arrowActivatorStop();

    // ---- daily reward ----
    void dailyAc();
    void closeDailyFull();
    /// The claim presentation of a day's prize; started by name ("claimclaim") by the calendar.
    Sequence claimclaim(int GoldAmounth);

    void start() override;
    /// A menu faded out stays in the scene: its buttons take no touch while it is not shown.
    void update() override;

private:
    Sequence arrowActivator(int team);
    Sequence goldSpin();
    bool cameraRigRunning() const;
    void openShop(bool onePlayer);
    void fadeMenu(float alpha);
    void fadeDailyCanvas(float alpha, float duration, bool interactable);
    void releaseKicks();
    Customization* shop() const;
};

} // namespace wb
