#pragma once
// Turns the scene's UI model into a UiDrawList, on the CPU. Every visible widget is drawn, parents before
// children and siblings in the order of their depth (creation order among equals); on one object the
// images come before its label. How each widget looks:
//   Panel      nothing (its alpha fades what is under it)
//   Sprite     its image by name, 9-sliced when the sprite has borders, tinted; an empty name is a plain
//              rect in its colour; a sprite with a caption gets its word on top; a negative x scale
//              (its own or a parent's) mirrors the image left to right in the same rect
//   Button     a rounded "button" image with a drop shadow, greyed out when isEnabled is off; a Sprite
//              on the same object replaces the image (and keeps the shadow and greying); its text is a
//              Label on the same object or below it
//   Toggle     a "toggleBox" square at the left of its rect, with a "tick" in it while on
//   TextInput  a "textField" with the value left-aligned (its end kept in view) and, while it can take
//              input, a caret blinking in real time (so it blinks in a paused game too)
//   A Sprite on a toggle's or text field's object replaces its box or field, as on a button.
//   A held button (a finger, the mouse or its key down on it) draws itself and everything on it darker and
//   a little smaller about its centre; its heldSprite, when it names one, goes round it at full size.
//   Label      its text in the label colour and the markup's colours, aligned by its pivot, with a dark
//              copy behind it when shadow is on
// While a DrawOverride shows (a replay), the UI it hides is left out, with everything below it.
// Needs no GL and no window: glyphs and sprites are painted into the CPU atlas that the renderer uploads.

#include "platform/render/UiAtlas.h"
#include "platform/render/UiDrawList.h"
#include "platform/render/UiFont.h"
#include "platform/render/UiGlyphCache.h"
#include "platform/render/UiSpriteCache.h"
#include "platform/render/UiSpriteRegistry.h"
#include "platform/render/UiTextLayout.h"

namespace wb {

class Scene;
class GameObject;
class DrawOverride;

namespace ui {
class Widget;
class Label;
class Sprite;
class Button;
class Toggle;
class TextInput;
} // namespace ui

class UiDrawListBuilder {
public:
    static constexpr Vec2 kDropShadowOffset{0, -6}; // canvas units under a button
    static constexpr float kDropShadowAlpha = 0.35f;
    static constexpr float kTextShadowOffset = 0.06f; // of the line height, right and down
    static constexpr float kTextShadowAlpha = 0.6f;
    static constexpr float kDisabledShade = 0.55f;   // a button that is off keeps this much of its colour
    static constexpr float kPressedShade = 0.75f;    // a held button keeps this much of its colour …
    static constexpr float kPressedScale = 0.93f;    // … and of its size
    static constexpr float kHeldRingGrowth = 1.12f;  // the held sprite's rect, of the button's
    static constexpr float kCaretBlinkPeriod = 1.0f; // s of real time; the caret shows the first half

    /// Keeps references: the font and the registry must outlive the builder.
    UiDrawListBuilder(const UiFont& font, const UiSpriteRegistry& sprites);

    /// The quads of every visible widget for a viewport of that size. Valid until the next build.
    const UiDrawList& build(const Scene& scene, int viewportWidth, int viewportHeight);

    UiAtlas& atlas() { return atlas_; }
    const UiFont& font() const { return font_; }

private:
    struct Look {
        Color color; // straight, alpha effective
        const ui::Widget* widget;
    };

    void visit(const GameObject& object);
    /// The quads from `first` on (the held button's and all on it) pressed in; its held sprite round them.
    void pressIn(const ui::Button& button, std::size_t first);
    /// Siblings by depth, equal depths in the order given.
    void visitInDepthOrder(const std::vector<const GameObject*>& siblings);
    void drawWidget(const ui::Widget& widget);
    void drawSprite(const ui::Sprite& sprite);
    void drawButton(const ui::Button& button);
    void drawToggle(const ui::Toggle& toggle);
    void drawTextInput(const ui::TextInput& input);
    void drawLabel(const ui::Label& label);

    /// A sprite image over a rect (nullptr: a plain rect), 9-sliced when it has borders.
    void drawImage(const UiSpriteImage* image, const ui::Rect& rect, Vec2 scale, const Look& look,
                   UiQuad::Part part);
    /// The image with a drop shadow, as buttons show.
    void drawRaised(const UiSpriteImage* image, const ui::Rect& rect, Vec2 scale, const Look& look);
    void drawCaption(const UiSpriteDef& def, const ui::Widget& widget, const Look& look);

    struct TextStyle {
        float lineHeight; // canvas units before scaling
        Vec2 pivot;       // anchoring and line alignment
        Vec2 scale;
        bool shadow;
        float clipLeft = 0; // canvas units of the block's left hidden (a text field scrolled to its end)
    };
    /// Text laid out (at style.lineHeight, aligned by style.pivot.x) placed at an anchor.
    void drawText(const UiTextBlock& block, const std::vector<ui::TextRun>& runs, Vec2 anchor,
                  const TextStyle& style, const Look& look);
    void drawGlyphs(const UiTextBlock& block, const std::vector<ui::TextRun>& runs, Vec2 topLeft,
                    const TextStyle& style, const Look& look, Vec2 offset, bool shadowPass);

    void push(const ui::Rect& rect, const UiUvRect& uv, int page, const Look& look, UiQuad::Part part,
              bool snap = false, char32_t glyph = 0);

    const UiFont& font_;
    UiAtlas atlas_;
    UiGlyphCache glyphs_;
    UiSpriteCache sprites_;
    UiDrawList list_;
    double realTime_ = 0;
    const DrawOverride* override_ = nullptr; // while one shows: the UI it leaves out
};

} // namespace wb
