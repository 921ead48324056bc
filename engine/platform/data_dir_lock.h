#pragma once
// One playing process per data directory: each caches the store it read at start and writes its
// own values back, so a second game on the same directory would overwrite the first one's
// progress with older values.
#include <filesystem>
#include <string>

namespace engine {

inline constexpr const char* kLockFileName = "reelcraft.lock";

class DataDirLock {
public:
    enum class Status {
        Held,         // this process holds the directory until the lock is destroyed
        InUse,        // another process holds it
        Unavailable,  // the lock file cannot be opened or locked here; see error()
    };

    // Takes an exclusive lock on the lock file in `dir` without waiting. The system releases it
    // when the process ends, however it ends, so a killed game never leaves the directory locked.
    static DataDirLock Acquire(const std::filesystem::path& dir);

    DataDirLock(DataDirLock&& other) noexcept;
    DataDirLock& operator=(DataDirLock&&) = delete;
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;
    ~DataDirLock();

    Status status() const { return status_; }
    const std::string& error() const { return error_; }

private:
    DataDirLock(Status status, int fd, std::string error);

    Status status_;
    int fd_;
    std::string error_;
};

}  // namespace engine
