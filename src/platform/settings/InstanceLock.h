#pragma once
// One copy of the game per saved game: an advisory lock on a file next to the store ("settings.db.lock"),
// held for as long as this object lives. The operating system drops it when the process ends, however it
// ends, so a killed game never leaves it behind.

#include <filesystem>
#include <memory>

namespace wb {

class InstanceLock {
public:
    /// Takes the lock without waiting; nothing when another process (or another InstanceLock of this one)
    /// holds it or the lock file cannot be made.
    static std::unique_ptr<InstanceLock> tryTake(const std::filesystem::path& lockFile);

    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

private:
    explicit InstanceLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

} // namespace wb
