/*
 * Ties an exclusive flock to an open descriptor, so closing it in the destructor releases the
 * lock.
 */
#include "platform/settings/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace wb {

std::unique_ptr<InstanceLock> InstanceLock::tryTake(const std::filesystem::path& lockFile) {
    // Without O_CLOEXEC a program started from this process would inherit the descriptor and could
    // keep the lock alive.
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return nullptr;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<InstanceLock>(new InstanceLock(fd));
}

InstanceLock::~InstanceLock() {
    ::close(fd_);
}

} // namespace wb
