#pragma once
// The device services the game asks for. Headless, every request is only recorded so tests and
// scenario runs can read back what the game did; the windowed player may hook URL opening.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

enum class InternetReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

const char* InternetReachabilityName(InternetReachability reachability);

class Platform {
public:
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;  // the device's own screen time-out

    void Vibrate() { ++vibrationCount_; }
    // Recorded, then handed to onOpenUrl when the front end has set it.
    void OpenURL(std::string url);
    // Only records the request; the runner decides when to stop.
    void Quit() { quitRequested_ = true; }
    bool IsOnline() const;

    int vibrationCount() const { return vibrationCount_; }
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    bool quitRequested() const { return quitRequested_; }

    // {"vibrations", "openedUrls", "quitRequested", "targetFrameRate", "sleepTimeout",
    //  "internetReachability"}
    nlohmann::json ToJson() const;

    std::string applicationIdentifier = "com.reelcraft.game";
    int screenWidth = 1280;
    int screenHeight = 720;
    int sleepTimeout = kSystemSetting;
    int targetFrameRate = -1;  // -1: the platform's default
    InternetReachability internetReachability = InternetReachability::ViaLocalAreaNetwork;
    bool isEditor = false;
    std::function<void(const std::string&)> onOpenUrl;

private:
    int vibrationCount_ = 0;
    std::vector<std::string> openedUrls_;
    bool quitRequested_ = false;
};

}  // namespace engine
