/*
 * Keeps frames in one flat array, width_ poses to a slot, with first_ as the oldest frame's slot.
 */
#include "match/PoseRing.h"

namespace wb {

void PoseRing::reserve(std::size_t width, std::size_t capacity) {
    width_ = width;
    capacity_ = capacity > 0 ? capacity : 1;
    poses_.assign(width_ * capacity_, Pose{});
    marks_.assign(capacity_, 0);
    clear();
}

PoseRing::Pose* PoseRing::push(std::uint32_t marks) {
    std::size_t at;
    if (size_ < capacity_) {
        at = slot(size_);
        ++size_;
    } else {
        // At capacity 3 with first_ at 2, the new frame overwrites slot 2 and slot 0 becomes the
        // oldest.
        at = first_;
        first_ = (first_ + 1) % capacity_;
    }
    marks_[at] = marks;
    ++pushed_;
    return &poses_[at * width_];
}

void PoseRing::clear() {
    first_ = size_ = 0;
    pushed_ = 0;
}

} // namespace wb
