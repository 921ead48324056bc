/*
 * Guards a directory with a non-blocking flock on a file inside it. Acquire turns the outcome into
 * a status, and only a Held object owns a descriptor; the others carry -1. The lock lasts as long
 * as that descriptor stays open, so the object's lifetime is the lock's lifetime.
 */
#include "engine/platform/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

DataDirLock DataDirLock::Acquire(const std::filesystem::path& dir) {
    const std::filesystem::path file = dir / kLockFileName;
    // Close-on-exec, so that a program the game starts does not keep the directory locked.
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return DataDirLock(Status::Unavailable, -1,
                           "could not open '" + file.string() + "': " + std::strerror(errno));
    }
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return DataDirLock(Status::Held, fd, "");
    // Saved before close, which may overwrite errno.
    const int reason = errno;
    close(fd);
    if (reason == EWOULDBLOCK) return DataDirLock(Status::InUse, -1, "");
    return DataDirLock(Status::Unavailable, -1,
                       "could not lock '" + file.string() + "': " + std::strerror(reason));
}

DataDirLock::DataDirLock(Status status, int fd, std::string error)
    : status_(status), fd_(fd), error_(std::move(error)) {}

// The source is left with -1, so its destructor cannot close the descriptor and drop the lock
// early.
DataDirLock::DataDirLock(DataDirLock&& other) noexcept
    : status_(other.status_), fd_(std::exchange(other.fd_, -1)), error_(std::move(other.error_)) {}

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) close(fd_);  // closing the only descriptor releases the lock
}

}  // namespace engine
