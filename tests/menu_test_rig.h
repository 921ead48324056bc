#pragma once
// Test-only: the start-up and menu scenes played as a person plays them, by clicks on their
// buttons and keys, on a store that may outlive one run (a run is one world). The simulated ad
// networks answer inside the frame, at once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/type_registration.h"
#include "engine/ads/ads_service.h"
#include "engine/ads/ads_test_support.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/platform/settings.h"
#include "engine/runtime/world.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer.h"

namespace menu_testing {

inline constexpr float kDt = 1.0f / 60.0f;

class MenuTest : public ::testing::Test {
protected:
    MenuTest() {
        app::EnsureTypesRegistered();
        storeFile_ = std::filesystem::temp_directory_path() /
                     ("reelcraft_menu_test_" + std::to_string(::getpid()) + "_" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db");
        RemoveStore();
        NewRun();
    }
    ~MenuTest() override {
        world.reset();
        RemoveStore();
    }

    // A new run on the same store (or on a fresh one): the old world and its run-long state go.
    void NewRun(bool freshStore = false) {
        world.reset();
        if (freshStore) RemoveStore();
        engine::WorldOptions options;
        options.settings = engine::Settings::Open(storeFile_);
        world = std::make_unique<engine::World>(std::move(options));
        ads().Configure(config);
    }
    // After changing `config`.
    void ApplyAds() { ads().Configure(config); }

    engine::AdsService& ads() { return engine::AdsService::Of(*world); }
    engine::Settings& store() { return world->settings(); }
    int Stored(std::string_view key) { return store().GetInt(key); }
    const std::string& Scene() const { return world->activeScene().name; }

    void Load(std::string_view scene) { ASSERT_TRUE(world->LoadSceneNow(scene)) << Problems(); }

    engine::Object* Find(std::string_view path) const { return world->FindByPath(path); }
    template <class T>
    T* At(std::string_view path) const {
        engine::Object* o = Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->GetComponent<T>() : nullptr;
    }
    bool Shown(std::string_view path) const {
        const engine::Object* o = Find(path);
        return o && o->activeInHierarchy();
    }

    // A person's click; fails the test when a person could not click it now.
    void Click(std::string_view path) {
        engine::Object* o = Find(path);
        ASSERT_NE(o, nullptr) << "no object " << path << " in " << Scene();
        std::string why;
        ASSERT_TRUE(engine::ui::ClickObject(*world, *o, why)) << path << ": " << why;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Step(kDt);
    }
    void RunSeconds(float seconds) { world->RunSeconds(seconds, kDt); }
    // Frames stepped until the condition holds; -1 when `seconds` pass first.
    int RunUntil(const std::function<bool()>& condition, float seconds) {
        const int limit = static_cast<int>(seconds / kDt + 0.5f);
        for (int frame = 0; frame <= limit; ++frame) {
            if (condition()) return frame;
            world->Step(kDt);
        }
        return -1;
    }
    int FramesToScene(std::string_view scene, float seconds) {
        return RunUntil([&] { return Scene() == scene; }, seconds);
    }

    bool BannerVisible(engine::AdFormat format) {
        for (const engine::BannerSnapshot& banner : ads().banners())
            if (banner.format == format) return banner.visible;
        return false;
    }
    int Sent(std::string_view event) const {
        int count = 0;
        for (const std::string& name : world->analytics().events()) count += name == event;
        return count;
    }
    uint64_t Plays(std::string_view sourcePath) const {
        const auto* source = At<engine::AudioSource>(sourcePath);
        return source ? source->playSerial() : 0;
    }
    std::string Problems() const {
        std::string text;
        for (const engine::LogLine& line : log.lines())
            if (line.level != engine::LogLevel::Info)
                text += std::string(engine::LogLevelName(line.level)) + ": " + line.text + "\n";
        return text;
    }

    engine::CapturingLog log;
    engine::AdsConfig config = engine::ads_test::SynchronousConfig();
    std::unique_ptr<engine::World> world;

private:
    std::filesystem::path storeFile_;

    void RemoveStore() {
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(storeFile_.string() + suffix);
    }
};

}  // namespace menu_testing
