// The hair, shirt and shoes of each team, the two appearance panels, and the random uniforms of the
// computer side and of online opponents.
#include "economy/Customization.h"
#include "match/MainScript.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Widget.h"
#include "platform/ui/WidgetTweens.h"

#include <string_view>

namespace wb {

namespace {

/// A holder on a match figure draws through its SpriteRenderer, one on a panel's figure is a UI Sprite.
void showOn(GameObject& holder, const std::string& sprite) {
    // The two tests are independent: a holder carrying both components gets both set, and one
    // carrying neither stays as it is.
    if (auto* r = holder.getComponent<SpriteRenderer>()) r->sprite = sprite;
    if (auto* s = holder.getComponent<ui::Sprite>()) s->spriteName = sprite;
}

// Tells outline holders by the end of their name: "red1HairOutline" passes, "red1Hair" does not.
// The length test has to come first, because for a shorter name the subtraction would wrap round
// and substr would throw.
bool isOutline(std::string_view name) {
    constexpr std::string_view kOutline = "Outline";
    return name.size() >= kOutline.size() && name.substr(name.size() - kOutline.size()) == kOutline;
}

} // namespace

// The rows must stand in the order of AppearanceIndex, since choose() and showAppearance() use
// that enum as a plain index. A shoes row has no outline list, and its paired entries are the two
// feet, which both get the same sprite.
const std::array<Customization::Appearance, 6>& Customization::appearances() {
    using C = Customization;
    static const std::array<C::Appearance, 6> kParts{{
        {keys::red1Hair,
         &C::hairs,
         &C::hairs_outlines,
         {"red1Hair", "red1HairOutline", "red2Hair", "red2HairOutline"},
         {"DummyRedHair", "DummyRedHairOutline"}},
        {keys::blue1Hair,
         &C::hairs,
         &C::hairs_outlines,
         {"blue1Hair", "blue1HairOutline", "blue2Hair", "blue2HairOutline"},
         {"DummyBlueHair", "DummyBlueHairOutline"}},
        {keys::red1Shirt,
         &C::shirts,
         &C::shirts_outlines,
         {"red1Shirt", "red1ShirtOutline", "red2Shirt", "red2ShirtOutline"},
         {"REDCustomizeDummy", "REDCustomizeDummyShirtOutline"}},
        {keys::blue1Shirt,
         &C::shirts,
         &C::shirts_outlines,
         {"blue1Shirt", "blue1ShirtOutline", "blue2Shirt", "blue2ShirtOutline"},
         {"BLUECustomizeDummy", "BLUECustomizeDummyShirtOutline"}},
        {keys::red1Shoes,
         &C::shoes,
         nullptr,
         {"red1Shoes1", "red1Shoes2", "red2Shoes1", "red2Shoes2"},
         {"REDCustomizeDummyShoes1", "REDCustomizeDummyShoes2"}},
        {keys::blue1Shoes,
         &C::shoes,
         nullptr,
         {"blue1Shoes1", "blue1Shoes2", "blue2Shoes1", "blue2Shoes2"},
         {"BLUECustomizeDummyShoes1", "BLUECustomizeDummyShoes2"}},
    }};
    return kParts;
}

// ---- the twelve choosers ----

void Customization::redHairChangeRightButton() {
    choose(RedHair, 1);
}
void Customization::redHairChangeLeftButton() {
    choose(RedHair, -1);
}
void Customization::blueHairChangeRightButton() {
    choose(BlueHair, 1);
}
void Customization::blueHairChangeLeftButton() {
    choose(BlueHair, -1);
}
void Customization::redShirtChangeRightButton() {
    choose(RedShirt, 1);
}
void Customization::redShirtChangeLeftButton() {
    choose(RedShirt, -1);
}
void Customization::blueShirtChangeRightButton() {
    choose(BlueShirt, 1);
}
void Customization::blueShirtChangeLeftButton() {
    choose(BlueShirt, -1);
}
void Customization::redShoesChangeRightButton() {
    choose(RedShoes, 1);
}
void Customization::redShoesChangeLeftButton() {
    choose(RedShoes, -1);
}
void Customization::blueShoesChangeRightButton() {
    choose(BlueShoes, 1);
}
void Customization::blueShoesChangeLeftButton() {
    choose(BlueShoes, -1);
}

// Moves one team's stored choice a step on and draws the result. The store holds the only copy of
// the index, so each press reads it afresh.
void Customization::choose(int which, int step) {
    const Appearance& a = appearances()[static_cast<std::size_t>(which)];
    const int count = static_cast<int>((this->*a.sprites).size());
    // With an empty list, last would be -1 and a left press would store it.
    if (count == 0) return;
    SettingsStore& store = settings();
    const int stored = keys::get(store, a.key);
    const int last = count - 1;
    // Wrap-around both ways; a stored index outside the list starts again at an end.
    int i = 0;
    // With five styles, a right press turns 3 into 4 and 4 into 0, and a left press turns 0 into
    // 4. A stored 9 becomes 0 on a right press and 4 on a left one.
    if (step > 0)
        i = stored >= 0 && stored < last ? stored + 1 : 0;
    else
        i = stored > 0 && stored <= last ? stored - 1 : last;
    keys::set(store, a.key, i);
    showAppearance(which, i);
}

// Draws style index on the panel's figure and, if onPlayers is set, on both match players of the
// team. It writes nothing to the store, and an index outside the sprite list changes nothing.
void Customization::showAppearance(int which, int index, bool onPlayers) {
    const Appearance& a = appearances()[static_cast<std::size_t>(which)];
    const auto& sprites = this->*a.sprites;
    if (index < 0 || static_cast<std::size_t>(index) >= sprites.size()) return;
    const auto i = static_cast<std::size_t>(index);
    auto dress = [&](GameObject& holder) {
        const std::vector<std::string>* outlines = a.outlines ? &(this->*a.outlines) : nullptr;
        // The object's own name decides here, not the tag or table slot it was found by, so an
        // outline object must keep a name ending in "Outline". Where the outline list is shorter
        // than the sprite list, the outline gets an empty sprite name rather than a read past the
        // end.
        if (outlines && isOutline(holder.name))
            showOn(holder, i < outlines->size() ? (*outlines)[i] : std::string());
        else
            showOn(holder, sprites[i]);
    };
    if (onPlayers)
        for (const char* tag : a.playerTags)
            for (GameObject* holder : scene().findAllWithTag(tag))
                dress(*holder);
    for (const char* name : a.figure)
        if (GameObject* holder = scene().findIncludingInactive(name)) dress(*holder);
}

void Customization::showStoredAppearance() {
    // A team keeps the looks it chose in an earlier launch; until it has chosen, its players keep the look
    // they were made with. The panel's figure always shows where the next press starts from (the first
    // style for an index the lists do not have).
    const SettingsStore& store = settings();
    for (int which = 0; which < static_cast<int>(appearances().size()); ++which) {
        const Appearance& a = appearances()[static_cast<std::size_t>(which)];
        const int stored = keys::get(store, a.key);
        const bool known = stored >= 0 && static_cast<std::size_t>(stored) < (this->*a.sprites).size();
        // With five styles and a stored 7, the figure shows style 0 and the players are left
        // alone. A valid index dresses the players only if the key is really in the store.
        showAppearance(which, known ? stored : 0, known && store.hasKey(a.key.name));
    }
}

// ---- the two appearance panels ----

void Customization::RedCustomPanelIn() {
    // closeAppearancePanels() goes by this flag, which is how the back key finds the panel to
    // close before the shop.
    redAppearanceOpen_ = true;
    appearanceIn(RedCustomizePanelObj, "RedCustomizePanel");
    if (m) m->redCostimizeEnable = true;
}

void Customization::RedCustomPanelOut() {
    redAppearanceOpen_ = false;
    appearanceOut(RedCustomizePanelObj, "RedCustomizePanel");
    // The flag is the shop's too: while the shop stays open under this panel, the back key still owes it.
    if (m) m->redCostimizeEnable = shopOpen_;
}

void Customization::BlueCustomPanelIn() {
    blueAppearanceOpen_ = true;
    appearanceIn(BlueCustomizePanelObj, "BlueCustomizePanel");
    if (m) m->blueCostimizeEnable = true;
}

void Customization::BlueCustomPanelOut() {
    blueAppearanceOpen_ = false;
    appearanceOut(BlueCustomizePanelObj, "BlueCustomizePanel");
    // Unlike Red's flag, this one is not shared with the shop, so it can simply be cleared.
    if (m) m->blueCostimizeEnable = false;
}

// Two objects are involved: holder is switched active, while the object named by panel is faded
// and moved. The pending deactivation is stopped first, otherwise a panel reopened within 0.3 s of
// closing would be switched off again.
void Customization::appearanceIn(GameObject* holder, const char* panel) {
    if (holder) {
        stopPanelDeaktif(holder);
        holder->setActive(true);
    }
    GameObject* p = scene().findIncludingInactive(panel);
    auto* w = p ? p->getComponent<ui::Widget>() : nullptr;
    if (!w) return;
    // Tweens left from a close still under way would pull alpha and position against the new ones.
    scene().tweens().killTarget(p);
    ui::fadeAlpha(*w, 1, kPanelSlide);
    moveLocal(p->transform(), kAppearanceShown, kPanelSlide, easeCurveIn);
}

void Customization::appearanceOut(GameObject* holder, const char* panel) {
    if (GameObject* p = scene().findIncludingInactive(panel))
        if (auto* w = p->getComponent<ui::Widget>()) {
            scene().tweens().killTarget(p);
            ui::fadeAlpha(*w, 0, kPanelSlide);
            moveLocal(p->transform(), kAppearanceHidden, kPanelSlide, easeCurveOut);
        }
    // The delayed switch-off is started even if the named panel or its widget was not found.
    if (holder) startPanelDeaktif(holder);
}

// Closes only what is open. When shopClosing() calls this, shopOpen_ is already false, so closing
// Red's panel clears the shared flag; from closeCustomize() the shop is still open and the flag
// stays set for the next back key.
void Customization::closeAppearancePanels() {
    if (redAppearanceOpen_) RedCustomPanelOut();
    if (blueAppearanceOpen_) BlueCustomPanelOut();
}

// ---- random uniforms ----

void Customization::randomCustFormsNormal() {
    if (Red_formalar.empty()) return;
    // The result indexes the list directly, so the upper bound has to be exclusive.
    const int r = outfits_.range(0, static_cast<int>(Red_formalar.size()));
    const std::string& texture = Red_formalar[static_cast<std::size_t>(r)];
    // Only the figures change: the stored uniforms and the sira_ fields keep Red's own choice,
    // which reloadWorn() can then put back.
    wearUniform(dummyredpivot_Real, texture);
    wearUniform(dummyredguard_Real, texture);
}

void Customization::randomCustFormsMulti() {
    randomCustFormsNormal();
}

void Customization::randomCustFormsTournament() {}

// Fills the first oppCount entries of both lists with independent draws, so a candidate's two
// players may match. The lists only grow: 30 candidates extend them from 24 to 30, and a later
// search with 10 leaves entries 10 to 29 as they were.
void Customization::foundOppForms(int oppCount) {
    if (oppCount <= 0) return;
    const auto n = static_cast<std::size_t>(oppCount);
    // More candidates than slots get slots of their own: the search reads an entry for every one.
    if (oppFoundedForms1.size() < n) oppFoundedForms1.resize(n);
    if (oppFoundedForms2.size() < n) oppFoundedForms2.resize(n);
    const int range = static_cast<int>(Blue_formalar.size());
    for (std::size_t i = 0; i < n; ++i) {
        oppFoundedForms1[i] = outfits_.range(0, range);
        oppFoundedForms2[i] = outfits_.range(0, range);
    }
}

} // namespace wb
