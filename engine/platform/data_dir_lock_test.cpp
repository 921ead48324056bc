/*
 * Checks the lock between real processes, because its promise covers a holder that is killed
 * without cleaning up. The fixture makes a temporary directory and forks children that try the
 * lock, send their status through a pipe and then sleep. The tests compare that status with what
 * the parent gets from the same directory.
 */
#include "engine/platform/data_dir_lock.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

class DataDirLockTest : public ::testing::Test {
protected:
    DataDirLockTest() {
        std::string pattern = (fs::temp_directory_path() / "reelcraft-lock-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern holds the real path afterwards.
        if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
    }
    ~DataDirLockTest() override {
        std::error_code ignored;
        if (!dir_.empty()) fs::remove_all(dir_, ignored);
    }

    // A child process that takes the lock, reports whether it got it, and waits to be killed.
    pid_t SpawnHolder(DataDirLock::Status& childStatus) {
        int ready[2];
        if (pipe(ready) != 0) return -1;
        const pid_t child = fork();
        if (child == 0) {
            close(ready[0]);
            const DataDirLock lock = DataDirLock::Acquire(dir_);
            const char status = static_cast<char>(lock.status());
            if (write(ready[1], &status, 1) != 1) _exit(2);
            // Keeps the lock object alive until the parent's SIGKILL.
            pause();
            _exit(0);
        }
        // With the parent's write end closed, a child that dies early gives end of file at once
        // instead of a full wait.
        close(ready[1]);
        pollfd wait{ready[0], POLLIN, 0};
        char status = -1;
        // The wait is limited to 20 seconds; on a timeout or a failed read, -1 is stored, which
        // matches no Status.
        if (poll(&wait, 1, 20000) != 1 || read(ready[0], &status, 1) != 1) status = -1;
        close(ready[0]);
        childStatus = static_cast<DataDirLock::Status>(status);
        return child;
    }

    static void Kill(pid_t child) {
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so its descriptors are closed before the test goes
        // on.
        waitpid(child, &status, 0);
    }

    fs::path dir_;
};

TEST_F(DataDirLockTest, OneProcessAtATimeAndAKilledHolderLeavesItFree) {
    DataDirLock::Status childStatus{};
    const pid_t holder = SpawnHolder(childStatus);
    ASSERT_GT(holder, 0);
    ASSERT_EQ(childStatus, DataDirLock::Status::Held);
    EXPECT_EQ(DataDirLock::Acquire(dir_).status(), DataDirLock::Status::InUse);

    Kill(holder);  // no chance to clean up: the system must drop the lock
    {
        const DataDirLock mine = DataDirLock::Acquire(dir_);
        ASSERT_EQ(mine.status(), DataDirLock::Status::Held);
        const pid_t refused = SpawnHolder(childStatus);
        ASSERT_GT(refused, 0);
        EXPECT_EQ(childStatus, DataDirLock::Status::InUse);
        // The fork also copied the descriptor inside mine. This child must end before the block
        // does, or its copy would keep the lock held after mine is destroyed.
        Kill(refused);
    }
    // Released when destroyed: another process gets it.
    const pid_t next = SpawnHolder(childStatus);
    ASSERT_GT(next, 0);
    EXPECT_EQ(childStatus, DataDirLock::Status::Held);
    Kill(next);
}

TEST_F(DataDirLockTest, DirectoryWithoutRoomForTheLockFileIsReported) {
    // Never created, so open fails: O_CREAT makes the file but not its parent directory.
    const fs::path missing = dir_ / "missing";
    const DataDirLock lock = DataDirLock::Acquire(missing);
    EXPECT_EQ(lock.status(), DataDirLock::Status::Unavailable);
    EXPECT_NE(lock.error().find((missing / kLockFileName).string()), std::string::npos)
        << lock.error();
}

}  // namespace
}  // namespace engine
