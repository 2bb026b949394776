/*
 * Runs the uniform shop for the four figures, a pivot and a guard on each side. For each role the
 * settings store holds a browsed and a worn index: browse() moves the first and shows it on the
 * figure, buy() pays for it and makes it the worn one, and formakontrol() brings the two back
 * together on an open uniform. The table in roles() holds pointers to each role's members, so one
 * routine serves all four. awake() must run first, since it sets the range, the prices and the
 * default locks that the rest depends on.
 */
#include "economy/Customization.h"

#include "content/OutfitNames.h"
#include "economy/GoldBalance.h"
#include "economy/GoldRewards.h"
#include "match/MainScript.h"
#include "platform/log/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Label.h"
#include "platform/ui/OperationRegistry.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Widget.h"

#include <charconv>
#include <cstdint>
#include <optional>

namespace wb {

namespace {

constexpr float kOtherTabAlpha = 0.55f;
constexpr std::uint64_t kOutfitStream = 0x0f17f175u; // mixed into the scene's seed for the random uniforms

/// The gold a price text asks for, or kUnbuyable when it is no decimal whole number of 0 or more: a
/// mistyped price must neither crash the shop nor give the uniform away.
int priceOf(const std::string& text) {
    // from_chars skips no blanks and stops at the first character that does not fit, hence the
    // test against end. "250" gives 250, "250g" stops early, " 250" and "" yield no number, a
    // number too large for int sets ec, and "-5" is read but falls to the last test. "0" is a
    // valid price.
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < 0) return Customization::kUnbuyable;
    return value;
}

// Lets callers switch references that may not be set, without a test at each place.
void setActive(GameObject* o, bool on) {
    if (o) o->setActive(on);
}

} // namespace

// The role numbers such as BluePivot are used as indexes into this table, so its rows must stay in
// their order.
const std::array<Customization::Role, 4>& Customization::roles() {
    using C = Customization;
    using keys::Role;
    using keys::Side;
    // Holds pointers to members, not to objects, so one static table serves any Customization
    // through this->*.
    static const std::array<C::Role, 4> kRoles{{
        {Side::Blue, Role::Pivot, keys::siraBluePivot, keys::siraBluePivot2, &C::sira_bluepivot,
         &C::formalarLockStatusBluePivot, &C::BUYCURRENTFORMbluepivot, &C::priceBUYCURRENTFORMbluepivot,
         &C::bluepivotTab, &C::bluepivotChangeArrows, &C::bluepivot_Counterform, &C::dummybluepivot,
         &C::dummybluepivot_, &C::dummybluepivot_Real, "GOAL KEEPER"},
        {Side::Blue, Role::Guard, keys::siraBlueGuard, keys::siraBlueGuard2, &C::sira_blueguard,
         &C::formalarLockStatusBlueGuard, &C::BUYCURRENTFORMblueguard, &C::priceBUYCURRENTFORMblueguard,
         &C::blueguardTab, &C::blueguardChangeArrows, &C::blueguard_Counterform, &C::dummyblueguard,
         &C::dummyblueguard_, &C::dummyblueguard_Real, "STRIKER"},
        {Side::Red, Role::Pivot, keys::siraRedPivot, keys::siraRedPivot2, &C::sira_redpivot,
         &C::formalarLockStatusRedPivot, &C::BUYCURRENTFORMredpivot, &C::priceBUYCURRENTFORMredpivot,
         &C::redpivotTab, &C::redpivotChangeArrows, &C::redpivot_Counterform, &C::dummyredpivot,
         &C::dummyredpivot_, &C::dummyredpivot_Real, "GOAL KEEPER"},
        {Side::Red, Role::Guard, keys::siraRedGuard, keys::siraRedGuard2, &C::sira_redguard,
         &C::formalarLockStatusRedGuard, &C::BUYCURRENTFORMredguard, &C::priceBUYCURRENTFORMredguard,
         &C::redguardTab, &C::redguardChangeArrows, &C::redguard_Counterform, &C::dummyredguard,
         &C::dummyredguard_, &C::dummyredguard_Real, "STRIKER"},
    }};
    return kRoles;
}

void Customization::awake() {
    // Finds the match controller even while its object is inactive. If there is none, buy() falls
    // back to the stored balance.
    if (GameObject* o = scene().findIncludingInactive(MainScript::kObjectName))
        m = o->getComponent<MainScript>();
    // The length of the blue list is the number of uniforms to page through; Red's list is copied
    // from it below and so has the same length.
    customizeRange = static_cast<int>(Blue_formalar.size());
    // Red's uniform 0 is its own; from 1 on both sides share the look.
    Red_formalar = Blue_formalar;
    if (!Red_formalar.empty()) Red_formalar[0] = Red_forma1;

    formaFiyatListesiGoldint.assign(Blue_formalar.size(), 0); // uniform 0 is never sold
    for (std::size_t k = 1; k < formaFiyatListesiGoldint.size(); ++k) {
        // A uniform past the end of the price list gets an empty text, which priceOf turns into
        // unbuyable, so a short list cannot give uniforms away.
        const std::string text = k < formaFiyatListesiGold.size() ? formaFiyatListesiGold[k] : "";
        formaFiyatListesiGoldint[k] = priceOf(text);
        if (formaFiyatListesiGoldint[k] == kUnbuyable)
            log::warning("uniform " + std::to_string(k) + " has the price \"" + text +
                         "\", which is no whole number of gold: it cannot be bought");
    }
    // These are the default locks, not saved ones; buy() reads the saved keys back for the uniform
    // it has sold.
    for (const Role& r : roles()) {
        auto& locks = this->*r.locks;
        for (int n = 0; n < kUniforms; ++n)
            locks[static_cast<std::size_t>(n)] = keys::formalarLockStatusDefault(n) != 0;
    }
    // Seeded from the scene's seed, so a seeded run dresses the same, without taking draws from play.
    outfits_.setSeed(scene().random().seed() ^ kOutfitStream);
}

// ---- the buttons, role by role ----

void Customization::bluepivot() {
    // The methods from here to BuyFormredguard only fix the role, and for the arrows the
    // direction; they exist so that each button has an operation of its own in operations().
    tab(BluePivot);
}
void Customization::blueguard() {
    tab(BlueGuard);
}
void Customization::redpivot() {
    tab(RedPivot);
}
void Customization::redguard() {
    tab(RedGuard);
}
void Customization::bluepivotRight() {
    browse(BluePivot, 1);
}
void Customization::blueguardRight() {
    browse(BlueGuard, 1);
}
void Customization::redpivotRight() {
    browse(RedPivot, 1);
}
void Customization::redguardRight() {
    browse(RedGuard, 1);
}
void Customization::bluepivotLeft() {
    browse(BluePivot, -1);
}
void Customization::blueguardLeft() {
    browse(BlueGuard, -1);
}
void Customization::redpivotLeft() {
    browse(RedPivot, -1);
}
void Customization::redguardLeft() {
    browse(RedGuard, -1);
}
void Customization::BuyFormbluepivot() {
    buy(BluePivot);
}
void Customization::BuyFormblueguard() {
    buy(BlueGuard);
}
void Customization::BuyFormredpivot() {
    buy(RedPivot);
}
void Customization::BuyFormredguard() {
    buy(RedGuard);
}

// Dresses the figure from the member first and then from the stored worn index, which has the last
// word. If the stored index is no uniform, applyUniform leaves the figure in what the member gave
// it. The other three Start methods work alike.
void Customization::bluepivotStart() {
    applyUniform(BluePivot, sira_bluepivot);
    dressWorn(BluePivot);
}
void Customization::blueguardStart() {
    applyUniform(BlueGuard, sira_blueguard);
    dressWorn(BlueGuard);
}
void Customization::redpivotStart() {
    applyUniform(RedPivot, sira_redpivot);
    dressWorn(RedPivot);
}
void Customization::redguardStart() {
    applyUniform(RedGuard, sira_redguard);
    dressWorn(RedGuard);
}

// ---- tabs, browsing, buying ----

void Customization::tab(int role) {
    // Comes first, so that leaving a tab settles what was browsed there: a locked preview is
    // dropped, an open uniform is kept, and no buy button stays up from the tab before.
    formakontrol();
    for (int r = 0; r < 4; ++r) {
        const Role& other = roles()[static_cast<std::size_t>(r)];
        setActive(this->*other.dummy, r == role);
        setActive(this->*other.arrows, r == role);
        if (ui::Label* counter = this->*other.counter) counter->gameObject().setActive(r == role);
        // The open tab stands out; the others are dimmed but still take a touch.
        if (GameObject* t = this->*other.tabButton)
            if (auto* w = t->getComponent<ui::Widget>()) w->setAlpha(r == role ? 1 : kOtherTabAlpha);
    }
    // The title depends on the role and the background on the side, so the tabs of both pivots
    // read "GOAL KEEPER" over different backgrounds.
    const Role& shown = roles()[static_cast<std::size_t>(role)];
    for (ui::Label* title : customizemainlabels)
        if (title) title->setText(shown.title);
    setActive(BackgroundBlue, shown.side == keys::Side::Blue);
    setActive(BackgroundRed, shown.side == keys::Side::Red);
}

void Customization::browse(int role, int step) {
    const Role& r = roles()[static_cast<std::size_t>(role)];
    SettingsStore& store = settings();
    // The browsed index lives in the store and not in a member, so buy() and settleBrowsed() find
    // it there later.
    const int b = keys::get(store, r.browsed);
    // Wrap-around both ways; a stored index outside the list starts again at an end.
    int n = 0;
    // With a range of 40, a step right from 39 gives 0 and a step left from 0 gives 39. A stored
    // 57 goes to 0 on the right and to 39 on the left.
    if (step > 0)
        n = b >= 0 && b < customizeRange - 1 ? b + 1 : 0;
    else
        n = b > 0 && b < customizeRange ? b - 1 : customizeRange - 1;
    keys::set(store, r.browsed, n);
    // A locked uniform is put on as well, as a preview; the worn index in the store does not
    // change here.
    applyUniform(role, n);
    // While a locked uniform is shown, both start buttons are hidden, so a match cannot be started
    // from here in a uniform that is not owned. Just this role's buy button is up, with the price
    // as its authored text. An unbuyable uniform thus shows its text too, and buy() turns it down.
    if (isLocked(role, n)) {
        setActive(_1playerStartButton, false);
        setActive(_2playersStartButton, false);
        for (int other = 0; other < 4; ++other)
            setActive(this->*roles()[static_cast<std::size_t>(other)].buyButton, other == role);
        if (ui::Label* price = this->*r.price)
            price->setText(static_cast<std::size_t>(n) < formaFiyatListesiGold.size()
                               ? formaFiyatListesiGold[static_cast<std::size_t>(n)]
                               : "");
    } else {
        hideBuyButtons();
        showStartButton();
    }
    showBrowsedCounter(role);
}

void Customization::buy(int role) {
    const Role& r = roles()[static_cast<std::size_t>(role)];
    SettingsStore& store = settings();
    // Buys what is being browsed, not a uniform handed in. The range test has to come before the
    // lock and price lookups, which use n as an index.
    const int n = keys::get(store, r.browsed);
    if (!isUniform(n)) return;
    // An open uniform is never paid for twice (its buy button is hidden; this guards a stray press).
    if (!isLocked(role, n)) {
        hideBuyButtons();
        showStartButton();
        return;
    }
    const int price = formaFiyatListesiGoldint[static_cast<std::size_t>(n)];
    if (price == kUnbuyable) {
        log::warning("uniform " + std::to_string(n) + " has no price and cannot be bought");
        return;
    }
    // May be null, without a match controller or without its gold component; the purchase then
    // goes straight to the stored balance.
    GoldRewards* gold = m ? m->goldRewards : nullptr;
    // An early answer for the player: 99 gold for a price of 100 opens the form, exactly 100 goes
    // on. If read() gives no balance, this test is skipped and the payment itself decides.
    const std::optional<int> balance = GoldBalance(store).read();
    if (balance && *balance < price) {
        log::debug("no money");
        if (gold) gold->insuffGold_formOpen();
        return;
    }
    // The price, the worn uniform and its four lock keys in one transaction: a game closed at any moment
    // holds the gold or the uniform, never neither.
    auto purchase = [&] {
        // Only the buying role puts the uniform on, but its lock is opened for all four roles, so
        // it is paid for once. The lambda captures by reference, so the payment must run it before
        // buy() returns.
        keys::set(store, r.worn, n);
        for (const Role& each : roles())
            store.setInt(keys::formalarLockStatus(each.side, each.role, n), 0);
    };
    const bool paid = gold ? gold->spendGold(price, purchase) : GoldBalance(store).debit(price, purchase);
    // Without payment the locks in memory and the buttons stay as they are, so the uniform is
    // still shown as for sale.
    if (!paid) return;
    log::debug("buy with gold");
    // Reads the locks back from the store instead of just clearing them, so memory matches what
    // was saved.
    for (const Role& each : roles())
        (this->*each.locks)[static_cast<std::size_t>(n)] =
            store.getInt(keys::formalarLockStatus(each.side, each.role, n)) != 0;
    hideBuyButtons();
    showStartButton();
}

// The order matters: settleBrowsed() decides the worn index in the store, and reloadWorn() then
// reads it to dress the figures. The other way round they would keep the old uniforms on.
void Customization::formakontrol() {
    settleBrowsed();
    reloadWorn();
    // Every role wears an open uniform now, so nothing is for sale and the panel may be accepted (a buy
    // button left up would charge for the worn uniform).
    hideBuyButtons();
    showStartButton();
}

// Leaves both indexes equal for each role. With 3 worn and 7 browsed, both end at 3 if 7 is locked
// and at 7 if it is open. An index outside the list counts as locked, so it is replaced by the
// worn one.
void Customization::settleBrowsed() {
    SettingsStore& store = settings();
    for (int role = 0; role < 4; ++role) {
        const Role& r = roles()[static_cast<std::size_t>(role)];
        const int b = keys::get(store, r.browsed);
        if (isLocked(role, b))
            keys::set(store, r.browsed, keys::get(store, r.worn)); // the locked preview goes
        else
            keys::set(store, r.worn, b); // an open browsed uniform is taken
    }
}

// Fills the four members before the Start methods, which read them.
void Customization::reloadWorn() {
    for (const Role& r : roles())
        this->*r.sira = keys::get(settings(), r.worn);
    bluepivotStart();
    blueguardStart();
    redpivotStart();
    redguardStart();
}

void Customization::dressWorn(int role) {
    const int n = keys::get(settings(), roles()[static_cast<std::size_t>(role)].worn);
    applyUniform(role, n);
    showCounter(role, n);
}

void Customization::showBrowsedCounter(int role) {
    showCounter(role, keys::get(settings(), roles()[static_cast<std::size_t>(role)].browsed));
}

// Counts from 1 for the player: index 0 of 40 reads "1 / 40". An index outside the range leaves
// the old text.
void Customization::showCounter(int role, int n) {
    ui::Label* counter = this->*roles()[static_cast<std::size_t>(role)].counter;
    if (counter && n >= 0 && n < kUniforms)
        counter->setText(std::to_string(n + 1) + " / " + std::to_string(customizeRange));
}

// Changes the look only, neither the store nor the locks, so it serves previews and worn uniforms
// alike. One range test covers both lists, as awake() makes them equally long.
void Customization::applyUniform(int role, int n) {
    if (!isUniform(n)) {
        log::warning("no uniform " + std::to_string(n) + " to wear; the figure keeps its uniform");
        return;
    }
    const Role& r = roles()[static_cast<std::size_t>(role)];
    const auto& list = r.side == keys::Side::Blue ? Blue_formalar : Red_formalar;
    const std::string& texture = list[static_cast<std::size_t>(n)];
    wearUniform(this->*r.model, texture);
    wearUniform(this->*r.real, texture);
}

// A figure may have a mesh, a picture or both; whatever part is missing is skipped.
void Customization::wearUniform(GameObject* figure, const std::string& texture) {
    if (!figure) return;
    if (GameObject* base = figure->child("Base_mesh"))
        if (auto* skin = base->getComponent<MeshRenderer>()) skin->material.mainTexture = texture;
    // A preview figure of the shop shows the same uniform as its picture.
    if (auto* picture = figure->getComponent<ui::Sprite>())
        picture->spriteName = content::uniformPreviewSprite(texture);
}

void Customization::hideBuyButtons() {
    for (const Role& r : roles())
        setActive(this->*r.buyButton, false);
}

// One of the two start buttons is switched on and the other off; any status but "1" counts as two
// players.
void Customization::showStartButton() {
    const bool onePlayer = currentStartStatus == "1";
    setActive(_1playerStartButton, onePlayer);
    setActive(_2playersStartButton, !onePlayer);
}

// Needs both limits: customizeRange is the length of the texture list, kUniforms that of the lock
// arrays, and an index must fit both.
bool Customization::isUniform(int n) const {
    return n >= 0 && n < customizeRange && n < kUniforms;
}

bool Customization::isLocked(int role, int n) const {
    if (!isUniform(n)) return true; // nothing outside the list can be worn
    return (this->*roles()[static_cast<std::size_t>(role)].locks)[static_cast<std::size_t>(n)];
}

namespace {

/// The shop's operations go through the shop the match controller uses now.
Customization* shopOfMatch(GameObject& o) {
    // Null when the object has no MainScript or the match has no shop.
    auto* m = o.getComponent<MainScript>();
    return m ? m->customization : nullptr;
}

} // namespace

const ui::OperationTable<Customization>& Customization::operations() {
    using C = Customization;
    // Ties the operation names to the methods; a new shop button needs its entry here. Must stand
    // before kTable, which is built from it.
    static const ui::Operation<Customization> kOperations[] = {
        {"bluepivot", [](C& c) { c.bluepivot(); }},
        {"blueguard", [](C& c) { c.blueguard(); }},
        {"redpivot", [](C& c) { c.redpivot(); }},
        {"redguard", [](C& c) { c.redguard(); }},
        {"bluepivotRight", [](C& c) { c.bluepivotRight(); }},
        {"blueguardRight", [](C& c) { c.blueguardRight(); }},
        {"redpivotRight", [](C& c) { c.redpivotRight(); }},
        {"redguardRight", [](C& c) { c.redguardRight(); }},
        {"bluepivotLeft", [](C& c) { c.bluepivotLeft(); }},
        {"blueguardLeft", [](C& c) { c.blueguardLeft(); }},
        {"redpivotLeft", [](C& c) { c.redpivotLeft(); }},
        {"redguardLeft", [](C& c) { c.redguardLeft(); }},
        {"BuyFormbluepivot", [](C& c) { c.BuyFormbluepivot(); }},
        {"BuyFormblueguard", [](C& c) { c.BuyFormblueguard(); }},
        {"BuyFormredpivot", [](C& c) { c.BuyFormredpivot(); }},
        {"BuyFormredguard", [](C& c) { c.BuyFormredguard(); }},
        {"closeCustomize", [](C& c) { c.closeCustomize(); }},
        {"redHairChangeRightButton", [](C& c) { c.redHairChangeRightButton(); }},
        {"redHairChangeLeftButton", [](C& c) { c.redHairChangeLeftButton(); }},
        {"blueHairChangeRightButton", [](C& c) { c.blueHairChangeRightButton(); }},
        {"blueHairChangeLeftButton", [](C& c) { c.blueHairChangeLeftButton(); }},
        {"redShirtChangeRightButton", [](C& c) { c.redShirtChangeRightButton(); }},
        {"redShirtChangeLeftButton", [](C& c) { c.redShirtChangeLeftButton(); }},
        {"blueShirtChangeRightButton", [](C& c) { c.blueShirtChangeRightButton(); }},
        {"blueShirtChangeLeftButton", [](C& c) { c.blueShirtChangeLeftButton(); }},
        {"redShoesChangeRightButton", [](C& c) { c.redShoesChangeRightButton(); }},
        {"redShoesChangeLeftButton", [](C& c) { c.redShoesChangeLeftButton(); }},
        {"blueShoesChangeRightButton", [](C& c) { c.blueShoesChangeRightButton(); }},
        {"blueShoesChangeLeftButton", [](C& c) { c.blueShoesChangeLeftButton(); }},
        {"RedCustomPanelIn", [](C& c) { c.RedCustomPanelIn(); }},
        {"RedCustomPanelOut", [](C& c) { c.RedCustomPanelOut(); }},
        {"BlueCustomPanelIn", [](C& c) { c.BlueCustomPanelIn(); }},
        {"BlueCustomPanelOut", [](C& c) { c.BlueCustomPanelOut(); }},
        {"powerUpButtonRight", [](C& c) { c.powerUpButtonRight(); }},
        {"powerUpButtonLeft", [](C& c) { c.powerUpButtonLeft(); }},
        {"WeatherButtonRight", [](C& c) { c.WeatherButtonRight(); }},
        {"WeatherButtonLeft", [](C& c) { c.WeatherButtonLeft(); }},
        {"backgroundButtonRight", [](C& c) { c.backgroundButtonRight(); }},
        {"backgroundButtonLeft", [](C& c) { c.backgroundButtonLeft(); }},
    };
    // The operations belong to the match controller's object, not to the shop's own; shopOfMatch
    // leads from there to the shop.
    static const ui::OperationTable<Customization> kTable{MainScript::kObjectName, &shopOfMatch, kOperations};
    return kTable;
}

} // namespace wb
