#pragma once
// The World Cup: a league of 48 countries that the World Cup service runs. The player chooses a country,
// joins, and follows the league table, a top-ten list, the country's match of the day and its coming
// fixtures on the World Cup panel (assets/ui/worldcup.json). It talks to the service itself, with plain
// GETs and one form POST through the scene's WebClient: no time limit, no retry, no request hash. Answers
// are JSON arrays read by position; an answer that is not JSON, or shorter than what a handler reads, ends
// that handler where it stands (what it already cleared or wrote stays so). Nothing in the game plays a
// World Cup match, so nothing calls sendScore.
//
// It sits on an object of its own that stays active, so that its widget switch and its requests run while
// the panel is closed. Depends on the scene, sequences, tweens, the UI model, the web and the menu (the
// endless toggle it switches off while the player is in the cup).

#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"
#include "platform/ui/Operation.h"

#include <array>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace wb {

class GameObject;
class Scene;
class WebDownload;
namespace ui {
class Button;
class Label;
class Sprite;
} // namespace ui

class globalWorldCup : public Component {
public:
    using Json = nlohmann::ordered_json; // an object's members count in the order the answer has them

    static constexpr const char* kObjectName = "globalWorldCup";
    static constexpr std::size_t kCountries = 48;
    static constexpr std::size_t kButtonGroups = 6;    // countryButtons1 … countryButtons6 …
    static constexpr std::size_t kButtonsPerGroup = 8; // … of 8 buttons each
    static constexpr std::size_t kTopTen = 10;         // lines of top10List
    static constexpr std::size_t kTableRows = 11;      // rows of the "Table" and "Points" labels
    static constexpr std::size_t kFixtures = 7;        // coming matches of the fixtures answer
    static constexpr double kRefreshRest = 10.0;       // s the refresh button rests after a press
    static constexpr double kWidgetSwitchEvery = 5.0;  // s each of the two widgets shows
    static constexpr float kWidgetSwitchFade = 0.3f;   // s
    static constexpr float kPanelFade = 0.15f;         // s the panel fades in or out
    static constexpr float kChooserFade = 0.2f;        // s the country chooser fades in or out
    static constexpr float kButtonFade = 0.25f;        // s a button dims or lights up
    static constexpr float kMatchWidgetIn = 0.5f;      // s the match of the day fades in …
    static constexpr float kMatchWidgetOut = 0.25f;    // … and out
    static constexpr float kDimmed = 0.2f;             // alpha of a button that cannot be used
    static constexpr const char* kChooseYourTeam = "Choose Your Team !";

    // ---- state ----
    bool refreshClick = true; // the refresh button may be used

    // ---- scene references ----
    ui::Button* joinToCupButton = nullptr;
    ui::Button* leaveToCupButton = nullptr;
    ui::Button* refreshButton = nullptr;
    ui::Button* yourCountryButton = nullptr;
    ui::Label* top10List = nullptr;     // the top ten, a line each
    ui::Label* yourStatusBar = nullptr; // the player's situation
    GameObject* worldCupMainPanel = nullptr;
    GameObject* chooseCountryPanel = nullptr;
    GameObject* currentMatchMenuWidget = nullptr; // the match of the day
    ui::Sprite* currentCountryFlag = nullptr;
    ui::Sprite* opponentCountryFlag = nullptr;
    ui::Label* currentCountryName = nullptr;
    ui::Label* opponentCountryName = nullptr;
    ui::Label* currentMatchTimeonMenu = nullptr;
    ui::Button* menuEndessToggleButton = nullptr; // the settings panel's endless-mode toggle
    GameObject* featuresWidget = nullptr;         // shown in turn with …
    GameObject* fullFixtureWidget = nullptr;      // … this one, which has the labels "Table" and "Points"
    /// countryButtons1 … countryButtons6: 8 buttons each, with the children "CountryName" and "Sprite".
    std::array<GameObject*, kButtonGroups> countryButtons{};

    // ---- lists from the service ----
    std::vector<std::string> countries;               // the 48 names …
    std::vector<std::string> countriesIOC;            // … and codes, which are also the flags' sprite names
    std::vector<std::string> scoreBoardCountryNames;  // the league in table order
    std::vector<std::string> scoreBoardCountryScores; //
    std::vector<std::string> todayFixtureMyTeam;      // the coming matches (nothing shows them)
    std::vector<std::string> todayFixtureMyOpponents; //
    std::vector<std::string> todayFixtureMyMatchTimes; //
    /// Opponent, team, time of the match of the day (or the texts of tomorrow's).
    std::vector<std::string> currentMatchInfo = std::vector<std::string>(3);

    /// The operations the panel's buttons name (the country buttons call countryButtonClicked).
    static const ui::OperationTable<globalWorldCup>& operations();
    /// The scene's World Cup, or nullptr.
    static globalWorldCup* in(const Scene& scene);

    /// Loads the countries and the league, starts the widget switch, sets the buttons up by "isInTheCup".
    void start() override;

    void openWorldCupPanel();
    void closeWorldCupPanel();
    void chooseCountryPanelOpen();
    void chooseCountryPanelClose();
    /// Stores the chosen country and closes the chooser.
    void chooseCountry(const std::string& code);
    /// A country button: its object's name is its code. One that carries no code yet (the country list
    /// has not come) chooses nothing.
    void countryButtonClicked(const GameObject& button);
    void joinToCup();
    void leaveToCup();
    /// Stores the country and loads all data for it.
    void joinLeague(const std::string& code);
    /// Loads the session id, the match of the day, the fixtures and the league.
    void getAllData();
    /// The refresh button: rests for 10 s; it reloads nothing.
    void refreshAllLists();
    /// Reports a match of the player's country: "cpu-you" with the stored session id.
    void sendScore(int cpuScore, int yourScore);
    const std::string& getOpponentTeam() const { return currentMatchInfo[0]; }
    const std::string& getCurrentTeam() const { return currentMatchInfo[1]; }
    const std::string& getCurrentMatchTime() const { return currentMatchInfo[2]; }

    /// The panel or its chooser is open: the back key closes the one on top.
    bool ownsBackKey() const { return panelOpen_ || chooserOpen_; }
    void backKey();

    // ---- answers ----
    void countryListAnswer(const Json& answer);
    void leagueAnswer(const Json& answer);
    void sessionIdAnswer(const Json& answer);
    void matchOfTheDayAnswer(const Json& answer);
    void fixturesAnswer(const Json& answer);
    void scoreAnswer(const Json& answer);

    // ---- timed sequences ----
    Sequence widgetSwitch();
    Sequence refreshRest();

private:
    using Handler = void (globalWorldCup::*)(const Json&);
    /// GETs ORIGIN + path and hands the parsed answer to the handler.
    void request(const std::string& path, Handler handler);
    Sequence answerOf(std::shared_ptr<WebDownload> download, std::string what, Handler handler);
    std::string teamQuery() const;
    void requestCountries();
    void requestLeague();
    void fadePanel(GameObject* panel, bool in, float duration, const char* offName);
    void setButton(ui::Button* button, float alpha, bool enabled);
    void endlessToggle(bool enabled, bool switchOff);
    void showMatch(const std::string& opponent, const std::string& timeText);

    int requests_ = 0; // names the request sequences apart, so one never ends another
    bool panelOpen_ = false;
    bool chooserOpen_ = false;
};

} // namespace wb
