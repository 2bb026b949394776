/*
 * Turns the front row's bob offset into a block's height and position. `start` finds the source
 * and the resting place; `update` moves the block, while `drawnLocalAfter` computes a later pose
 * without moving it.
 */
#include "content/StandCrowd.h"

#include "menus/crowdControl.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <glm/gtc/matrix_transform.hpp>

namespace wb::content {

void StandCrowd::start() {
    if (GameObject* plugins = scene().findIncludingInactive("PluginDeposu"))
        crowd_ = plugins->getComponent<crowdControl>();
    base_ = transform().localPosition();
}

float StandCrowd::heightFor(float frontOffset) const {
    const float front = frontOffset / crowdControl::kBobHeight;
    // With the front row a quarter up, a front block gets 0.25 and a back block 0.75.
    return clamp01(backRow ? 1 - front : front);
}

void StandCrowd::update() {
    if (!crowd_) return;
    height_ = heightFor(crowd_->bobOffset(red ? crowdControl::Side::Red : crowdControl::Side::Blue));
    // Adding to the resting place, not the current one, keeps lifts from piling up.
    transform().setLocalPosition(base_ + Vec3(0, lift * height_, 0));
}

Mat4 StandCrowd::drawnLocalAfter(double seconds) const {
    const Transform& t = transform();
    Vec3 at = t.localPosition();
    if (crowd_)
        at = base_ + Vec3(0,
                          lift * heightFor(crowd_->bobOffsetAfter(
                                     red ? crowdControl::Side::Red : crowdControl::Side::Blue, seconds)),
                          0);
    return glm::translate(Mat4(1), at) * glm::mat4_cast(t.localRotation()) * glm::scale(Mat4(1), t.localScale());
}

} // namespace wb::content
