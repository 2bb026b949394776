#pragma once
// The shop's preview of a uniform: a whole standing figure as the pitch shows it (head, a torso wearing the
// uniform's picture, arms in its sleeves, shorts of the same cloth a shade darker, white socks and black
// boots), painted as a UI sprite of 240 × 360 pixels.

#include "content/GameTextures.h"
#include "platform/render/UiSpritePainter.h"

namespace wb::content {

class PreviewFigure {
public:
    static constexpr int kWidth = 240;
    static constexpr int kHeight = 360;

    explicit PreviewFigure(const UniformLook& look) : look_(look) {}

    void paint(UiSpritePainter& p) const;

private:
    UniformLook look_;
};

} // namespace wb::content
