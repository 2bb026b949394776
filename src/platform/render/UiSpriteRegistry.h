#pragma once
// The UI's sprites by name, every one painted by code (no image files). A Sprite widget's spriteName picks
// one; buttons, toggles and text fields draw theirs. Add one with add(): a size in pixels, how many pixels
// make a canvas unit, the edges a 9-slice keeps unstretched, the painting and an optional caption (a
// banner's word, drawn as text over the image so it stays sharp at any size).
// CPU only: usable headless. Depends on platform/render's painter and image.

#include "platform/render/UiSpritePainter.h"
#include "platform/scene/Math.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace wb {

/// Pixels at each edge of a sprite image that keep their size when the sprite is stretched (rounded
/// corners); all zero stretches the whole image.
struct UiSpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
    static UiSpriteBorder all(float px) { return {px, px, px, px}; }
};

/// Text drawn centred over a sprite.
struct UiSpriteCaption {
    std::string text;        // UTF-8, markup allowed; empty for none
    float lineHeight = 0.5f; // of the sprite's drawn height
    Color color;
};

struct UiSpriteDef {
    int width = 64; // pixels of the painted image
    int height = 64;
    float pixelsPerUnit = 2; // image pixels per canvas unit: 2 keeps corners crisp on a 2560×1440 window
    UiSpriteBorder border;   // image pixels
    std::function<void(UiSpritePainter&)> paint;
    UiSpriteCaption caption;
};

class UiSpriteRegistry {
public:
    /// The spinning gold icon's frames, "gold1" … "gold8": a coin turning half a turn, face on to face on.
    static constexpr int kGoldFrames = 8;

    /// A registry holding every built-in sprite (see UiBuiltInSprites.cpp for the list).
    static UiSpriteRegistry withBuiltIns();

    /// Adds or replaces a sprite. Replacing one already drawn takes effect in a new renderer only.
    void add(std::string name, UiSpriteDef def) { sprites_[std::move(name)] = std::move(def); }
    const UiSpriteDef* find(std::string_view name) const;
    const std::map<std::string, UiSpriteDef, std::less<>>& all() const { return sprites_; }

private:
    std::map<std::string, UiSpriteDef, std::less<>> sprites_;
};

/// The game's own sprites: buttons in five colours, panels, kick buttons, arrows, the back
/// arrow, the coin and its spin, the tick and its box, the HUD's pause, camera and settings icons, the
/// arrow over a human's figures, the text field, the ball icon, the goal, out and win banners and the
/// promotion panel's picture.
void addBuiltInSprites(UiSpriteRegistry& registry);

} // namespace wb
