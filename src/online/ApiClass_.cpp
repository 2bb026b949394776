/*
 * Runs the online side of the game against a web service: it sends requests, retries failed ones,
 * and turns the answers into labels, stored account data and the steps of an online match. A
 * request carries the name of its handler as text; getRequest looks that name up in a table once
 * the answer has been parsed and starts the handler as a sequence. The account flow begins in
 * startFake, and a match runs from enterRoom through getOpponentUsers and startGameApi to
 * endGameFunction. These steps share the stored settings, the opponent arrays and feeTaken_, which
 * holds a paid fee until the service has accepted the match.
 */
#include "online/ApiClass_.h"

#include "economy/Customization.h"
#include "economy/GoldBalance.h"
#include "economy/GoldRewards.h"
#include "match/MainScript.h"
#include "menus/MainMenuScript.h"
#include "menus/effectController.h"
#include "online/MultiplayerMatch.h"
#include "online/OnlineSettings.h"
#include "persistence/Keys.h"
#include "platform/digest/RequestHash.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/settings/SettingsStore.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/WidgetTweens.h"
#include "platform/web/WebClient.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>

namespace wb {

namespace {

using Json = nlohmann::json;

constexpr const char* kImportPath = "/games/Tamblor/import/";
// Compared as a whole with the stored netStatus; any other text counts as offline.
constexpr const char* kOk = "NetVerified";

// The search panel's status lines: every text goes to both.
constexpr const char* kSearchStatus[] = {"searchingPlayer_mp", "searchingPlayer_mpS"};
// The blanks pad the four texts to one length, so the text does not change its width as the dots
// run. cycleTexts reads exactly four entries, so each of these tables needs four.
constexpr const char* kSearchingTexts[] = {"SEARCHING A PLAYER.  ", "SEARCHING A PLAYER.. ",
                                           "SEARCHING A PLAYER...", "SEARCHING A PLAYER   "};
// The same text four times, because cycleTexts steps through four entries even when nothing should
// appear to move.
constexpr const char* kFoundTexts[] = {"PLAYER FOUND!", "PLAYER FOUND!", "PLAYER FOUND!", "PLAYER FOUND!"};
constexpr const char* kStartingTexts[] = {"MATCH STARTING.  ", "MATCH STARTING.. ", "MATCH STARTING...",
                                          "MATCH STARTING   "};
constexpr const char* kConnectTexts[] = {"CONNECTING TO SERVER.  ", "CONNECTING TO SERVER.. ",
                                         "CONNECTING TO SERVER...", "CONNECTING TO SERVER   "};
constexpr const char* kLoginTexts[] = {"LOGGING IN.  ", "LOGGING IN.. ", "LOGGING IN...", "LOGGING IN   "};
constexpr const char* kCheckingTexts[] = {"CHECKING.  ", "CHECKING.. ", "CHECKING...", "CHECKING   "};

// The search panel's halves, per side (0 Red, 1 Blue): two name labels, two score labels, two figures
// (numbered 1 and 2) and the in-match name label.
struct Half {
    const char* nicks[2];
    const char* ranks[2];
    // For the player's own half figure1 wears the pivot's uniform and figure2 the guard's; for a
    // candidate they take oppFoundedForms1 and oppFoundedForms2.
    const char* figure1;
    const char* figure2;
    const char* playerinfo;
};
// Indexed by the stored currentSide: showOwnHalf takes kHalves[side] and showCandidate the other
// one, kHalves[1 - side]. The order Red, Blue must therefore match the values 0 and 1.
constexpr Half kHalves[2] = {
    {{"RedNickSearchingPlayer_mp", "RedNickSearchingPlayer_mpS"},
     {"RedRank_mp", "RedRank_mpS"},
     "mpRedPlayer1Dummy",
     "mpRedPlayer2Dummy",
     "playerinfo_Red"},
    {{"BlueNickSearchingPlayer_mp", "BlueNickSearchingPlayer_mpS"},
     {"BlueRank_mp", "BlueRank_mpS"},
     "mpBluePlayer1Dummy",
     "mpBluePlayer2Dummy",
     "playerinfo_Blue"},
};
// The figures of both halves, shown when a search starts, undressed to a common uniform by
// resetAllData and hidden when the search ends either way.
constexpr const char* kSearchDummies[] = {"mpRedPlayer1Dummy", "mpRedPlayer2Dummy", "mpBluePlayer1Dummy",
                                          "mpBluePlayer2Dummy"};

/// `status` of an answer when it is a JSON integer.
std::optional<int> statusOf(const Json& answer) {
    if (!answer.is_object()) return std::nullopt;
    auto it = answer.find("status");
    // Strict on purpose of type: 1 is a status, while "1", 1.0 and true are not. The handlers stop
    // when they get nothing here, and startGameApi also returns the fee.
    if (it == answer.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<int>();
}

/// A JSON integer member, or nothing.
std::optional<int> integerField(const Json& answer, const char* name) {
    if (!answer.is_object()) return std::nullopt;
    auto it = answer.find(name);
    // As strict as statusOf, so a count sent as text reads as missing here; numberOf is the
    // lenient reader.
    if (it == answer.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<int>();
}

/// A scalar as the labels show it: a text as it is, anything else as JSON writes it.
std::string scalarText(const Json& v) {
    // Both 12 and "12" come out as 12, without quotes, so labels do not depend on which of the two
    // the service sends. A JSON null becomes the word null.
    return v.is_string() ? v.get<std::string>() : v.dump();
}

/// A number or a numeric text as an int.
std::optional<int> numberOf(const Json& v) {
    if (v.is_number_integer()) return v.get<int>();
    // The fraction is cut off, not rounded: 12.9 gives 12.
    if (v.is_number_float()) return static_cast<int>(v.get<double>());
    if (!v.is_string()) return std::nullopt;
    const std::string& s = v.get_ref<const std::string&>();
    int n = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    // The whole text has to be a number that fits an int: "12" gives 12, while "12a", " 12", an
    // empty text and an overflowing one give nothing.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return n;
}

// Returns a pointer into the answer itself, valid only while that answer lives unchanged. The
// handlers take their answer by value, which keeps it in the sequence's own frame across waits. A
// member that is present but null still gives a pointer.
const Json* member(const Json& answer, const char* name) {
    if (!answer.is_object()) return nullptr;
    auto it = answer.find(name);
    return it == answer.end() ? nullptr : &*it;
}

// Counts characters, not bytes, by skipping UTF-8 continuation bytes (binary 10xxxxxx). An "ö" is
// the two bytes C3 B6, of which only C3 counts, so its length is 1.
std::size_t utf8Length(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Takes bytes off the end up to and including the first one that is not a continuation byte, so no
// half character remains. With "aö" (61 C3 B6) it removes B6, then C3, and stops at "a"; an empty
// text stays empty.
void dropLastCharacter(std::string& s) {
    while (!s.empty()) {
        const auto c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) return;
    }
}

ui::Label* labelOf(GameObject* o) {
    return o ? o->getComponent<ui::Label>() : nullptr;
}

void fade(GameObject* o, float alpha, float duration) {
    ui::fadeObject(o, alpha, duration);
}

// Changes the colour over the given duration, where setColor below does it at once; both do
// nothing for a missing object or one without a widget.
void tint(GameObject* o, const Color& c, float duration) {
    if (auto* w = o ? o->getComponent<ui::Widget>() : nullptr) ui::tweenColor(*w, c, duration);
}

void setColor(GameObject* o, const Color& c) {
    if (auto* w = o ? o->getComponent<ui::Widget>() : nullptr) w->color = c;
}

void setActive(GameObject* o, bool on) {
    if (o) o->setActive(on);
}

// May be null, when the scene has no tagged object or the object lacks the component; callers test
// it and go on without sound.
effectController* effects(const Scene& scene) {
    GameObject* o = scene.findWithTag(effectController::kTag);
    return o ? o->getComponent<effectController>() : nullptr;
}

using HandlerTable = std::map<std::string, ApiClass_::Handler, std::less<>>;

// Maps the handler names given to request onto member functions. The table is built on first use,
// and std::less<> lets find take a string_view without making a string. A new handler has to be
// entered here under exactly the name its request passes, or its answer is only logged as a
// warning.
const HandlerTable& handlers() {
    using A = ApiClass_;
    static const HandlerTable table = {
        {"firstRegistrationForRegister", &A::firstRegistrationForRegister},
        {"firstRegistrationForLogin", &A::firstRegistrationForLogin},
        {"userNickNameRegistration", &A::userNickNameRegistration},
        {"leaderBoard", &A::leaderBoard},
        {"leaderBoard_2", &A::leaderBoard_2},
        {"FullleaderBoard", &A::FullleaderBoard},
        {"getMyInfo", &A::getMyInfo},
        {"getMyInfo_2", &A::getMyInfo_2},
        {"getSeasonInfo", &A::getSeasonInfo},
        {"givePenaltyForLeavers", &A::givePenaltyForLeavers},
        {"getHourlyOnlineCountNum_1", &A::getHourlyOnlineCountNum_1},
        {"getHourlyOnlineCountNum_2", &A::getHourlyOnlineCountNum_2},
        {"getHourlyOnlineCountNum_3", &A::getHourlyOnlineCountNum_3},
        {"getOpponentUsers", &A::getOpponentUsers},
        {"startGameApi", &A::startGameApi},
        {"endGameApi", &A::endGameApi},
        {"changeNickNameUser", &A::changeNickNameUser},
        {"mailRegister", &A::mailRegister},
        {"testdatapost", &A::testdatapost},
        {"lead_2", &A::lead_2},
    };
    return table;
}

} // namespace

// Turns the stored room id, a text counted from 1, into an entry of kRooms, which counts from 0.
// Any other text gives nullptr, which getOpponentUsers has to allow for.
const ApiClass_::Room* ApiClass_::roomOf(std::string_view id) {
    if (id == "1") return &kRooms[0];
    if (id == "2") return &kRooms[1];
    if (id == "3") return &kRooms[2];
    return nullptr;
}

ApiClass_::Handler ApiClass_::handlerNamed(std::string_view name) {
    auto it = handlers().find(name);
    return it == handlers().end() ? nullptr : it->second;
}

// Asks the scene to keep this object over a reload. The opponent drawn during the search is needed
// again by endGameFunction at the end of the match, and it lives only in this component's fields.
void ApiClass_::awake() {
    gameObject().scene().keepOnReload(gameObject());
}

// ---- finding the rest of the scene ----

MainScript* ApiClass_::main() const {
    // Looked up on each call, inactive objects included, so no pointer to the controller is
    // carried from one scene to the next. match and shop build on it and give null whenever it
    // does.
    GameObject* o = scene().findIncludingInactive(MainScript::kObjectName);
    return o ? o->getComponent<MainScript>() : nullptr;
}

MultiplayerMatch* ApiClass_::match() const {
    MainScript* m = main();
    return m ? m->multiplayerMatch : nullptr;
}

Customization* ApiClass_::shop() const {
    MainScript* m = main();
    return m ? m->customization : nullptr;
}

// Reads the stored status only; nothing is sent to find out. It is cheap enough for networkControl
// to poll.
bool ApiClass_::netVerified() const {
    return keys::get(settings(), keys::netStatus) == kOk;
}

// Does nothing when the object or its label is missing, so the sequences can write to screens a
// scene does not have.
void ApiClass_::setText(const char* object, const std::string& text) const {
    if (auto* l = labelOf(scene().findIncludingInactive(object))) l->setText(text);
}

// An empty result can mean an empty label or no label at all.
std::string ApiClass_::textOf(const char* object) const {
    auto* l = labelOf(scene().findIncludingInactive(object));
    return l ? l->text() : std::string();
}

// ---- the request layer ----

std::string ApiClass_::escapeValue(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The bytes have to be unsigned: as a signed char a byte above 0x7F would be negative, and c
    // >> 4 would then index outside kHex.
    for (unsigned char c : value) {
        // Only ASCII letters, digits and the underscore pass unchanged; even '-' and '.' are
        // encoded. A name such as "a&b" becomes a%26b, so its '&' cannot begin another parameter.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High half first, then the low half: a space is 0x20 and becomes %20, and "ö" becomes
            // %C3%B6, byte by byte.
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// The result depends on the text and on the scene's hashOffset, so a stored hash fits only the id
// it was made from. Whoever changes the id that openGame sends must store a new hash with it.
std::string ApiClass_::ComputeHash(std::string_view s) const {
    return requestHash(s, OnlineSettings::of(scene()).hashOffset);
}

// Builds the address and starts the first attempt; it returns at once, and the answer arrives
// later in the named handler. Values are appended as they are, so callers pass them through
// escapeValue unless they are plain digits.
void ApiClass_::request(std::string_view endpoint,
                        const std::vector<std::pair<std::string, std::string>>& query,
                        const std::string& handler) {
    std::string url = OnlineSettings::of(scene()).origin + kImportPath + std::string(endpoint);
    // The first parameter is joined with '&' too: getBoard with user 7 and page 1 ends in
    // getBoard&user_id=7&page=1, followed by the hash.
    for (const auto& [key, value] : query)
        url += "&" + key + "=" + value;
    // All requests run under this one name, and getHourlyOnlineCount starts three in a row, so the
    // name cannot be used to pick out a single request.
    startSequence(kGetRequest, getRequest(std::move(url), 0, false, handler, 0));
}

// Makes one attempt and ends in one of three ways: it starts the handler, starts itself again with
// sayac + 1, or calls gaveUp. The texts are taken by value because the sequence outlives the call
// that started it. Failures are tested in a fixed order: no client, time limit, transfer error,
// empty text, malformed JSON.
Sequence ApiClass_::getRequest(std::string url, float timer, bool failed, std::string my_func, int sayac) {
    WebClient* web = scene().system<WebClient>();
    std::shared_ptr<WebDownload> download = web ? web->get(url) : nullptr;
    // sayac counts from 0, so kLastAttempt is the index of the final try, not the number of tries.
    const bool last = sayac >= kLastAttempt;
    // Holds references into this sequence's frame, which is fine because it is called only while
    // the sequence runs. The new attempt gets its own copies and starts with its timer at 0.
    auto retry = [&] { startSequence(kGetRequest, getRequest(url, 0, false, my_func, sayac + 1)); };
    if (!download) {
        // A scene without the web (a test, a headless computer match) fails every attempt at once.
        log::debug(std::string(last ? "Yüklendi ama hata var 3 times - " : "Yüklendi ama hata var  - ") +
                   my_func + (last ? "" : " = no web client"));
        if (last) {
            gaveUp(my_func);
        } else {
            co_await nextFrame(); // never a retry in the same frame: a loop without the web stays bounded
            retry();
        }
        co_return;
    }
    while (!download->done()) {
        // Tested before the frame's time is added, so a download that finishes in time is never
        // counted as late: done() is asked first in each round.
        if (timer > kAttemptLimit) {
            failed = true;
            break;
        }
        timer += time().deltaTime();
        co_await nextFrame();
    }
    if (failed) { // timed out
        log::debug((last ? "Timeout 3 times - " : "Timeout. - ") + my_func);
        // Lets go of this attempt's share of the download before the next attempt begins.
        download.reset();
        last ? gaveUp(my_func) : retry();
        co_return;
    }
    if (!download->error().empty()) {
        if (!last)
            log::debug("Yüklendi ama hata var  - " + my_func + " = " + download->error());
        else
            log::debug("Yüklendi ama hata var 3 times - " + my_func);
        download.reset();
        last ? gaveUp(my_func) : retry();
        co_return;
    }
    // An answer without any text is a failure like a broken transfer and uses up an attempt.
    if (download->text().empty()) {
        log::debug((last ? "Sayfa yüklendi. Hata Yok ama Boş sayfa. 3 times - "
                         : "Sayfa yüklendi. Hata Yok ama Boş sayfa. - ") +
                   my_func);
        download.reset();
        last ? gaveUp(my_func) : retry();
        co_return;
    }
    log::debug("Sayfa yüklendi. - " + my_func);
    // With exceptions switched off, malformed text gives a discarded value instead of throwing out
    // of the sequence. The answer owns its data, so the download can be released on the next line.
    Json answer = Json::parse(download->text(), nullptr, false);
    download.reset();
    if (answer.is_discarded()) {
        if (!last) {
            log::debug("JSON Bozuk - " + my_func);
            retry();
        } else {
            log::debug("Sayfa yüklendi. Hata Yok ama Boş sayfa. 3 times - " + my_func);
            gaveUp(my_func);
        }
        // Unlike the other failures, malformed JSON also brings up the server error panel, on
        // every such attempt and not just the last.
        if (MultiplayerMatch* mm = match()) mm->serverErrorOccurredFirstIn();
        co_await nextFrame();
        co_return;
    }
    // The handler runs as a sequence of its own, named after itself, and takes over the answer. A
    // handler that waits for seconds therefore does not hold up this one.
    if (Handler h = handlerNamed(my_func))
        startSequence(my_func, (this->*h)(std::move(answer)));
    else
        log::warning("no handler named " + my_func);
    co_await nextFrame();
}

// Of all requests only startGame leaves something to undo, since its fee has already been taken.
// For the others a final failure is just logged.
void ApiClass_::gaveUp(const std::string& my_func) {
    if (my_func == "startGameApi") matchStartFailed();
}

// ---- account ----

void ApiClass_::startFake() {
    // Entry into online play: shows the connecting screen and sends openGame with the id and hash
    // on store. firstTimeOpen decides between making a new phone id (0) and using what is stored
    // (1); the answer goes to firstRegistrationForRegister in both cases.
    MainScript* m = main();
    MultiplayerMatch* mm = match();
    // Checked before anything is shown or switched, so an offline start leaves the menu as it was
    // apart from the error.
    if (!netVerified()) {
        if (mm) mm->firstconnectionErrorFirstIn();
        return;
    }
    // Given back by loginScreenChangeDone, once the multiplayer menu opens.
    if (m) m->escCanClickable = false;
    setActive(scene().findIncludingInactive("OnlineRootPanel"), true);
    GameObject* connecting = scene().findIncludingInactive("ConnectingToserver");
    setActive(connecting, true);
    fade(connecting, 1, 0.1f);
    // The texts of an earlier visit start from the beginning.
    if (GameObject* o = scene().findIncludingInactive("connectServerLabel")) setColor(o, {1, 1, 1, 1});
    if (GameObject* o = scene().findIncludingInactive("connecttedServerLabel")) setColor(o, {1, 1, 1, 0});
    // Ends a cycle left from an earlier visit; otherwise two of them would write to the same label
    // out of step.
    stopSequence("connectLabelChanger");
    startSequence("connectLabelChanger", connectLabelChanger());

    SettingsStore& store = settings();
    const int first = keys::get(store, keys::firstTimeOpen);
    if (first == 0) {
        doesRegisterRequired = true;
        const int phone = random().range(kPhoneIdLow, kPhoneIdHigh);
        const std::string phoneText = std::to_string(phone);
        const std::string hash = ComputeHash(phoneText);
        // The id and its hash are stored together, because a request with one of them old and the
        // other new would not match.
        store.transaction([&] {
            keys::set(store, keys::phoneId, phoneText);
            keys::set(store, keys::currentHash, hash);
        });
        request("openGame", {{"phone_id", escapeValue(phoneText)}, {"hash", escapeValue(hash)}},
                "firstRegistrationForRegister");
        // Set after the id and hash are stored, so a 1 here means that both exist and the other
        // branch can rely on them.
        keys::set(store, keys::firstTimeOpen, 1);
    } else if (first == 1) {
        doesRegisterRequired = false;
        const bool registered = keys::get(store, keys::alreadyRegisteredAsUser) == 1;
        // A registered player is known by the joined id "user_phone", anyone else by the phone id
        // alone. currentHash was computed from that same text in each case, so the id chosen here
        // has to follow the registration flag.
        const std::string id = registered ? keys::get(store, keys::myRUserId) : keys::get(store, keys::phoneId);
        request("openGame",
                {{"phone_id", escapeValue(id)}, {"hash", escapeValue(keys::get(store, keys::currentHash))}},
                "firstRegistrationForRegister");
    }
}

// Never ends by itself: whoever starts it has to stop it by its sequence name before writing a
// final text, or the next step overwrites it. The list of labels is taken by value, as it must
// survive the call; texts has to point to four entries that live as long as the program.
Sequence ApiClass_::cycleTexts(std::vector<const char*> labels, const char* const* texts) {
    for (;;)
        for (int i = 0; i < 4; ++i) {
            for (const char* l : labels)
                setText(l, texts[i]);
            co_await seconds(kTextStep);
        }
}

Sequence ApiClass_::connectLabelChanger() {
    return cycleTexts({"connectServerLabel"}, kConnectTexts);
}

// Answers the openGame request of startFake. A status of 1 starts the way to the menu, any other
// brings up the server error, and an answer without a readable status changes nothing.
Sequence ApiClass_::firstRegistrationForRegister(Json answer) {
    const auto status = statusOf(answer);
    if (!status) co_return;
    if (*status == 1) {
        log::debug("Server oyun açma isteği onaylandi.");
        startSequence("connectedLabelChanger", connectedLabelChanger());
        // Only a registered player has a user id, which the board and the player's card both ask
        // for.
        if (keys::get(settings(), keys::alreadyRegisteredAsUser) == 1) {
            updateLastInfoStatus();
            log::debug("getBoard istendi");
            log::debug("getMyInfo istendi");
        } else {
            log::debug("Üyelik açılması gerekli.");
        }
    } else {
        log::debug("giris yaparken sorun oldu.");
        if (MultiplayerMatch* mm = match()) mm->serverErrorOccurredFirstIn();
    }
    co_await nextFrame();
}

// Leads from "connecting" to "connected" on fixed times. The second label begins to appear 0.1 s
// into the 0.15 s fade of the first, so the two overlap briefly. The next step starts 2.85 s after
// the beginning: 1.5 + 0.1 + 1.2 + 0.05.
Sequence ApiClass_::connectedLabelChanger() {
    co_await seconds(1.5);
    stopSequence("connectLabelChanger");
    fade(scene().findIncludingInactive("connectServerLabel"), 0, 0.15f);
    co_await seconds(0.1);
    fade(scene().findIncludingInactive("connecttedServerLabel"), 1, 0.15f);
    co_await seconds(1.2);
    fade(scene().findIncludingInactive("ConnectingToserver"), 0, 0.3f);
    co_await seconds(0.05);
    startSequence("connectServerCheck", connectServerCheck());
}

Sequence ApiClass_::connectServerCheck() {
    // By now 0.25 s of the connecting screen's 0.3 s fade have passed, so the next screen comes up
    // as the old one disappears.
    co_await seconds(0.2);
    // The second test catches a player who opened the game before but never finished registering:
    // firstTimeOpen is then 1 and doesRegisterRequired false, yet there is no user id.
    if (doesRegisterRequired || keys::get(settings(), keys::myUserId).empty()) {
        if (MultiplayerMatch* mm = match()) mm->firstRegisterOpen();
        setText("validLabel", "CHECKING.");
        GameObject* status = scene().findIncludingInactive("statusregLabel_");
        tint(status, {1, 1, 1, 1}, 0.1f);
        setText("statusregLabel_", "PLease Enter a Username For Register.");
        // update recognises this text as "nothing typed yet" by comparing it, so both places must
        // use the same constant.
        setText("nicknameField", kNickPlaceholder);
    } else {
        GameObject* logging = scene().findIncludingInactive("LoggingScreen");
        setActive(logging, true);
        fade(logging, 1, 0.15f);
        stopSequence("loginScreenChange");
        startSequence("loginScreenChange", loginScreenChange());
        // Runs beside the cycle started just above and is what stops it.
        startSequence("loginScreenChangeDone", loginScreenChangeDone());
    }
}

Sequence ApiClass_::loginScreenChange() {
    return cycleTexts({"ldslds"}, kLoginTexts);
}

// The length of the login screen is fixed and waits for no answer: 3.2 s of running dots and twice
// 0.65 s of the success text, 4.5 s in all, before the fade.
Sequence ApiClass_::loginScreenChangeDone() {
    co_await seconds(3.2);
    stopSequence("loginScreenChange");
    setText("ldslds", " SUCCEDD!   ");
    co_await seconds(0.65);
    setText("ldslds", " SUCCEDD!   ");
    co_await seconds(0.65);
    fade(scene().findIncludingInactive("LoggingScreen"), 0, 0.15f);
    log::debug("login done");
    // Asked again because seconds have passed since startFake checked it. The menu opens only if
    // the connection still counts as verified.
    if (netVerified()) {
        if (MultiplayerMatch* mm = match()) mm->MuliplayerMenuIn();
        if (MainScript* m = main()) m->escCanClickable = true;
    }
}

void ApiClass_::update() {
    MainScript* m = main();
    if (!m) return;
    // The nickname is typed on the keyboard while the registration screen is open.
    if (m->firstRegistertoMultiplayer) {
        // Each frame the name is rebuilt from the label itself: the label is the only store of
        // what has been typed, and the registration steps read it from there.
        const Input& in = Input::of(scene());
        std::string nick = textOf("nicknameField");
        const std::string before = nick;
        if (!in.typedText().empty()) {
            // The first key replaces the placeholder as a whole instead of adding to it.
            if (nick == kNickPlaceholder) nick.clear();
            // Drops control characters, among them the ones that Return and Backspace may put into
            // the typed text. Bytes from 0x80 up pass, so names in UTF-8 stay whole.
            for (unsigned char c : in.typedText())
                if (c >= 0x20 && c != 0x7F) nick += static_cast<char>(c);
        }
        if (in.keyDown(Key::Backspace)) {
            // On the placeholder Backspace empties the field in one go; dropLastCharacter then
            // finds nothing to remove.
            if (nick == kNickPlaceholder) nick.clear();
            dropLastCharacter(nick);
        }
        // Writes the label only when the text has changed, not on every frame.
        if (nick != before) setText("nicknameField", nick);
        if (in.keyDown(Key::Return) || in.keyDown(Key::KeypadEnter)) tryRegisterUsername();
        // The confirm button shows green only for a name that may be sent (it is seen only here).
        if (nick.empty() || nick == kNickPlaceholder || utf8Length(nick) > kNickMax)
            regButtonDisabled();
        else
            regButtonEnabled();
    }
    // K stands in for a lost connection, to try the network-problem panel.
    if (Input::of(scene()).keyDown(Key::K)) netproblemDetected(time().timeScale(), true);
}

// This and regButtonDisabled switch the red and the green object as a pair, so that one of them
// shows at a time. update calls one of the two on every frame of the registration screen.
void ApiClass_::regButtonEnabled() {
    setActive(scene().findIncludingInactive("okButtonRed"), false);
    setActive(scene().findIncludingInactive("okButtonGreen"), true);
}

void ApiClass_::regButtonDisabled() {
    setActive(scene().findIncludingInactive("okButtonRed"), true);
    setActive(scene().findIncludingInactive("okButtonGreen"), false);
}

void ApiClass_::tryRegisterUsername() {
    // Two gates with different ends: spamFlag opens again after 0.75 s, permissionFlag only when
    // the service turns the name down. While a name is being checked, further tries are therefore
    // ignored, however long the answer takes.
    if (!spamFlag || !permissionFlag) return;
    spamFlag = permissionFlag = false;
    startSequence("spamFlagChange", spamFlagChange());
    startSequence("validUserNameTest", validUserNameTest());
}

Sequence ApiClass_::spamFlagChange() {
    co_await seconds(0.75);
    spamFlag = true;
}

Sequence ApiClass_::checkingnum() {
    return cycleTexts({"validLabel"}, kCheckingTexts);
}

// Shows the checking text for a random time and only then sends the name. The answer goes to
// userNickNameRegistration, which replaces the running text on success.
Sequence ApiClass_::validUserNameTest() {
    fade(scene().findIncludingInactive("validBar"), 1, 0.15f);
    // A second try would otherwise leave two cycles writing to validLabel.
    stopSequence("checkingnum");
    startSequence("checkingnum", checkingnum());
    co_await seconds(random().range(2.0f, 5.0f));
    const std::string nick = textOf("nicknameField");
    request("saveName",
            {{"username", escapeValue(nick)}, {"hash", escapeValue(keys::get(settings(), keys::currentHash))}},
            "userNickNameRegistration");
    log::debug("saveName istendi");
    co_await seconds(0.15);
    fade(scene().findIncludingInactive("validBar"), 0, 0.15f);
}

Sequence ApiClass_::userNickNameRegistration(Json answer) {
    const auto status = statusOf(answer);
    if (!status) co_return;
    GameObject* statusLabel = scene().findIncludingInactive("statusregLabel_");
    if (*status == 1) {
        const Json* id = member(answer, "user_id");
        // Without an id there is no account to store, so nothing is written and the screen stays
        // as it is.
        if (!id) co_return;
        if (MainScript* m = main()) m->firstRegistertoMultiplayer = false;
        const std::string userId = scalarText(*id);
        log::debug("kayit onaylandi ve id = " + userId);
        SettingsStore& store = settings();
        // Joins the new user id and the phone id: user 12 on phone 345 gives "12_345". startFake
        // sends this text as phone_id on later starts, so it is stored together with the hash made
        // from it.
        const std::string rid = userId + "_" + keys::get(store, keys::phoneId);
        const std::string hash = ComputeHash(rid);
        // The account and the hash that speaks for it are one write: a game closed in between must not
        // keep an account whose requests the service would refuse.
        store.transaction([&] {
            keys::set(store, keys::myUserId, userId);
            keys::set(store, keys::myRUserId, rid);
            keys::set(store, keys::myUserNickName, textOf("nicknameField"));
            keys::set(store, keys::alreadyRegisteredAsUser, 1);
            keys::set(store, keys::currentHash, hash);
        });
        startSequence("successRegisterEnd", successRegisterEnd());
        setText("validLabel", "SUCCEEDED!");
        setText("statusregLabel_", "           Registration Succeeded!           ");
        tint(statusLabel, {0, 1, 0, 1}, 0.1f);
        // Opens the game a second time, now as the registered player. The local rid and hash are
        // the values just stored, so they match.
        request("openGame", {{"phone_id", escapeValue(rid)}, {"hash", escapeValue(hash)}},
                "firstRegistrationForLogin");
        // No wait lies between the success text above and this stop, so the cycle gets no turn to
        // overwrite it.
        stopSequence("checkingnum");
    } else {
        log::debug("kayıt olurken sorun oldu");
        setText("validLabel", "ERROR");
        tint(statusLabel, {1, 0, 0, 1}, 0.1f);
        setText("statusregLabel_", "An error occurred. Please try again.");
        // Lets the player try again; after a success the gate stays shut, as the name is settled.
        permissionFlag = true;
    }
    co_await nextFrame();
}

// Leaves the success text up for a second before the screen fades and the menu opens.
Sequence ApiClass_::successRegisterEnd() {
    co_await seconds(1);
    fade(scene().findIncludingInactive("RegisterScreen"), 0, 0.15f);
    if (netVerified())
        if (MultiplayerMatch* mm = match()) mm->MuliplayerMenuIn();
}

// The counterpart of firstRegistrationForRegister for the openGame sent straight after
// registering: it loads the board and card but starts no connecting screens, as successRegisterEnd
// already leads to the menu.
Sequence ApiClass_::firstRegistrationForLogin(Json answer) {
    const auto status = statusOf(answer);
    if (!status) co_return;
    if (*status == 1) {
        log::debug("Server oyun açma isteği onaylandi.");
        if (keys::get(settings(), keys::alreadyRegisteredAsUser) == 1) {
            updateLastInfoStatus();
            log::debug("getBoard istendi");
        }
    } else {
        log::debug("giris yaparken sorun oldu.");
        if (MultiplayerMatch* mm = match()) mm->serverErrorOccurredFirstIn();
    }
    co_await nextFrame();
}

// ---- boards, card, season, online counts ----

void ApiClass_::updateLastInfoStatus() {
    // phone_id is the plain phone id here, not the joined id that openGame uses for a registered
    // player. The values are escaped once at this point and passed on unchanged.
    const SettingsStore& s = settings();
    const std::string user = escapeValue(keys::get(s, keys::myUserId));
    const std::string hash = escapeValue(keys::get(s, keys::currentHash));
    request("getBoard", {{"user_id", user}, {"page", "1"}, {"hash", hash}}, "leaderBoard");
    request("getMyInfo", {{"user_id", user}, {"phone_id", escapeValue(keys::get(s, keys::phoneId))}, {"hash", hash}},
            "getMyInfo");
}

// Fills the short board for both leaderBoard and leaderBoard_2; logged decides only whether
// messages are written. Rows are written as they are read, so a malformed row ends the work and
// leaves those above it in place.
Sequence ApiClass_::shortBoard(Json answer, bool logged) {
    const auto status = statusOf(answer);
    if (!status) co_return;
    if (*status != 1) {
        if (logged) log::debug("leaderboard gelirken fail oldu.");
        co_return;
    }
    if (logged) log::debug("leaderboard geldi");
    const Json* users = member(answer, "users");
    if (!users || !users->is_array()) co_return;
    for (int k = 0; k < kShortBoardRows; ++k) {
        if (static_cast<std::size_t>(k) >= users->size()) co_return; // fewer rows: lastPage stays
        const Json& row = (*users)[static_cast<std::size_t>(k)];
        const Json* name = member(row, "username");
        const Json* score = member(row, "score");
        if (!name || !score) co_return;
        setText(("nick_" + std::to_string(k)).c_str(), scalarText(*name));
        setText(("puan_" + std::to_string(k)).c_str(), scalarText(*score));
    }
    const Json* pages = member(answer, "page_count");
    // page_count may come as a number or as text. An unreadable one leaves lastPage alone, which
    // is the limit for paging in LeaderBoardFullStartNext.
    if (const auto n = pages ? numberOf(*pages) : std::nullopt) lastPage = *n;
    co_await nextFrame();
}

Sequence ApiClass_::leaderBoard(Json answer) {
    return shortBoard(std::move(answer), true);
}

Sequence ApiClass_::leaderBoard_2(Json answer) {
    return shortBoard(std::move(answer), false);
}

// Writes the player's card and returns false if a figure is missing. All four are looked up before
// the first label changes, so the card never mixes old and new figures.
bool ApiClass_::fillCard(const Json& answer) {
    const Json* win = member(answer, "win");
    const Json* loss = member(answer, "loss");
    const Json* score = member(answer, "score");
    const Json* position = member(answer, "position");
    if (!win || !loss || !score || !position) return false;
    setText("myNick", keys::get(settings(), keys::myUserNickName));
    // The bracketed parts are colour marks for the label: 12 wins are written as "WIN:
    // [ffcc00]12[-]".
    setText("myWinCount", "WIN: [ffcc00]" + scalarText(*win) + "[-]");
    setText("myLossCount", "LOSS: [ffcc00]" + scalarText(*loss) + "[-]");
    setText("myinfoPoint", "POINT: [ffcc00]" + scalarText(*score) + "[-]");
    // Kept as text because showOwnHalf puts it straight into the score labels of the search panel.
    keys::set(settings(), keys::myCurrentMultiplayerScore, scalarText(*score));
    if (const auto n = numberOf(*score)) myCurrentlyScore = *n;
    setText("myinfoRanking", "RANK: [ffcc00]" + scalarText(*position) + "[-]");
    // The rank decides which page LeaderBoardFullStart opens; if it cannot be read, the previous
    // one stays.
    if (const auto n = numberOf(*position)) myCurrentlyRank = *n;
    return true;
}

// Branches on user_status. With 0 the card is filled at once; with 1 the player left an earlier
// match, so the penalty is requested first and the card waits for getMyInfo_2. Any other value
// does neither.
Sequence ApiClass_::getMyInfo(Json answer) {
    const auto status = statusOf(answer);
    if (!status || *status != 1) co_return;
    log::debug("getMyInfo geldi");
    const auto userStatus = integerField(answer, "user_status");
    if (!userStatus) co_return;
    const SettingsStore& s = settings();
    // The three requests below identify the player in the same way, so the list is escaped and
    // built once.
    const std::vector<std::pair<std::string, std::string>> who = {
        {"user_id", escapeValue(keys::get(s, keys::myUserId))},
        {"phone_id", escapeValue(keys::get(s, keys::phoneId))},
        {"hash", escapeValue(keys::get(s, keys::currentHash))}};
    if (*userStatus == 0) {
        log::debug("sorun yok. Success login");
        if (!fillCard(answer)) co_return;
        request("getSeasonInfo", who, "getSeasonInfo");
    } else if (*userStatus == 1) {
        log::debug("daha once macdan kacmis. -25 penalty");
        request("penalty", who, "givePenaltyForLeavers");
        request("getSeasonInfo", who, "getSeasonInfo");
    }
    co_await nextFrame();
}

// Fills the card after a penalty. It does not look at user_status, so an answer that still says 1
// cannot set off another penalty and a loop of requests.
Sequence ApiClass_::getMyInfo_2(Json answer) {
    const auto status = statusOf(answer);
    if (!status || *status != 1) co_return;
    fillCard(answer);
    co_await nextFrame();
}

Sequence ApiClass_::getSeasonInfo(Json answer) {
    const auto status = statusOf(answer);
    if (!status || *status != 1) co_return;
    const Json* season = member(answer, "season");
    if (!season) co_return;
    setText("whichSeason", "SEASON [ffcc00]" + scalarText(*season) + "[-]");
    // The season label has been written by now and stays even if the days are missing. A days_left
    // of 4 is shown as 5.
    const auto days = integerField(answer, "days_left");
    if (!days) co_return;
    setText("howManyDaysLeft", "[ffcc00]" + std::to_string(*days + 1) + "[-]"); // the current day counts
    co_await nextFrame();
}

Sequence ApiClass_::givePenaltyForLeavers(Json answer) {
    const auto status = statusOf(answer);
    if (!status) co_return;
    if (*status != 1) {
        log::debug("ceza verilirken sorun oluştu.");
        co_return;
    }
    log::debug("ceza başarıyla verildi.");
    co_await nextFrame();
    // The penalty changes the score and perhaps the rank, so the card and the board are both asked
    // for again.
    const SettingsStore& s = settings();
    const std::string user = escapeValue(keys::get(s, keys::myUserId));
    const std::string hash = escapeValue(keys::get(s, keys::currentHash));
    request("getMyInfo", {{"user_id", user}, {"phone_id", escapeValue(keys::get(s, keys::phoneId))}, {"hash", hash}},
            "getMyInfo_2");
    request("getBoard", {{"user_id", user}, {"page", "1"}, {"hash", hash}}, "leaderBoard_2");
}

// Asks for the counts of all three rooms. The handlers take no room number from the answer, so it
// travels in the handler's name: room 2 is answered in getHourlyOnlineCountNum_2.
void ApiClass_::getHourlyOnlineCount() {
    const SettingsStore& s = settings();
    for (int room = 1; room <= 3; ++room)
        request("getOnlineCount",
                {{"room_id", std::to_string(room)},
                 {"phone_id", escapeValue(keys::get(s, keys::phoneId))},
                 {"hash", escapeValue(keys::get(s, keys::currentHash))}},
                "getHourlyOnlineCountNum_" + std::to_string(room));
}

// Shared by the three handlers above the room level, which differ only in the number they pass. It
// updates a label for the player and a field for getOpponentUsers, which sizes the list of
// opponents by it.
Sequence ApiClass_::onlineCount(Json answer, int room) {
    const auto status = statusOf(answer);
    if (!status) co_return;
    if (*status != 1) {
        const Json* code = member(answer, "code");
        log::debug("Room Online Root sayıları gelirken olustu. Error = " + (code ? scalarText(*code) : ""));
        co_return;
    }
    log::debug("Room Online Root " + std::to_string(room) + " sayısı başarılı şekilde geldi.");
    const Json* count = member(answer, "online_count");
    if (!count) co_return;
    setText(("ONLINECOUNT_" + std::to_string(room)).c_str(), scalarText(*count) + " Online");
    // Anything but 1 and 2 falls to the third field, so room must be 1, 2 or 3.
    int* field = room == 1 ? &ONLINECOUNT_1int : room == 2 ? &ONLINECOUNT_2int : &ONLINECOUNT_3int;
    // If the count is not a number, the label still shows the text while the field keeps its
    // earlier value.
    if (const auto n = numberOf(*count)) *field = *n;
    co_await nextFrame();
}

Sequence ApiClass_::getHourlyOnlineCountNum_1(Json answer) {
    return onlineCount(std::move(answer), 1);
}
Sequence ApiClass_::getHourlyOnlineCountNum_2(Json answer) {
    return onlineCount(std::move(answer), 2);
}
Sequence ApiClass_::getHourlyOnlineCountNum_3(Json answer) {
    return onlineCount(std::move(answer), 3);
}

// Sends currentPage as it stands, so callers set the page first. The answer goes to
// FullleaderBoard, which reads the same field for the heading and the ranks.
void ApiClass_::requestFullBoardPage() {
    const SettingsStore& s = settings();
    request("getBoard",
            {{"user_id", escapeValue(keys::get(s, keys::myUserId))},
             {"page", std::to_string(currentPage)},
             {"hash", escapeValue(keys::get(s, keys::currentHash))}},
            "FullleaderBoard");
}

void ApiClass_::LeaderBoardFullStart() {
    // Division rounded up. With ten rows a page, rank 10 gives 19 / 10 = 1 and rank 11 gives 20 /
    // 10 = 2.
    currentPage = (myCurrentlyRank + kFullBoardRows - 1) / kFullBoardRows; // the page that holds the player
    requestFullBoardPage();
}

void ApiClass_::LeaderBoardFullStartNext() {
    // On the last page nothing is sent, so the board on display stays.
    if (currentPage == lastPage) return;
    ++currentPage;
    requestFullBoardPage();
}

void ApiClass_::LeaderBoardFullStartPrev() {
    if (currentPage == 1) return;
    --currentPage;
    requestFullBoardPage();
}

// Draws one page of the full board in three steps: reset all rows, hide those without a user, then
// fill the others. Because of the reset, rows that cannot be filled show the loading text rather
// than data from the previous page.
Sequence ApiClass_::FullleaderBoard(Json answer) {
    const auto status = statusOf(answer);
    if (!status) co_return;
    if (*status != 1) {
        log::debug("fullboard gelirken fail oldu.");
        co_return;
    }
    log::debug("Full Leaderboard geldi");
    setText("LPage", "PAGE [FBC000FF]" + std::to_string(currentPage) + ".[-]");
    static constexpr const char* kColumns[] = {"Lobjs_", "LNobjs_", "LSobjs_", "LWobjs_", "LLobjs_"};
    // Builds an object name from column and row: column 1 and row 3 give "LNobjs_3". The columns
    // are rank, name, score, wins and losses.
    auto cell = [](int column, int row) { return std::string(kColumns[column]) + std::to_string(row); };
    for (int row = 0; row < kFullBoardRows; ++row) {
        setText(cell(0, row).c_str(), "[ff0000]" + std::to_string(row) + ".[-]");
        setText(cell(1, row).c_str(), "Loading...");
        for (int c = 2; c < 5; ++c)
            setText(cell(c, row).c_str(), "0");
    }
    const Json* users = member(answer, "users");
    if (!users || !users->is_array()) co_return;
    const int count = static_cast<int>(users->size());
    // Shows rows as well as hiding them: a page of ten after one of four has to bring back the six
    // that were switched off.
    for (int row = 0; row < kFullBoardRows; ++row)
        for (int c = 0; c < 5; ++c)
            setActive(scene().findIncludingInactive(cell(c, row)), row < count);
    // Limited on both sides, since the service may send fewer users than there are rows, or more.
    for (int i = 0; i < std::min(count, kFullBoardRows); ++i) {
        const Json& u = (*users)[static_cast<std::size_t>(i)];
        // In the order of columns 1 to 4, which the fill loop below relies on when it reads
        // values[c - 1].
        const Json* values[] = {member(u, "username"), member(u, "score"), member(u, "win"), member(u, "loss")};
        for (const Json* v : values)
            if (!v) co_return;
        const auto me = integerField(u, "is_me");
        if (!me) co_return;
        // Turns the row into a rank over all pages. With ten rows, the first row of page 3 is 0 +
        // 30 - 9 = 21 and the last is 30. The 9 is one less than the rows on a page and has to
        // change along with kFullBoardRows.
        const std::string rank = std::to_string(i + kFullBoardRows * currentPage - 9);
        // The player's own row is written in green in all five columns.
        const bool mine = *me == 1;
        setText(cell(0, i).c_str(), (mine ? "[00ff00]" : "[ffffff]") + rank + ".[-]");
        for (int c = 1; c < 5; ++c) {
            const std::string v = scalarText(*values[c - 1]);
            setText(cell(c, i).c_str(), mine ? "[00ff00]" + v + "[-]" : v);
        }
    }
    co_await nextFrame();
}

// ---- rooms and the search ----

void ApiClass_::enterRoom(int room) {
    // The door to a room, with room from 1 to 3. It checks the balance and asks for opponents but
    // takes no gold; the fee is taken in getOpponentUsers once candidates have arrived.
    MainScript* m = main();
    // Refused without a message when offline, when a search is already on its way or when an
    // online match is marked as running.
    if (!m || !netVerified() || !m->mpRoomEnterSpamFlag || keys::get(settings(), keys::isMultiplayer) != 0)
        return;
    log::debug("mp room 1");
    const Room& r = kRooms[room - 1];
    const auto gold = GoldBalance(settings()).read();
    // A balance that cannot be read counts as too little. The test is against r.entry, the amount
    // needed to get in, which is a separate figure from the fee that is later taken.
    if (!gold || *gold < r.entry) {
        if (m->goldRewards) m->goldRewards->insuffGoldOpen();
        return;
    }
    // Stored because the answer does not say which room it belongs to; getOpponentUsers reads the
    // id back to find the fee and the online count.
    keys::set(settings(), keys::lastJoinedRoomId, std::to_string(room));
    const SettingsStore& s = settings();
    request("getUsers2",
            {{"user_id", escapeValue(keys::get(s, keys::myUserId))},
             {"score_limit", std::to_string(kScoreLimit)},
             {"hash", escapeValue(keys::get(s, keys::currentHash))}},
            "getOpponentUsers");
    // Shuts the door against a second press while the answer is out. It opens again when the fee
    // cannot be paid or the match fails to start.
    m->mpRoomEnterSpamFlag = false;
}

// Turns the list of candidates into a paid search: copies them, draws the opponent and the side,
// takes the fee and opens the search panel. Every early exit before the debit leaves the gold
// untouched. The draw is made here; the run through the names in startGameApi only displays it.
Sequence ApiClass_::getOpponentUsers(Json answer) {
    log::debug("mac baslatilmaya calısılıyor");
    const auto status = statusOf(answer);
    if (!status) co_return;
    if (*status != 1) {
        log::debug("rakip oyuncu datalari gelirken sorun oldu");
        co_return;
    }
    const Json* users = member(answer, "users");
    if (!users || !users->is_array()) co_return;
    log::debug("rakip oyuncu datalari geldi. Count = " + std::to_string(users->size()));
    SettingsStore& store = settings();
    const std::string roomId = keys::get(store, keys::lastJoinedRoomId);
    const Room* room = roomOf(roomId);
    if (room) {
        const int online = roomId == "1" ? ONLINECOUNT_1int : roomId == "2" ? ONLINECOUNT_2int : ONLINECOUNT_3int;
        // Up to 20 online, the count is used as it is, so 7 online means 7 candidates; from 21 on
        // a random number starting at 20 takes its place.
        oppCount = online >= 21 ? random().range(20, 25) : online;
    }
    // The loop below writes into arrays of kOpponentSlots entries, so the count must not exceed
    // them, nor be negative.
    oppCount = std::clamp(oppCount, 0, kOpponentSlots);
    for (int i = 0; i < oppCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (at >= users->size()) co_return; // fewer candidates than the count: no fee, no search
        const Json& c = (*users)[at];
        // Each candidate is an array holding id, name and score in this order; further entries are
        // ignored.
        if (!c.is_array() || c.size() < 3) co_return;
        opponentId[at] = scalarText(c[0]);
        opponentName[at] = scalarText(c[1]);
        opponentScores[at] = scalarText(c[2]);
    }
    // An index into the arrays just filled, used later to start the match, reveal the opponent and
    // report the result. With no candidates the draw is skipped, since there is no range to draw
    // from.
    selectedOpponentHomeArrayId = oppCount > 0 ? random().range(0, oppCount) : 0;
    Customization* c = shop();
    if (c) c->foundOppForms(oppCount);
    // startGameApi reads this back as the number of candidates to run through.
    keys::set(store, keys::whichOppFound, oppCount);

    // The fee is checked again as it is taken (the balance may have moved since the door) and is stored
    // with the search it pays for.
    MainScript* m = main();
    const int fee = room ? room->fee : 0;
    const int side = random().range(0, 2);
    // The lambda's settings are written as part of the debit, so a paid fee and a running search
    // are stored together. matchStartFailed reverses the fee total and isMultiplayer in the same
    // manner.
    const bool paid = GoldBalance(store).debit(fee, [&] {
        keys::set(store, keys::onlineRoomFeesPaid, GoldBalance::saturatedSum(keys::get(store, keys::onlineRoomFeesPaid), fee));
        keys::set(store, keys::isMultiplayer, 1);
        keys::set(store, keys::whichMultiplayer, 1);
        keys::set(store, keys::currentSide, side);
    });
    if (!paid) {
        // The player is still at the room panel, so the door has to open again for another try.
        if (m) {
            m->mpRoomEnterSpamFlag = true;
            if (m->goldRewards) m->goldRewards->insuffGoldOpen();
        }
        co_return;
    }
    // Kept so that matchStartFailed can return exactly this amount; startGameApi clears it when
    // the match is accepted.
    feeTaken_ = fee;
    if (m && m->goldRewards) m->goldRewards->refreshGoldLabels();

    startSequence("multiMatchStarting", multiMatchStarting(oppCount));
    if (auto* fx = effects(scene())) fx->coin_spending();
    GameObject* rooms = scene().findIncludingInactive("joinRoomPanel");
    fade(rooms, 0, 0.3f);
    if (MultiplayerMatch* mm = match()) {
        if (m) m->joinRoomFlag = false;
        // The object is passed as a parameter, not captured: parameters are copied into the
        // sequence's frame, whereas captures would be gone with the temporary lambda by the time
        // the wait is over.
        mm->startSequence("joinRoomPanelOff", [](GameObject* o) -> Sequence {
            co_await seconds(MultiplayerMatch::kPanelOffDelay);
            if (o) o->setActive(false);
        }(rooms));
        mm->openStartMatchButtonIn();
    }
    stopSequence("searchingText");
    startSequence("searchingText", searchingText());
    for (const char* d : kSearchDummies)
        setActive(scene().findIncludingInactive(d), true);
    showOwnHalf(side);
    // Red background for side 0, blue for side 1.
    setColor(scene().findIncludingInactive("startingMultiplayerMatchBackground_"),
             side == 0 ? Color{0.8901961f, 0.21960784f, 0.21960784f, 1} : Color{0.20392157f, 0.6431373f, 0.7882353f, 1});
}

// Puts the player's name, score and uniforms on the half of the given side. Any side but 0 and 1
// is turned away, as it would index outside kHalves.
void ApiClass_::showOwnHalf(int side) {
    if (side != 0 && side != 1) return;
    const SettingsStore& s = settings();
    const Half& h = kHalves[side];
    const std::string nick = keys::get(s, keys::myUserNickName);
    for (const char* n : h.nicks)
        setText(n, nick);
    for (const char* r : h.ranks)
        setText(r, keys::get(s, keys::myCurrentMultiplayerScore));
    setText(h.playerinfo, nick);
    if (Customization* c = shop()) {
        auto uniform = [&](int n) {
            // An index outside the list gives an empty texture name instead of reading past the
            // end.
            return n >= 0 && static_cast<std::size_t>(n) < c->Red_formalar.size()
                       ? c->Red_formalar[static_cast<std::size_t>(n)]
                       : std::string();
        };
        // In spite of their names, the two keys hold the player's own choice on either side, and
        // on this panel both are looked up in Red's list.
        Customization::wearUniform(scene().findIncludingInactive(h.figure2), uniform(keys::get(s, keys::siraBlueGuard)));
        Customization::wearUniform(scene().findIncludingInactive(h.figure1), uniform(keys::get(s, keys::siraBluePivot)));
    }
}

// Tells the service which opponent was drawn. The search panel stays up until startGameApi handles
// the answer or the last attempt fails and matchStartFailed takes over.
Sequence ApiClass_::multiMatchStarting(int /*WhichOppFound*/) {
    const SettingsStore& s = settings();
    const auto chosen = static_cast<std::size_t>(selectedOpponentHomeArrayId);
    request("startGame",
            {{"user_id", escapeValue(keys::get(s, keys::myUserId))},
             {"other_user", escapeValue(chosen < opponentId.size() ? opponentId[chosen] : std::string())},
             {"phone_id", escapeValue(keys::get(s, keys::phoneId))},
             {"hash", escapeValue(keys::get(s, keys::currentHash))}},
            "startGameApi");
    log::debug("startGame istendi");
    co_await nextFrame();
}

void ApiClass_::matchStartFailed() {
    // The match cannot be told to the service: nothing would count, so nothing is played and the fee
    // comes back, stored with the end of the search it paid for.
    SettingsStore& store = settings();
    // Only a search that is marked as running can fail. The flag is cleared below, so a second
    // call stops here and returns no gold twice.
    if (keys::get(store, keys::isMultiplayer) != 1) return;
    const int fee = feeTaken_;
    // Cleared before the credit, so the amount can be handed back only once.
    feeTaken_ = 0;
    GoldBalance(store).credit(fee, [&] {
        keys::set(store, keys::onlineRoomFeesPaid, keys::get(store, keys::onlineRoomFeesPaid) - fee);
        keys::set(store, keys::isMultiplayer, 0);
    });
    // Either text may be running, depending on how far the search got; both write to the same
    // labels.
    stopSequence("searchingText");
    stopSequence("foundText");
    for (const char* d : kSearchDummies)
        setActive(scene().findIncludingInactive(d), false);
    MainScript* m = main();
    if (m) {
        // The search is over, so the player may enter a room again.
        m->mpRoomEnterSpamFlag = true;
        if (m->goldRewards) m->goldRewards->refreshGoldLabels();
    }
    if (MultiplayerMatch* mm = match()) {
        mm->openStartMatchButtonOut();
        mm->connectionErrorFirstIn();
    }
}

void ApiClass_::resetAllData() {
    // Clears what an earlier search or match left on the panel: names, scores, uniforms and the
    // state of the rematch button. startGameApi calls it first and then writes the player's own
    // half again.
    if (MainScript* m = main()) m->escCanClickable = false;
    for (const Half& h : kHalves) {
        for (const char* n : h.nicks)
            setText(n, "");
        for (const char* r : h.ranks)
            setText(r, "");
    }
    // All four figures get the list's second uniform as a neutral start, so the list needs at
    // least two entries; otherwise they keep what they wear.
    if (Customization* c = shop(); c && c->Blue_formalar.size() > 1)
        for (const char* d : kSearchDummies)
            Customization::wearUniform(scene().findIncludingInactive(d), c->Blue_formalar[1]);
    if (GameObject* b = scene().findIncludingInactive("RematchRequestButton")) {
        // Undoes the dimming and locking done after an earlier rematch request.
        if (auto* button = b->getComponent<ui::Button>()) button->colliderEnabled = true;
        setColor(b, {1, 1, 1, 1});
    }
}

// Shows candidate i on the half opposite the player: a player on side 0 sees it on kHalves[1]. The
// flag separates the quick run through the list from the final reveal, which differ in the
// uniforms used.
void ApiClass_::showCandidate(int i, bool opponentFormsFromOwnList) {
    const int side = keys::get(settings(), keys::currentSide);
    if (side != 0 && side != 1) return;
    const Half& h = kHalves[1 - side];
    const auto at = static_cast<std::size_t>(i);
    // A negative i has turned into a huge unsigned number by now, so this one test covers both
    // ends.
    if (at >= opponentName.size()) return;
    for (const char* n : h.nicks)
        setText(n, opponentName[at]);
    for (const char* r : h.ranks)
        setText(r, opponentScores[at]);
    setText(h.playerinfo, opponentName[at]);
    Customization* c = shop();
    // The name and score are already on the panel; without forms for this candidate just the
    // uniforms stay as they were.
    if (!c || at >= c->oppFoundedForms1.size() || at >= c->oppFoundedForms2.size()) return;
    // Running through, every candidate wears Blue's list; the one revealed wears its own side's.
    const auto& list = opponentFormsFromOwnList && side == 1 ? c->Red_formalar : c->Blue_formalar;
    auto uniform = [&](int n) {
        return n >= 0 && static_cast<std::size_t>(n) < list.size() ? list[static_cast<std::size_t>(n)] : std::string();
    };
    Customization::wearUniform(scene().findIncludingInactive(h.figure1), uniform(c->oppFoundedForms1[at]));
    Customization::wearUniform(scene().findIncludingInactive(h.figure2), uniform(c->oppFoundedForms2[at]));
}

// Plays out the start of an accepted match: runs through the candidates, reveals the drawn one,
// clears the online screens and dresses the figures on the pitch. A missing status or one other
// than 1 ends the search and returns the fee instead.
Sequence ApiClass_::startGameApi(Json answer) {
    const auto status = statusOf(answer);
    if (!status) {
        matchStartFailed();
        co_return;
    }
    if (*status != 1) {
        const Json* code = member(answer, "code");
        log::debug("oyun baslarken sorun olustu + Error = " + (code ? scalarText(*code) : ""));
        matchStartFailed();
        co_return;
    }
    feeTaken_ = 0; // the match is on: the fee is spent
    log::debug("Oyun baslatilmak için hazır. Rakip random şekilde seçilmeye çalışılıyor.");
    resetAllData();
    SettingsStore& store = settings();
    const int side = keys::get(store, keys::currentSide);
    // resetAllData has just blanked both halves, the player's included.
    showOwnHalf(side);
    const int found = keys::get(store, keys::whichOppFound);
    // One candidate every 0.2 s, so a list of 20 takes 4 s. It is for show: the opponent has been
    // settled since getOpponentUsers.
    for (int i = 0; i < found; ++i) {
        co_await seconds(0.2);
        showCandidate(i, false);
        if (auto* fx = effects(scene())) fx->playMultiClick();
    }
    co_await seconds(0.25);

    if (auto* fx = effects(scene())) fx->playMultiClick();
    // The run stops at the end of the list, not at the drawn opponent, so that one is put up here
    // with the uniforms of its own side.
    showCandidate(selectedOpponentHomeArrayId, true);
    showOwnHalf(side);
    // The two cycles write to the same labels, so the first has to stop before the second starts.
    stopSequence("searchingText");
    startSequence("foundText", foundText());
    log::debug("Rakip bulundu Random.Range(3f, 5f) daha bekle. Son hazirliklar.");
    co_await seconds(random().range(3.0f, 6.0f));

    // Stopped before the last text is set, or the cycle would write over it.
    stopSequence("foundText");
    for (const char* l : kSearchStatus)
        setText(l, "MATCH STARTING.  ");
    const auto chosen = static_cast<std::size_t>(selectedOpponentHomeArrayId);
    log::debug("Oyun baslatildi!! Rakip id = " + (chosen < opponentId.size() ? opponentId[chosen] : ""));
    for (const char* d : kSearchDummies)
        setActive(scene().findIncludingInactive(d), false);
    if (MultiplayerMatch* mm = match()) mm->openStartMatchButtonOut();
    // The online screens behind the search (faded out, still up) leave the match in view.
    for (const char* screen : {"OnlineRootPanel", "ConnectingToserver", "LoggingScreen", "RegisterScreen"})
        setActive(scene().findIncludingInactive(screen), false);
    MainScript* m = main();
    MainMenuScript* menu = m ? m->mainMenu() : nullptr;
    if (menu) menu->onePlayergo();

    Customization* c = shop();
    // The drawn index must lie within both lists of forms; if not, the match goes on with the
    // figures dressed as they are.
    if (c && chosen < c->oppFoundedForms1.size() && chosen < c->oppFoundedForms2.size()) {
        const int f1 = c->oppFoundedForms1[chosen];
        const int f2 = c->oppFoundedForms2[chosen];
        const int pivot = keys::get(store, keys::siraBluePivot);
        const int guard = keys::get(store, keys::siraBlueGuard);
        auto of = [](const std::vector<std::string>& list, int n) {
            return n >= 0 && static_cast<std::size_t>(n) < list.size() ? list[static_cast<std::size_t>(n)] : std::string();
        };
        auto wear = [&](const char* name, const std::string& texture) {
            Customization::wearUniform(scene().findIncludingInactive(name), texture);
        };
        // The player is Blue: on the pitch the opponent's forms go to the Red figures, and the
        // player's pivot and guard to the Blue ones.
        if (side == 1) {
            if (menu) menu->arrowActivatorTrig(1);
            wear("RedPlayer1", of(c->Red_formalar, f1));
            wear("RedPlayer2", of(c->Red_formalar, f2));
            wear("BluePlayer1", of(c->Blue_formalar, pivot));
            wear("BluePlayer2", of(c->Blue_formalar, guard));
            wear("endDummyBlue1", of(c->Red_formalar, pivot));
            wear("endDummyBlue2", of(c->Red_formalar, guard));
            wear("endDummyRed1", of(c->Blue_formalar, f1));
            wear("endDummyRed2", of(c->Blue_formalar, f2));
        } else if (side == 0) {
            if (menu) menu->arrowActivatorTrig(0);
            // The player is Red: figures 1 wear the pivot's uniform and figures 2 the guard's, and
            // the figures of the end screen match those on the pitch.
            for (const char* n : {"RedPlayer1", "endDummyRed1"})
                wear(n, of(c->Red_formalar, pivot));
            for (const char* n : {"RedPlayer2", "endDummyRed2"})
                wear(n, of(c->Red_formalar, guard));
            for (const char* n : {"BluePlayer1", "endDummyBlue1"})
                wear(n, of(c->Blue_formalar, f1));
            for (const char* n : {"BluePlayer2", "endDummyBlue2"})
                wear(n, of(c->Blue_formalar, f2));
        }
        log::debug(std::to_string(guard) + "--" + std::to_string(pivot));
    }
    co_await nextFrame();
}

Sequence ApiClass_::searchingText() {
    // Both status lines are driven by one sequence, so they change in the same step.
    return cycleTexts({kSearchStatus[0], kSearchStatus[1]}, kSearchingTexts);
}

Sequence ApiClass_::foundText() {
    return cycleTexts({kSearchStatus[0], kSearchStatus[1]}, kFoundTexts);
}

Sequence ApiClass_::startingText() {
    return cycleTexts({kSearchStatus[0], kSearchStatus[1]}, kStartingTexts);
}

// ---- the result, the network watch, the rematch ----

void ApiClass_::endGameFunction(int isnormal) {
    // Reports the result of the match. An isnormal of 0 sends the real score; any other value
    // sends a fixed defeat, whatever the score was.
    MainScript* m = main();
    const SettingsStore& s = settings();
    const int side = keys::get(s, keys::currentSide);
    if (!m || (side != 0 && side != 1)) return;
    std::string baskets;
    if (isnormal == 0) {
        const int mine = side == 0 ? m->redTeamScore : m->blueTeamScore;
        const int theirs = side == 0 ? m->blueTeamScore : m->redTeamScore;
        // The player's own score comes first on either side: with Red on 3 and Blue on 1, a Blue
        // player sends "1,3".
        baskets = std::to_string(mine) + "," + std::to_string(theirs);
    } else {
        baskets = "0,5";
        log::debug("gameData istendi (forfeit)");
    }
    const auto chosen = static_cast<std::size_t>(selectedOpponentHomeArrayId);
    const std::string other = chosen < opponentId.size() ? opponentId[chosen] : std::string();
    request("gameData",
            {{"user_ids", escapeValue(keys::get(s, keys::myUserId)) + "," + escapeValue(other)},
             {"baskets", baskets},
             {"phone_id", escapeValue(keys::get(s, keys::phoneId))},
             {"hash", escapeValue(keys::get(s, keys::currentHash))}},
            "endGameApi");
}

Sequence ApiClass_::endGameApi(Json answer) {
    const auto status = statusOf(answer);
    if (!status) co_return;
    if (*status == 1) {
        log::debug("oyun basarili sekilde bitti");
        // The result has been accepted, so a lost connection no longer matters to this match. With
        // any other status the watch goes on.
        stopnetworkControl();
    } else {
        const Json* code = member(answer, "code");
        log::debug("oyun biterken sorun olustu. Error = " + (code ? scalarText(*code) : ""));
    }
    co_await nextFrame();
}

void ApiClass_::startnetworkControl() {
    // Makes a repeated start harmless: one watch runs, not two that would both report the same
    // loss.
    stopSequence("networkControl");
    startSequence("networkControl", networkControl());
}

void ApiClass_::stopnetworkControl() {
    stopSequence("networkControl");
}

// Looks at the stored status every 0.05 s and ends at the first loss, handing the current speed of
// the game on so that it can be restored.
Sequence ApiClass_::networkControl() {
    while (netVerified())
        co_await seconds(0.05);
    netproblemDetected(time().timeScale(), true);
}

void ApiClass_::netproblemDetected(float lastTimeScale, bool isMine) {
    // Outside an online match a lost connection is no reason to stop the game.
    if (!isMine || keys::get(settings(), keys::isMultiplayer) != 1) return;
    // A new report starts the countdown afresh instead of running two over the same labels.
    stopSequence("netProblemDetectedNumMine");
    startSequence("netProblemDetectedNumMine", netProblemDetectedNumMine(lastTimeScale));
}

Sequence ApiClass_::netProblemDetectedNumMine(float lastTimeScale) {
    if (MultiplayerMatch* mm = match()) mm->netProblemMenuIn();
    // The game stands still from here on, which is why the waits below use realSeconds rather than
    // seconds. lastTimeScale was read before this line and so still holds the speed to go back to.
    mutableTime().setTimeScale(0);
    setActive(scene().findIncludingInactive("netProblemDetectedLabel"), true);
    setText("netProblemDetectedLabel", "Network problem detected. Trying reconnecting to server.");
    setActive(scene().findIncludingInactive("netProblemDetectedCounter"), true);
    setText("netProblemDetectedCounter", "10.");
    setActive(scene().findIncludingInactive("netProblemResultLabel"), false);
    setActive(scene().findIncludingInactive("netProblemDetectedBackButton"), false);
    int counter = 10;
    // Eleven rounds for a counter of ten: it shows 9 after the first second and 0 after the tenth,
    // and the guard holds it at 0 for the eleventh. The connection has that long to return.
    for (int second = 0; second < 11; ++second) {
        co_await realSeconds(1);
        if (counter > 0) --counter;
        setText("netProblemDetectedCounter", std::to_string(counter) + ".");
        // Back in time: the panel closes, and the game picks up its former speed 0.2 s later,
        // giving the player a moment before play resumes.
        if (netVerified()) {
            if (MultiplayerMatch* mm = match()) mm->netProblemMenuOut();
            co_await realSeconds(0.2);
            mutableTime().setTimeScale(lastTimeScale);
            co_return;
        }
    }
    // Time is up: the countdown gives way to the result and the back button, and the time scale
    // stays at 0.
    setActive(scene().findIncludingInactive("netProblemDetectedLabel"), false);
    setActive(scene().findIncludingInactive("netProblemDetectedCounter"), false);
    setActive(scene().findIncludingInactive("netProblemResultLabel"), true);
    setText("netProblemResultLabel", "You have been disconnected from server.");
    setActive(scene().findIncludingInactive("netProblemDetectedBackButton"), true);
}

void ApiClass_::MultiRematchRequestIncoming() {
    // A new request restarts the wait, so one countdown writes to the labels.
    stopSequence("MultiRematchRequestIncomingNum");
    startSequence("MultiRematchRequestIncomingNum", MultiRematchRequestIncomingNum());
}

Sequence ApiClass_::MultiRematchRequestIncomingNum() {
    // No request goes out from here: after this random wait the sequence always ends in the
    // refusal.
    const int wait = random().range(3, 10);
    setActive(scene().findIncludingInactive("RematchRequestLabel"), true);
    setText("RematchRequestLabel", "Your rematch request pending.");
    setActive(scene().findIncludingInactive("RematchRequestCounter"), true);
    setText("RematchRequestCounter", "10.");
    setActive(scene().findIncludingInactive("RematchRequestBackButton"), false);
    setActive(scene().findIncludingInactive("RematchResultLabel"), false);
    GameObject* button = scene().findIncludingInactive("RematchRequestButton");
    auto* b = button ? button->getComponent<ui::Button>() : nullptr;
    if (b) b->colliderEnabled = true;
    setColor(button, {1, 1, 1, 1});
    int counter = 10;
    // The counter starts at 10 but runs only for the drawn wait: with 4 it shows 9, 8, 7 and 6
    // before the refusal replaces it.
    for (int second = 0; second < wait; ++second) {
        co_await seconds(1);
        --counter;
        setText("RematchRequestCounter", std::to_string(counter) + ".");
    }
    setActive(scene().findIncludingInactive("RematchRequestLabel"), false);
    setActive(scene().findIncludingInactive("RematchRequestCounter"), false);
    setActive(scene().findIncludingInactive("RematchResultLabel"), true);
    setText("RematchResultLabel", "The opponent has declined your rematch request.");
    setActive(scene().findIncludingInactive("RematchRequestBackButton"), true);
    // One request per match: the button stays dimmed and locked until resetAllData frees it for
    // the next one.
    if (b) b->colliderEnabled = false;
    setColor(button, {1, 1, 1, 0.5f});
}

// Leaves the rematch panel and locks the button as a refusal does, then brings the figures of the
// end screen back into view.
void ApiClass_::RematchRequestCanceledButton() {
    if (MultiplayerMatch* mm = match()) mm->RematchRequestMenuOut();
    GameObject* button = scene().findIncludingInactive("RematchRequestButton");
    if (auto* b = button ? button->getComponent<ui::Button>() : nullptr) b->colliderEnabled = false;
    setColor(button, {1, 1, 1, 0.5f});
    if (MultiplayerMatch* mm = match()) mm->setEndDummiesActive(true);
}

// ---- handlers no request names: they only log ----

Sequence ApiClass_::changeNickNameUser(Json answer) {
    const auto status = statusOf(answer);
    if (!status) co_return;
    log::debug(*status == 1 ? "username degistirilme onaylandi" : "username degistirirken sorun oldu");
}

Sequence ApiClass_::mailRegister(Json answer) {
    const auto status = statusOf(answer);
    if (!status) co_return;
    log::debug(*status == 1 ? "mail kaydi onaylandi" : "mail kaydedilirken sorun oldu");
}

Sequence ApiClass_::testdatapost(Json answer) {
    const auto status = statusOf(answer);
    if (!status) co_return;
    log::debug(*status == 1 ? "data yollandi" : "data yollanirken fail");
}

Sequence ApiClass_::lead_2(Json answer) {
    const auto status = statusOf(answer);
    // Unlike the three handlers above, it leaves a status other than 1 unlogged.
    if (!status || *status != 1) co_return;
    log::debug("gettime geldi");
    if (const Json* t = member(answer, "tarih")) log::debug(scalarText(*t));
}

} // namespace wb
