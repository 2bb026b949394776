/*
 * Turns a scene's widgets into a flat list of textured quads, where a later quad draws over an
 * earlier one. build() starts at the root objects; visit() draws an object's own widgets, then its
 * children by depth, so children cover their parent. The draw methods reduce each kind of widget
 * to images and glyphs, which all end in push(). Sprites and glyphs come from caches that share
 * one atlas.
 */
#include "platform/render/UiDrawListBuilder.h"

#include "platform/render/DrawOverride.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Toggle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace wb {

namespace {

constexpr float kFieldTextHeight = 0.5f; // a text field's line, of its height
constexpr float kFieldPadding = 0.3f;    // left and right of its text, of its height
constexpr Color kFieldTextColor{0.12f, 0.14f, 0.2f, 1};
constexpr float kCaretWidth = 3;      // canvas units
constexpr float kCaptionWidth = 0.9f; // a caption shrinks until it fits this share of its sprite

// An object's place among its siblings: the depth of its first widget, 0 without one.
int depthOf(const GameObject& object) {
    for (const auto& c : object.components())
        if (const auto* w = dynamic_cast<const ui::Widget*>(c.get())) return w->depth;
    return 0;
}

Color withAlpha(Color c, float alpha) {
    c.a = alpha;
    return c;
}

// A button that is off: darker, as faded as before.
Color greyedOut(const Color& c) {
    constexpr float k = UiDrawListBuilder::kDisabledShade;
    return {c.r * k, c.g * k, c.b * k, c.a};
}

} // namespace

UiDrawListBuilder::UiDrawListBuilder(const UiFont& font, const UiSpriteRegistry& sprites)
    : font_(font), glyphs_(font, atlas_), sprites_(sprites, atlas_) {}

// Returns a reference to the builder's own list: the next call clears it, so a caller that needs
// two frames must copy the first.
const UiDrawList& UiDrawListBuilder::build(const Scene& scene, int viewportWidth, int viewportHeight) {
    list_.fit = UiCanvasFit::of(viewportWidth, viewportHeight);
    list_.quads.clear();
    realTime_ = scene.time().realTime();
    const DrawOverride* shown = scene.system<DrawOverride>();
    // Kept only while it is overriding, so visit() can take a null override_ to mean that nothing
    // is hidden.
    override_ = shown && shown->overriding() ? shown : nullptr;
    std::vector<const GameObject*> roots;
    // Objects with a parent are left out here because visit() reaches them through that parent;
    // adding them would draw them twice.
    for (const auto& o : scene.objects())
        if (!o->transform().parent() && !o->isDestroyed()) roots.push_back(o.get());
    visitInDepthOrder(roots);
    return list_;
}

void UiDrawListBuilder::visit(const GameObject& object) {
    if (!object.activeSelf()) return; // nothing below an inactive object shows
    if (override_ && override_->hidesUi(object)) return;
    const auto* button = object.getComponent<ui::Button>();
    const bool held = button && button->enabled() && button->isHeld();
    // Everything this object and its children add lands from this index on, which is how pressIn()
    // finds the quads to shrink.
    const std::size_t first = list_.quads.size();
    std::vector<const ui::Widget*> widgets;
    for (const auto& c : object.components())
        if (const auto* w = dynamic_cast<const ui::Widget*>(c.get())) widgets.push_back(w);
    // Images first, then text: a button's own label sits on its background.
    std::stable_partition(widgets.begin(), widgets.end(),
                          [](const ui::Widget* w) { return !dynamic_cast<const ui::Label*>(w); });
    for (const ui::Widget* w : widgets)
        if (w->isVisible()) drawWidget(*w);

    std::vector<const GameObject*> children;
    for (const Transform* t : object.transform().children())
        children.push_back(&t->gameObject());
    visitInDepthOrder(children);
    // Runs after the children, because pressIn() changes only quads already in the list; a label
    // on a child object then shrinks with its button.
    if (held) pressIn(*button, first);
}

// Shrinks and darkens, about the button's centre, the quads from `first` to the end of the list,
// then draws the held ring over them. The ring comes last so that it keeps its full size and
// brightness.
void UiDrawListBuilder::pressIn(const ui::Button& button, std::size_t first) {
    const ui::Rect r = button.worldRect();
    const Vec2 c = r.center();
    for (std::size_t i = first; i < list_.quads.size(); ++i) {
        UiQuad& q = list_.quads[i];
        // With a centre at 100 and a scale of 0.9, a quad from 80 to 120 becomes 82 to 118.
        q.rect = {c.x + (q.rect.x - c.x) * kPressedScale, c.y + (q.rect.y - c.y) * kPressedScale,
                  q.rect.width * kPressedScale, q.rect.height * kPressedScale};
        q.color = {q.color.r * kPressedShade, q.color.g * kPressedShade, q.color.b * kPressedShade,
                   q.color.a};
    }
    if (button.heldSprite.empty() || !button.isVisible()) return;
    // The growth is a factor on the whole size: 1.2 would make a 100-wide button's ring 120 wide,
    // 10 past each side.
    const ui::Rect ring{c.x - r.width * kHeldRingGrowth / 2, c.y - r.height * kHeldRingGrowth / 2,
                        r.width * kHeldRingGrowth, r.height * kHeldRingGrowth};
    drawImage(sprites_.get(button.heldSprite), ring, UiTextLayout::worldScale(button),
              {{1, 1, 1, button.effectiveAlpha()}, &button}, UiQuad::Part::Body);
}

// Lower depths are visited first and so end up underneath. The sort is stable, so siblings of
// equal depth keep the order they came in.
void UiDrawListBuilder::visitInDepthOrder(const std::vector<const GameObject*>& siblings) {
    std::vector<std::pair<int, const GameObject*>> order;
    order.reserve(siblings.size());
    for (const GameObject* o : siblings)
        order.emplace_back(depthOf(*o), o);
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [depth, o] : order)
        visit(*o);
}

// The first matching type wins, so a type derived from another one tested here must come before
// its base.
void UiDrawListBuilder::drawWidget(const ui::Widget& widget) {
    if (const auto* b = dynamic_cast<const ui::Button*>(&widget))
        drawButton(*b);
    else if (const auto* t = dynamic_cast<const ui::Toggle*>(&widget))
        drawToggle(*t);
    else if (const auto* i = dynamic_cast<const ui::TextInput*>(&widget))
        drawTextInput(*i);
    else if (const auto* l = dynamic_cast<const ui::Label*>(&widget))
        drawLabel(*l);
    else if (const auto* s = dynamic_cast<const ui::Sprite*>(&widget))
        drawSprite(*s);
    // Panels and widgets of other kinds draw nothing of their own.
}

void UiDrawListBuilder::drawSprite(const ui::Sprite& sprite) {
    const Look look{withAlpha(sprite.color, sprite.effectiveAlpha()), &sprite};
    // A null image is not an error: drawImage() then shows a plain rectangle in the sprite's
    // colour.
    const UiSpriteImage* image = sprite.spriteName.empty() ? nullptr : sprites_.get(sprite.spriteName);
    const ui::Rect rect = sprite.worldRect();
    const Vec2 scale = UiTextLayout::worldScale(sprite);
    if (const auto* button = sprite.gameObject().getComponent<ui::Button>(); button && button->enabled()) {
        // The button's own picture: raised, tinted and faded with the button (the game colours and fades
        // buttons, not their pictures), and greyed with it.
        const Color& b = button->color;
        const Color tint{look.color.r * b.r, look.color.g * b.g, look.color.b * b.b, look.color.a * b.a};
        drawRaised(image, rect, scale, {button->isEnabled ? tint : greyedOut(tint), &sprite});
    } else {
        const std::size_t first = list_.quads.size();
        drawImage(image, rect, scale, look, UiQuad::Part::Body);
        // A picture scaled by a negative x faces the other way: its quads turn over about the rect's middle.
        if (sprite.transform().lossyScale().x < 0)
            for (std::size_t i = first; i < list_.quads.size(); ++i) {
                UiQuad& q = list_.quads[i];
                // Reflects the quad's position: in a rect from 0 to 100, a cell at 0 to 20 moves
                // to 80 to 100. Swapping u then mirrors the picture inside the cell; an image of
                // nine cells needs both.
                q.rect.x = rect.x + rect.right() - q.rect.right();
                std::swap(q.uv.u0, q.uv.u1);
            }
    }
    if (image && image->def && !image->def->caption.text.empty()) drawCaption(*image->def, sprite, look);
}

void UiDrawListBuilder::drawButton(const ui::Button& button) {
    if (button.gameObject().getComponent<ui::Sprite>()) return; // the sprite is the button's picture
    const Color tint = withAlpha(button.color, button.effectiveAlpha());
    const Look look{button.isEnabled ? tint : greyedOut(tint), &button};
    drawRaised(sprites_.get("button"), button.worldRect(), UiTextLayout::worldScale(button), look);
}

void UiDrawListBuilder::drawToggle(const ui::Toggle& toggle) {
    const Look look{withAlpha(toggle.color, toggle.effectiveAlpha()), &toggle};
    const ui::Rect r = toggle.worldRect();
    const float side = std::min(r.width, r.height);
    // A square at the left edge, centred in height: a 200 by 40 toggle gets a 40 by 40 box, and a
    // 40 by 60 one gets the same box 10 up from the bottom.
    const ui::Rect box{r.x, r.y + (r.height - side) / 2, side, side};
    if (!toggle.gameObject().getComponent<ui::Sprite>())
        drawImage(sprites_.get("toggleBox"), box, UiTextLayout::worldScale(toggle), look, UiQuad::Part::Body);
    // A sprite on the same object replaces only the box; the tick is drawn either way.
    if (toggle.value()) {
        // The tick keeps its own green; only the fade reaches it.
        const Look tick{{1, 1, 1, look.color.a}, &toggle};
        drawImage(sprites_.get("tick"), box, UiTextLayout::worldScale(toggle), tick, UiQuad::Part::Tick);
    }
}

void UiDrawListBuilder::drawTextInput(const ui::TextInput& input) {
    const float alpha = input.effectiveAlpha();
    const Look field{withAlpha(input.color, alpha), &input};
    const ui::Rect r = input.worldRect();
    const Vec2 scale = UiTextLayout::worldScale(input);
    if (!input.gameObject().getComponent<ui::Sprite>())
        drawImage(sprites_.get("textField"), r, scale, field, UiQuad::Part::Body);

    const Look text{withAlpha(kFieldTextColor, alpha), &input};
    const float padding = input.height * kFieldPadding;
    const float room = std::max(0.0f, input.width - 2 * padding);
    TextStyle style{input.height * kFieldTextHeight, {0, 0.5f}, scale, false};
    const std::vector<ui::TextRun> runs{{input.value(), std::nullopt}};
    const UiTextBlock block = UiTextLayout::layout(runs, style.lineHeight, 0, font_);
    // A 200 by 40 field has 12 of padding each side and 176 of room, so a 230-wide line loses 54
    // on its left.
    style.clipLeft =
        std::max(0.0f, block.width - room); // longer than the field: its end shows, where typing happens
    const Vec2 anchor{r.x + padding * scale.x, r.y + r.height / 2};
    drawText(block, runs, anchor, style, text);

    const bool caretOn = std::fmod(realTime_, static_cast<double>(kCaretBlinkPeriod)) < kCaretBlinkPeriod / 2;
    if (input.isInteractableInHierarchy() && caretOn) {
        // One unit past the end of the visible text. This agrees with drawText() because the
        // style's pivot x is 0, so the text starts at the anchor.
        const float x = anchor.x + (block.width - style.clipLeft + 1) * scale.x;
        const float h = style.lineHeight * 0.9f * scale.y;
        const UiSpriteImage& white = sprites_.white();
        push({x, anchor.y - h / 2, kCaretWidth * scale.x, h}, white.uv, white.page, text,
             UiQuad::Part::Caret);
    }
}

void UiDrawListBuilder::drawLabel(const ui::Label& label) {
    const Look look{withAlpha(label.color, label.effectiveAlpha()), &label};
    const TextStyle style{label.fontSize, label.pivot, UiTextLayout::worldScale(label), label.shadow};
    drawText(UiTextLayout::layout(label.runs(), style.lineHeight, style.pivot.x, font_), label.runs(),
             UiTextLayout::anchor(label), style, look);
}

void UiDrawListBuilder::drawRaised(const UiSpriteImage* image, const ui::Rect& rect, Vec2 scale,
                                   const Look& look) {
    // The shadow is the same image tinted black and pushed first, so it lies under the body. Its
    // alpha follows the look's, so both fade together.
    const ui::Rect shadow{rect.x + kDropShadowOffset.x * scale.x, rect.y + kDropShadowOffset.y * scale.y,
                          rect.width, rect.height};
    drawImage(image, shadow, scale, {{0, 0, 0, look.color.a * kDropShadowAlpha}, look.widget},
              UiQuad::Part::Shadow);
    drawImage(image, rect, scale, look, UiQuad::Part::Body);
}

void UiDrawListBuilder::drawImage(const UiSpriteImage* image, const ui::Rect& rect, Vec2 scale,
                                  const Look& look, UiQuad::Part part) {
    if (!image) {
        const UiSpriteImage& white = sprites_.white();
        push(rect, white.uv, white.page, look, part);
        return;
    }
    const UiSpriteDef& def = *image->def;
    if (!def.border.any()) {
        push(rect, image->uv, image->page, look, part);
        return;
    }
    // Nine cells: the corners keep their size (shrunk together when the rect is smaller than both).
    const UiSpriteBorder& b = def.border;
    // Border pixels become canvas units: 32 pixels at 2 a unit and scale 1 make 16.
    float left = b.left / def.pixelsPerUnit * scale.x, right = b.right / def.pixelsPerUnit * scale.x;
    float bottom = b.bottom / def.pixelsPerUnit * scale.y, top = b.top / def.pixelsPerUnit * scale.y;
    // Borders of 16 and 16 in a 24-wide rect give a factor of 0.75, so each becomes 12 and the
    // corners meet without overlapping. The second test avoids dividing by zero. Width and height
    // shrink separately.
    if (left + right > rect.width && left + right > 0) {
        const float f = rect.width / (left + right);
        left *= f;
        right *= f;
    }
    if (bottom + top > rect.height && bottom + top > 0) {
        const float f = rect.height / (bottom + top);
        bottom *= f;
        top *= f;
    }
    const UiUvRect& uv = image->uv;
    const float du = uv.u1 - uv.u0, dv = uv.v1 - uv.v0;
    const float w = static_cast<float>(def.width), h = static_cast<float>(def.height);
    const std::array<float, 4> xs{rect.x, rect.x + left, rect.right() - right, rect.right()};
    // The texture is cut at the border's unshrunk share of the image: 32 of 96 pixels is a third
    // of du.
    const std::array<float, 4> us{uv.u0, uv.u0 + b.left / w * du, uv.u1 - b.right / w * du, uv.u1};
    // Canvas y grows up, texture v grows down: the bottom edge is v1.
    const std::array<float, 4> ys{rect.y, rect.y + bottom, rect.top() - top, rect.top()};
    const std::array<float, 4> vs{uv.v1, uv.v1 - b.bottom / h * dv, uv.v0 + b.top / h * dv, uv.v0};
    for (std::size_t j = 0; j < 3; ++j)
        for (std::size_t i = 0; i < 3; ++i) {
            const ui::Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            if (cell.width <= 0 || cell.height <= 0) continue;
            // ys and vs run from the bottom up, so the cell's top edge in the texture is vs[j +
            // 1].
            push(cell, {us[i], vs[j + 1], us[i + 1], vs[j]}, image->page, look, part);
        }
}

void UiDrawListBuilder::drawCaption(const UiSpriteDef& def, const ui::Widget& widget, const Look& look) {
    const std::vector<ui::TextRun> runs = ui::parseLabelMarkup(def.caption.text);
    TextStyle style{
        def.caption.lineHeight * widget.height, {0.5f, 0.5f}, UiTextLayout::worldScale(widget), true};
    UiTextBlock block = UiTextLayout::layout(runs, style.lineHeight, 0.5f, font_);
    if (const float room = widget.width * kCaptionWidth; block.width > room) {
        // For a 100-wide sprite the room is 90, so a caption 120 wide has its line height cut to
        // 0.75 of itself. The layout is run again because its positions belong to the old height.
        style.lineHeight *= room / block.width;
        block = UiTextLayout::layout(runs, style.lineHeight, 0.5f, font_);
    }
    drawText(block, runs, widget.worldRect().center(), style,
             {withAlpha(def.caption.color, look.color.a), look.widget});
}

void UiDrawListBuilder::drawText(const UiTextBlock& block, const std::vector<ui::TextRun>& runs, Vec2 anchor,
                                 const TextStyle& style, const Look& look) {
    // Only the part right of clipLeft counts towards the size, so the pivot places the visible
    // text and not the whole line.
    const Vec2 size{(block.width - style.clipLeft) * style.scale.x, block.height * style.scale.y};
    const Vec2 topLeft = UiTextLayout::blockTopLeft(anchor, style.pivot, size);
    if (style.shadow) {
        // The shadow pass goes first so that it lies under the letters; canvas y grows up, so the
        // negative y moves it down.
        const float o = style.lineHeight * kTextShadowOffset;
        drawGlyphs(block, runs, topLeft, style, {{0, 0, 0, look.color.a * kTextShadowAlpha}, look.widget},
                   {o * style.scale.x, -o * style.scale.y}, true);
    }
    drawGlyphs(block, runs, topLeft, style, look, {0, 0}, false);
}

void UiDrawListBuilder::drawGlyphs(const UiTextBlock& block, const std::vector<ui::TextRun>& runs,
                                   Vec2 topLeft, const TextStyle& style, const Look& look, Vec2 offset,
                                   bool shadowPass) {
    const float em = font_.emSize(style.lineHeight);
    // Glyphs are rasterised for their size on screen, so the viewport's scale is part of the sum.
    const int pixelSize = UiGlyphCache::rasterSize(em * style.scale.y * list_.fit.scale);
    // Canvas units of one raster pixel, so the bitmap covers what its em should.
    const Vec2 perPixel{em * style.scale.x / static_cast<float>(pixelSize),
                        em * style.scale.y / static_cast<float>(pixelSize)};
    for (const UiPlacedGlyph& g : block.glyphs) {
        // Glyphs are dropped whole: one whose pen is left of the cut is skipped even if part of it
        // reaches past.
        if (g.pen.x < style.clipLeft) continue;
        const UiGlyph* glyph = glyphs_.get(g.code, pixelSize);
        if (!glyph) continue;
        const Vec2 pen =
            topLeft + offset + Vec2((g.pen.x - style.clipLeft) * style.scale.x, g.pen.y * style.scale.y);
        // `top` is measured upwards from the pen, so top minus height is the bitmap's lower edge.
        const ui::Rect rect{pen.x + static_cast<float>(glyph->left) * perPixel.x,
                            pen.y + static_cast<float>(glyph->top - glyph->height) * perPixel.y,
                            static_cast<float>(glyph->width) * perPixel.x,
                            static_cast<float>(glyph->height) * perPixel.y};
        Look glyphLook = look;
        // Markup changes the colour but keeps the widget's fade; the shadow pass ignores it and
        // stays black.
        if (!shadowPass)
            if (const auto& markup = runs[g.run].color) glyphLook.color = withAlpha(*markup, look.color.a);
        push(rect, glyph->uv, glyph->page, glyphLook,
             shadowPass ? UiQuad::Part::TextShadow : UiQuad::Part::Text, true, g.code);
    }
}

void UiDrawListBuilder::push(const ui::Rect& rect, const UiUvRect& uv, int page, const Look& look,
                             UiQuad::Part part, bool snap, char32_t glyph) {
    if (look.color.a <= 0 || rect.width <= 0 || rect.height <= 0) return; // faded out or scaled to nothing
    list_.quads.push_back({rect, uv, page, look.color, snap, look.widget, part, glyph});
}

} // namespace wb
