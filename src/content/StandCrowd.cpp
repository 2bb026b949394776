#include "content/StandCrowd.h"

#include "menus/crowdControl.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace wb::content {

namespace {

constexpr float kShortestMove = 0.02f; // s: a speed of 0 (or less) would stop the loop, not speed it up

} // namespace

void StandCrowd::start() {
    if (GameObject* plugins = scene().findIncludingInactive("PluginDeposu"))
        crowd_ = plugins->getComponent<crowdControl>();
    base_ = transform().localPosition;
    t_ = -delay;
    move_ = speed();
}

float StandCrowd::speed() const {
    const float s = crowd_ ? (red ? crowd_->redCrowdSpeed : crowd_->blueCrowdSpeed) : 0.6f;
    return s < kShortestMove ? kShortestMove : s;
}

void StandCrowd::update() {
    t_ += time().deltaTime();
    while (t_ >= move_) {
        t_ -= move_;
        rising_ = !rising_;
        move_ = speed();
        if (t_ >= move_) t_ = 0; // a long frame does not replay many turns
    }
    const float k = t_ < 0 ? 0 : clamp01(t_ / move_);
    height_ = rising_ ? k : 1 - k;
    transform().localPosition = base_ + Vec3(0, lift * height_, 0);
}

} // namespace wb::content
