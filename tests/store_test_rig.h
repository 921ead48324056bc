#pragma once
// Test-only: the store screens reached as the game reaches them, from the first scene with the
// ads and sound managers live, then played through clicks and keys.
#include <string>
#include <string_view>

#include "audio/sounds_manager.h"
#include "engine/ads/ads_service.h"
#include "engine/ads/ads_test_support.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/text.h"
#include "tests/gameplay_test_rig.h"

namespace store_testing {

using gameplay_testing::kDt;

class StoreScreen : public gameplay_testing::GameplayLevel {
protected:
    engine::AdsService& ads = engine::AdsService::Of(world);
    engine::AdsConfig config = engine::ads_test::SynchronousConfig();

    // The splash starts both managers and moves to the menu; the screen is loaded from there.
    void Boot(std::string_view scene) {
        ads.Configure(config);
        world.settings().SetInt("Demo", 1);  // past the first-run demo
        ASSERT_TRUE(world.LoadSceneNow("01_Splash")) << LogText();
        ASSERT_TRUE(RunUntil([&] { return world.activeScene().name == "02_MainMenu"; }, 3.0f));
        Arrive(scene);
    }
    // A load from the screen the game is on; the new screen's first frame has run.
    void Arrive(std::string_view scene) {
        ASSERT_TRUE(world.LoadScene(scene));
        world.Step(kDt);
        ASSERT_EQ(world.activeScene().name, scene) << LogText();
        world.Step(kDt);
    }
    std::string TextAt(std::string_view path) const {
        const engine::Object* o = Find(path);
        const engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text() : "(no text at " + std::string(path) + ")";
    }
    // How often the sound manager's source has been started.
    static uint64_t Plays(engine::Ref<engine::AudioSource> SoundsManager::*source) {
        SoundsManager* sounds = SoundsManager::instance.Get();
        return sounds && (sounds->*source).Get() ? (sounds->*source)->playSerial() : 0;
    }
    bool Logged(std::string_view words) const {
        for (const engine::LogLine& line : log.lines())
            if (line.text.find(words) != std::string::npos) return true;
        return false;
    }
    // After a load request this frame: the next frame is in `scene`, or the load was refused
    // because the scene has no file yet.
    bool LeftFor(std::string_view scene) {
        if (!world.HasPendingLoad()) return false;
        world.Step(kDt);
        return world.activeScene().name == scene ||
               Logged("scenes/" + std::string(scene) + ".json: file not found");
    }
    int Lines(engine::LogLevel level) const {
        int n = 0;
        for (const engine::LogLine& line : log.lines()) n += line.level == level;
        return n;
    }
};

}  // namespace store_testing
