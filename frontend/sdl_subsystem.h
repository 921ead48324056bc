#pragma once
// Holds one SDL subsystem (video, audio) initialised for as long as the object lives. SDL counts
// initialisations, so several holders of the same subsystem nest correctly.
#include <cstdint>
#include <string>

namespace frontend {

class SdlSubsystem {
public:
    explicit SdlSubsystem(uint32_t flags);
    ~SdlSubsystem();
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

private:
    uint32_t flags_;
    bool ok_ = false;
    std::string error_;
};

}  // namespace frontend
