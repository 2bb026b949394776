/*
 * Shows an online country cup in the menu: it asks a server for the country list, the league
 * table, the match of the day and the team's fixtures, and posts the player's scores. Each request
 * runs as its own sequence, which waits for the download, parses it as JSON and passes it to the
 * member function named as its handler. The settings store holds whether the player has joined,
 * the chosen country code and the session id. The code must be stored before the team's data is
 * requested, and the country buttons become usable only after the country list has named them.
 */
#include "tournaments/globalWorldCup.h"

#include "menus/MainMenuScript.h"
#include "online/ApiClass_.h"
#include "online/OnlineSettings.h"
#include "persistence/Keys.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/OperationRegistry.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/WidgetTweens.h"
#include "platform/web/WebClient.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace wb {

namespace {

using Json = globalWorldCup::Json;

constexpr const char* kPanelOff = "worldCupPanelOff";
constexpr const char* kChooserOff = "chooseCountryPanelOff";
constexpr const char* kWidgetSwitchName = "widgetSwitch";
constexpr const char* kRefreshRestName = "refreshRest";

/// Element i of an array, or the value of an object's i-th member; nullptr past the end or on a scalar.
const Json* element(const Json* v, std::size_t i) {
    // A null v is accepted so lookups can be nested: readEntry passes the result of one call
    // straight into the next.
    if (!v || !v->is_structured() || i >= v->size()) return nullptr;
    if (v->is_array()) return &(*v)[i];
    auto it = v->begin();
    std::advance(it, static_cast<std::ptrdiff_t>(i));
    return &*it;
}

/// A value as its text: a string as it is, anything else as JSON writes it.
std::string textOf(const Json& v) {
    // dump() would put quotes around a string, so strings are taken as they are. The number 5
    // becomes the text 5.
    return v.is_string() ? v.get<std::string>() : v.dump();
}

/// The texts of the first `count` elements of v; false when any is missing.
bool readTexts(const Json* v, std::size_t count, std::vector<std::string>& out) {
    // On failure out keeps what was read so far: asking for three texts of a two-element array
    // returns false with two in it. Callers must check the result before indexing.
    out.clear();
    for (std::size_t k = 0; k < count; ++k) {
        const Json* e = element(v, k);
        if (!e) return false;
        out.push_back(textOf(*e));
    }
    return true;
}

/// Entry i of the answer, read as the texts of its first `count` elements.
bool readEntry(const Json& answer, std::size_t i, std::size_t count, std::vector<std::string>& out) {
    return readTexts(element(&answer, i), count, out);
}

ui::Label* labelUnder(GameObject* o, const char* name) {
    // Each step tolerates a missing object, and setText ignores the null label that results.
    GameObject* c = o ? o->child(name) : nullptr;
    return c ? c->getComponent<ui::Label>() : nullptr;
}

void setText(ui::Label* label, const std::string& text) {
    if (label) label->setText(text);
}

void fade(GameObject* o, float alpha, float duration) {
    ui::fadeObject(o, alpha, duration);
}

} // namespace

const ui::OperationTable<globalWorldCup>& globalWorldCup::operations() {
    using W = globalWorldCup;
    // The flag buttons of the chooser are not listed here; their code comes from the object's name
    // through countryButtonClicked.
    static const ui::Operation<W> kOps[] = {
        {"openWorldCupPanel", [](W& w) { w.openWorldCupPanel(); }},
        {"closeWorldCupPanel", [](W& w) { w.closeWorldCupPanel(); }},
        {"chooseCountryPanelOpen", [](W& w) { w.chooseCountryPanelOpen(); }},
        {"chooseCountryPanelClose", [](W& w) { w.chooseCountryPanelClose(); }},
        {"joinToCup", [](W& w) { w.joinToCup(); }},
        {"leaveToCup", [](W& w) { w.leaveToCup(); }},
        {"refreshAllLists", [](W& w) { w.refreshAllLists(); }},
    };
    static const ui::OperationTable<W> kTable{kObjectName, &ui::componentOn<W>, kOps};
    return kTable;
}

globalWorldCup* globalWorldCup::in(const Scene& scene) {
    GameObject* o = scene.findIncludingInactive(kObjectName);
    return o ? o->getComponent<globalWorldCup>() : nullptr;
}

// ---- scene start ----

void globalWorldCup::start() {
    // The countries and the league are requested whether or not the player has joined; the team's
    // own data is fetched only in the joined branch below.
    requestCountries();
    requestLeague();
    startSequence(kWidgetSwitchName, widgetSwitch());
    // Restores the look of the stored state. A joined player cannot join again or change country,
    // and endless mode is switched off; otherwise leaving and refreshing are disabled. The buttons
    // not touched in a branch keep the state the scene gives them.
    if (keys::get(settings(), keys::isInTheCup) == 1) {
        setButton(joinToCupButton, kDimmed, false);
        fade(currentMatchMenuWidget, 1, kMatchWidgetIn);
        getAllData();
        log::debug("welcome again bro");
        endlessToggle(false, true);
        setButton(yourCountryButton, kDimmed, false);
    } else {
        setButton(leaveToCupButton, kDimmed, false);
        setButton(refreshButton, kDimmed, false);
        fade(currentMatchMenuWidget, 0, kMatchWidgetOut);
        endlessToggle(true, false);
    }
}

// Runs without end, swapping the two widgets at every interval, so a full round takes twice
// kWidgetSwitchEvery. The first swap fades the features widget out, which expects it to be the
// visible one at the start.
Sequence globalWorldCup::widgetSwitch() {
    for (;;) {
        co_await seconds(kWidgetSwitchEvery);
        fade(featuresWidget, 0, kWidgetSwitchFade);
        fade(fullFixtureWidget, 1, kWidgetSwitchFade);
        co_await seconds(kWidgetSwitchEvery);
        fade(featuresWidget, 1, kWidgetSwitchFade);
        fade(fullFixtureWidget, 0, kWidgetSwitchFade);
    }
}

// ---- the panel and the chooser ----

void globalWorldCup::fadePanel(GameObject* panel, bool in, float duration, const char* offName) {
    if (!panel) return;
    // A switch-off still pending from an earlier close has to be stopped first. Without this, a
    // panel reopened during its fade would be deactivated while on show.
    stopSequence(offName);
    if (in) {
        panel->setActive(true);
        fade(panel, 1, duration);
        return;
    }
    fade(panel, 0, duration);
    // A faded panel leaves the scene only once it is out of sight.
    startSequence(offName, [](GameObject* p, double after) -> Sequence {
        // The panel and the delay arrive as parameters because a coroutine copies its parameters
        // into its own frame. Captures would stay in the lambda object, which is gone by the time
        // the wait ends.
        co_await seconds(after);
        p->setActive(false);
    }(panel, duration));
}

void globalWorldCup::openWorldCupPanel() {
    panelOpen_ = true;
    fadePanel(worldCupMainPanel, true, kPanelFade, kPanelOff);
    // The chooser opens by itself the first time the panel is shown. The key is set right away, so
    // closing the chooser without a choice does not bring it back on the next opening.
    if (keys::get(settings(), keys::firstTimeChoose) == 0) {
        chooseCountryPanelOpen();
        keys::set(settings(), keys::firstTimeChoose, 1);
    }
}

void globalWorldCup::closeWorldCupPanel() {
    panelOpen_ = false;
    fadePanel(worldCupMainPanel, false, kPanelFade, kPanelOff);
}

void globalWorldCup::chooseCountryPanelOpen() {
    chooserOpen_ = true;
    fadePanel(chooseCountryPanel, true, kChooserFade, kChooserOff);
}

void globalWorldCup::chooseCountryPanelClose() {
    chooserOpen_ = false;
    fadePanel(chooseCountryPanel, false, kChooserFade, kChooserOff);
}

void globalWorldCup::backKey() {
    // With the chooser open, the first press closes it and a second one closes the cup panel.
    chooserOpen_ ? chooseCountryPanelClose() : closeWorldCupPanel();
}

// ---- the country ----

void globalWorldCup::chooseCountry(const std::string& code) {
    // Only stores the code. The team's requests read it when they are next sent, for example on
    // joining.
    keys::set(settings(), keys::currentCountryIoc, code);
    log::debug(code);
    chooseCountryPanelClose();
}

void globalWorldCup::countryButtonClicked(const GameObject& button) {
    // Until countryListAnswer has run, the list is empty and the buttons carry their scene names.
    // The lookup keeps such a name from being stored as a country.
    if (std::find(countriesIOC.begin(), countriesIOC.end(), button.name) == countriesIOC.end()) {
        log::debug("World Cup: the countries have not come yet; \"" + button.name + "\" is no country");
        return;
    }
    chooseCountry(button.name);
}

void globalWorldCup::joinLeague(const std::string& code) {
    // Stored before getAllData, because teamQuery reads the code while the requests are being
    // built.
    keys::set(settings(), keys::currentCountryIoc, code);
    getAllData();
}

// ---- joining and leaving ----

void globalWorldCup::joinToCup() {
    SettingsStore& store = settings();
    // A second call while joined changes nothing and sends no requests.
    if (keys::get(store, keys::isInTheCup) != 0) return;
    log::debug("u r in bro");
    getAllData();
    keys::set(store, keys::isInTheCup, 1);
    setButton(joinToCupButton, kDimmed, false);
    setButton(leaveToCupButton, 1, true);
    setButton(refreshButton, 1, true);
    // The country button is disabled for as long as the player is in the cup and enabled again by
    // leaveToCup, so the team cannot be changed with it in between.
    setButton(yourCountryButton, kDimmed, false);
    fade(currentMatchMenuWidget, 1, kMatchWidgetIn);
    endlessToggle(false, true);
}

void globalWorldCup::leaveToCup() {
    // Leaving is local: the flag is cleared and nothing is sent to the server. The country code
    // and session id stay stored.
    keys::set(settings(), keys::isInTheCup, 0);
    setText(yourStatusBar, kChooseYourTeam);
    setButton(leaveToCupButton, kDimmed, false);
    setButton(joinToCupButton, 1, true);
    setButton(yourCountryButton, 1, true);
    fade(currentMatchMenuWidget, 0, kMatchWidgetOut);
    endlessToggle(true, false);
}

void globalWorldCup::refreshAllLists() {
    if (!refreshClick) return;
    setButton(refreshButton, kDimmed, false);
    refreshClick = false;
    startSequence(kRefreshRestName, refreshRest());
}

Sequence globalWorldCup::refreshRest() {
    co_await seconds(kRefreshRest);
    setButton(refreshButton, 1, true);
    refreshClick = true;
}

void globalWorldCup::setButton(ui::Button* button, float alpha, bool enabled) {
    if (!button) return;
    // Takes effect at once, while the alpha is still on its way to the new value.
    button->isEnabled = enabled;
    // The whole button fades, its text with it, through the canvas group its layout gives it.
    GameObject& o = button->gameObject();
    if (auto* group = o.getComponent<ui::CanvasGroup>()) {
        // Ends tweens still running on the button's object, so an earlier fade does not work
        // against the one started on the group.
        scene().tweens().killTarget(&o);
        ui::fadeAlpha(*group, alpha, kButtonFade);
    } else {
        fade(&o, alpha, kButtonFade);
    }
}

void globalWorldCup::endlessToggle(bool enabled, bool switchOff) {
    if (menuEndessToggleButton) menuEndessToggleButton->isEnabled = enabled;
    // Joining disables the toggle and also turns the mode off. Leaving only enables the toggle
    // again, and the mode stays as it is until the player uses it.
    if (!switchOff) return;
    GameObject* o = scene().findIncludingInactive(MainMenuScript::kObjectName);
    if (auto* menu = o ? o->getComponent<MainMenuScript>() : nullptr) menu->switchEndlessOff();
}

// ---- requests ----

void globalWorldCup::request(const std::string& path, Handler handler) {
    WebClient* web = scene().system<WebClient>();
    if (!web) { // a scene off the network: a test, a headless match
        log::debug("World Cup: no web for " + path);
        return;
    }
    const std::string url = OnlineSettings::of(scene()).worldCup() + path;
    // The counter gives every request a sequence name of its own, such as worldCupRequest1 and
    // then worldCupRequest2. The requests getAllData sends can therefore wait side by side, and
    // their answers may arrive in any order.
    startSequence("worldCupRequest" + std::to_string(++requests_), answerOf(web->get(url), path, handler));
}

// Download and text are taken by value, so they live in the coroutine's frame and outlast the
// caller.
Sequence globalWorldCup::answerOf(std::shared_ptr<WebDownload> download, std::string what, Handler handler) {
    while (!download->done())
        co_await nextFrame();
    // After a failed download the handler is not called, so lists and labels keep their earlier
    // contents. There is no retry.
    if (!download->error().empty()) {
        log::debug("World Cup: " + what + " failed: " + download->error());
        co_return;
    }
    // The false argument turns exceptions off: malformed text gives a discarded value, which is
    // tested below, instead of throwing out of the sequence.
    const Json answer = Json::parse(download->text(), nullptr, false);
    // The parsed value holds its own copy of the data, so this sequence can drop its hold on the
    // download before the handler runs.
    download.reset();
    if (answer.is_discarded()) {
        log::debug("World Cup: the answer of " + what + " is not JSON");
        co_return;
    }
    (this->*handler)(answer);
}

std::string globalWorldCup::teamQuery() const {
    // Escaped so that a character with a meaning in a query, such as an ampersand, stays part of
    // the value.
    return "&team=" + ApiClass_::escapeValue(keys::get(settings(), keys::currentCountryIoc));
}

void globalWorldCup::requestCountries() {
    request("/export.php?countries", &globalWorldCup::countryListAnswer);
}

void globalWorldCup::requestLeague() {
    request("/export.php?league", &globalWorldCup::leagueAnswer);
}

// Sends four independent requests. The first brings the session id that sendScore later reports
// with, and the middle two are tied to the stored country.
void globalWorldCup::getAllData() {
    request("/export.php?start_match", &globalWorldCup::sessionIdAnswer);
    request("/export.php?now_playing" + teamQuery(), &globalWorldCup::matchOfTheDayAnswer);
    request("/export.php?my_matches" + teamQuery(), &globalWorldCup::fixturesAnswer);
    requestLeague();
}

// The computer's goals come first: sendScore(2, 5) posts the score as 2-5. Swapping the arguments
// would still give a well-formed score, but for the wrong side.
void globalWorldCup::sendScore(int cpuScore, int yourScore) {
    WebClient* web = scene().system<WebClient>();
    if (!web) return;
    const SettingsStore& store = settings();
    const std::string url = OnlineSettings::of(scene()).worldCup() + "/import.php?send_score";
    auto download = web->postForm(url, {{"team", keys::get(store, keys::currentCountryIoc)},
                                        {"score", std::to_string(cpuScore) + "-" + std::to_string(yourScore)},
                                        {"sess_id", keys::get(store, keys::sessionId)}});
    // Posts directly instead of going through request, which only does gets, but shares its
    // counter so the sequence names stay distinct.
    startSequence("worldCupRequest" + std::to_string(++requests_),
                  answerOf(std::move(download), "send_score", &globalWorldCup::scoreAnswer));
}

// ---- answers ----

void globalWorldCup::countryListAnswer(const Json& answer) {
    // Fills two parallel lists, with the name at 0 and the code at 1 of each entry. If an entry is
    // missing, the lists keep what came before it and the buttons are left untouched.
    countries.clear();
    countriesIOC.clear();
    std::vector<std::string> entry;
    for (std::size_t k = 0; k < kCountries; ++k) {
        if (!readEntry(answer, k, 2, entry)) return;
        countries.push_back(entry[0]);
        countriesIOC.push_back(entry[1]);
    }
    for (std::size_t g = 0; g < kButtonGroups; ++g) {
        GameObject* group = countryButtons[g];
        if (!group) continue;
        const auto& buttons = group->transform().children();
        for (std::size_t j = 0; j < kButtonsPerGroup && j < buttons.size(); ++j) {
            // Groups take consecutive stretches of the list: the first button of the second group
            // gets index kButtonsPerGroup. The list is complete here, so kCountries must be at
            // least the number of groups times the buttons in each.
            const std::string& code = countriesIOC[g * kButtonsPerGroup + j];
            GameObject& button = buttons[j]->gameObject();
            setText(labelUnder(&button, "CountryName"), code);
            if (GameObject* s = button.child("Sprite"))
                if (auto* sprite = s->getComponent<ui::Sprite>()) sprite->spriteName = code;
            // The name is what countryButtonClicked looks up, so this is the step that makes the
            // button selectable.
            button.name = code;
        }
    }
}

void globalWorldCup::leagueAnswer(const Json& answer) {
    scoreBoardCountryNames.clear();
    scoreBoardCountryScores.clear();
    ui::Label* table = labelUnder(fullFixtureWidget, "Table");
    ui::Label* points = labelUnder(fullFixtureWidget, "Points");
    // The labels are emptied before the answer is read, so an incomplete table leaves them blank
    // instead of showing old standings.
    setText(top10List, "");
    setText(table, "");
    setText(points, "");
    std::vector<std::string> entry;
    for (std::size_t i = 0; i < kCountries; ++i) {
        if (!readEntry(answer, i, 2, entry)) return;
        scoreBoardCountryNames.push_back(entry[0]);
        scoreBoardCountryScores.push_back(entry[1]);
    }
    std::string top;
    // Reached only with all kCountries entries read. The lists are indexed without a check, so
    // kTopTen and kTableRows must not exceed kCountries.
    for (std::size_t i = 1; i <= kTopTen; ++i)
        top += std::to_string(i) + ". " + scoreBoardCountryNames[i - 1] + "\n";
    std::string rows, rowPoints;
    for (std::size_t i = 1; i <= kTableRows; ++i) {
        // The break goes before each row but the first, so neither text ends in an empty line.
        // Names and points are separate labels, and row i of one belongs to row i of the other.
        const char* gap = i == 1 ? "" : "\n";
        rows += gap + std::to_string(i) + ". " + scoreBoardCountryNames[i - 1];
        rowPoints += gap + scoreBoardCountryScores[i - 1];
    }
    setText(top10List, top);
    setText(table, rows);
    setText(points, rowPoints);
}

void globalWorldCup::sessionIdAnswer(const Json& answer) {
    const Json* id = element(&answer, 0);
    if (!id) return;
    const std::string session = textOf(*id);
    // The id lets its holder report a score: the log shows only its start.
    log::debug("sessionID " + session.substr(0, 4) + "…");
    // sendScore sends this id with the result. An answer without a first element returns above and
    // leaves the earlier id in place.
    keys::set(settings(), keys::sessionId, session);
}

void globalWorldCup::matchOfTheDayAnswer(const Json& answer) {
    std::vector<std::string> match;
    // Expects the opponent at 0, two further texts, the one at 2 being the match time, and the
    // flag at 3. An answer missing any of them changes nothing.
    if (!readTexts(&answer, 3, match)) return;
    const Json* flag = element(&answer, 3);
    if (!flag || !flag->is_number_integer()) return; // any other flag changes nothing
    const std::string& opponent = match[0];
    SettingsStore& store = settings();
    const std::string code = keys::get(store, keys::currentCountryIoc);
    const auto flagValue = flag->get<long long>();
    // Flag 0 means the match is today. The opponent and time are shown as received, and the
    // availability key is set to 1.
    if (flagValue == 0) {
        currentMatchInfo = match;
        keys::set(store, keys::isTodayMatchAvailable, 1);
        setText(yourStatusBar, code + " Vs. " + opponent + "\n" + match[2]);
        showMatch(opponent, match[2]);
    } else if (flagValue == 1) {
        // Flag 1 means the next match is on another day. The list keeps its three places, but the
        // first and last now hold whole sentences, and the last one goes where the bare time would
        // otherwise stand.
        currentMatchInfo = {"You're next match is tomorrow Vs. " + opponent, match[1],
                            "You have not more match today. Your next match is : " + match[2]};
        setText(yourStatusBar, currentMatchInfo[0]);
        keys::set(store, keys::isTodayMatchAvailable, 0);
        showMatch(opponent, currentMatchInfo[2]);
    }
}

void globalWorldCup::showMatch(const std::string& opponent, const std::string& timeText) {
    const std::string code = keys::get(settings(), keys::currentCountryIoc);
    setText(currentCountryName, code);
    setText(opponentCountryName, opponent);
    setText(currentMatchTimeonMenu, timeText);
    // The code serves as the sprite name too, so the opponent's text in the answer has to be a
    // code with a flag sprite of that name.
    if (currentCountryFlag) currentCountryFlag->spriteName = code;
    if (opponentCountryFlag) opponentCountryFlag->spriteName = opponent;
}

void globalWorldCup::fixturesAnswer(const Json& answer) {
    // Three parallel lists in which index i is one match. In the answer the opponent comes first,
    // then the own team, then the time.
    todayFixtureMyTeam.clear();
    todayFixtureMyOpponents.clear();
    todayFixtureMyMatchTimes.clear();
    std::vector<std::string> entry;
    for (std::size_t i = 0; i < kFixtures; ++i) {
        // An entry is added only after all three of its texts were read, so the lists stay equally
        // long. With two complete entries in the answer, each list ends with two.
        if (!readEntry(answer, i, 3, entry)) return;
        todayFixtureMyOpponents.push_back(entry[0]);
        todayFixtureMyTeam.push_back(entry[1]);
        todayFixtureMyMatchTimes.push_back(entry[2]);
    }
}

void globalWorldCup::scoreAnswer(const Json& answer) {
    // The server's reply to a posted score is only logged; no stored or shown value depends on it.
    if (const Json* result = element(&answer, 0)) log::debug(textOf(*result));
}

} // namespace wb
