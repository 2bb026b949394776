#include "content/StandCrowd.h"

#include "menus/crowdControl.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace wb::content {

void StandCrowd::start() {
    if (GameObject* plugins = scene().findIncludingInactive("PluginDeposu"))
        crowd_ = plugins->getComponent<crowdControl>();
    base_ = transform().localPosition;
}

void StandCrowd::update() {
    if (!crowd_) return;
    const float front = crowd_->bobOffset(red ? crowdControl::Side::Red : crowdControl::Side::Blue) /
                        crowdControl::kBobHeight;
    height_ = clamp01(backRow ? 1 - front : front);
    transform().localPosition = base_ + Vec3(0, lift * height_, 0);
}

} // namespace wb::content
