#pragma once
// Pause, quit, the settings panel with its five toggles, the three cameras and the back key, on "MainObj"
// beside the match controller whose fields they work on (its pause, quit and panel flags, its panels and
// cameras). Its buttons name its operations (operations()); the controller's operations of the same names
// lead here too.
//
// The back key, every frame: the rows of backKeyRows() are tested top to bottom and the first whose
// condition holds owns the frame; only that row looks at the key. So a back key closes the topmost open
// panel and nothing else, and only with every panel closed does it pause, resume or lead out of the app.
//
// Pausing sets the time scale to 0, so everything the pause panel shows moves on real time.

#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"
#include "platform/ui/Operation.h"

#include <span>
#include <string>

namespace wb {

class GameObject;
class MainScript;

class InMatchMenu : public Component {
public:
    /// The operations its buttons name; it stands on the match controller's object.
    static const ui::OperationTable<InMatchMenu>& operations();
    static constexpr const char* kQuitCountdown = "quitFunction";
    static constexpr double kPanelOffDelay = 0.3; // s: a closed panel is deactivated this late

    /// One row of the back-key chain: while `owns` holds, the row owns the frame; `onBack` runs if the back
    /// key went down in it, `onY` (the shop's only) if Y did.
    struct BackKeyRow {
        const char* name; // the flag or state it tests, for logs and tests
        bool (*owns)(const MainScript&);
        void (*onBack)(InMatchMenu&, MainScript&);
        void (*onY)(InMatchMenu&, MainScript&) = nullptr;
    };
    static std::span<const BackKeyRow> backKeyRows();
    /// The row that owns the frame now (nullptr while the back key is switched off).
    const BackKeyRow* owningRow() const;
    /// Every frame, before the goal limit is refreshed.
    void backKeyHandling();

    // ---- pause ----
    /// Pauses an offline match, or asks whether to leave an online one (only while goals may be scored).
    void stopFunction();
    void contiuneFunction();
    /// Leaves the match for the menu; refused in a cup match with the tournament's own question.
    void returnMenuinGame();
    void returnMenu_inGameWidgetsOutFunction();
    void areyousureexitButtonIn();
    void areyousureexitButtonOut();

    // ---- quit ----
    /// The back key in the menu: the countdown panel from "3"; a second back key meanwhile quits.
    void quitPanelIn();
    /// The countdown itself, started by name (kQuitCountdown).
    Sequence quitFunction();
    void quitBackFunction();

    // ---- settings ----
    void settingsMenuIn();
    void settingsMenuOut();
    void musicToggleFunction();
    void effectToggleFunction();
    void replaysToggleFunction();
    void twoButtonsToggleFunction();
    void endlessToggleFunction();
    /// At scene start: the ticks and the sound emitters as the store has them (the controller has set its
    /// preference fields).
    void settingsTogglesFromStore();

    // ---- cameras ----
    void CheckCam();
    void ChangeCam();

    void awake() override;

private:
    MainScript& m() const { return *m_; }
    void showCamera(int index);
    void tick(const char* spriteName, bool shown, bool atOnce);
    void slidePauseButtons(bool shown);
    void fadeNames(float alpha);
    void deactivateLater(const char* name, GameObject* object, double delay);
    Sequence deactivateAfter(GameObject* object, double delay);
    GameObject* findAny(const char* name) const;
    void clickSound();

    MainScript* m_ = nullptr;
};

} // namespace wb
