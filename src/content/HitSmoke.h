#pragma once
// The puff where a kick lands: a template copied at the contact point, gone again after its lifetime.

#include "platform/scene/Component.h"

namespace wb::content {

class HitSmoke : public Cloneable<HitSmoke> {
public:
    float lifetime = 0.6f; // s of game time the puff is shown
    void onEnable() override;

private:
    Sequence fadeAndGo();
};

} // namespace wb::content
