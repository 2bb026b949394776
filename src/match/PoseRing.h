#pragma once
// The replay's memory: the last frames of a match's poses in a ring of fixed size. Each frame holds the same
// number of poses (one per recorded object, in a fixed order) and 32 bits of marks (what else happened
// that step). Its room is taken once by reserve(); push() then overwrites the oldest frame once the ring is
// full, so recording allocates nothing.
//
//     ring.reserve(objects, 300);              // 6 s at 50 steps a second
//     PoseRing::Pose* poses = ring.push(marks); // fill poses[0 .. width-1]
//     ring.frame(ring.size() - 1);             // the newest frame; frame(0) is the oldest

#include "platform/scene/Math.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wb {

class PoseRing {
public:
    struct Pose {
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1};
        bool operator==(const Pose&) const = default;
    };

    /// Room for `capacity` frames of `width` poses; forgets what was kept.
    void reserve(std::size_t width, std::size_t capacity);
    /// The next frame's poses to fill in, `width` of them; the oldest frame goes once the ring is full.
    Pose* push(std::uint32_t marks);
    /// Forgets every frame; the room stays.
    void clear();

    std::size_t width() const { return width_; }
    std::size_t capacity() const { return capacity_; }
    /// Frames kept, at most capacity().
    std::size_t size() const { return size_; }
    /// Frame i of those kept, 0 the oldest.
    const Pose* frame(std::size_t i) const { return &poses_[slot(i) * width_]; }
    std::uint32_t marks(std::size_t i) const { return marks_[slot(i)]; }
    /// Frames pushed since the last clear (kept or gone).
    std::uint64_t pushed() const { return pushed_; }
    /// The room it holds, in bytes.
    std::size_t bytes() const {
        return poses_.capacity() * sizeof(Pose) + marks_.capacity() * sizeof(std::uint32_t);
    }

private:
    std::size_t slot(std::size_t i) const { return (first_ + i) % capacity_; }

    std::vector<Pose> poses_;
    std::vector<std::uint32_t> marks_;
    std::size_t width_ = 0;
    std::size_t capacity_ = 0;
    std::size_t first_ = 0;
    std::size_t size_ = 0;
    std::uint64_t pushed_ = 0;
};

} // namespace wb
