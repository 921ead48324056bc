#pragma once
// Test-only: a small fishing scene built in code. The fishing controller (without a rod) comes
// first so its input reading runs before the scene's components in every frame, as it would
// overwrite whatever they force otherwise. The other services are added per test.
#include <gtest/gtest.h>

#include "app/type_registration.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/runtime/world.h"
#include "engine/tween/tween_service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "fishing/fishing_system.h"

namespace fishing_scene_testing {

inline constexpr float kDt = 1.0f / 60.0f;

struct TypesRegistered {
    TypesRegistered() { app::EnsureTypesRegistered(); }
};

inline bool Shown(const engine::Object* object) {
    return object && object->activeSelf();
}

class FishingSceneRig : public ::testing::Test {
protected:
    TypesRegistered registered;
    engine::CapturingLog log;
    engine::World world;
    Reelcraft::Fishing::FishingSystem* system = nullptr;
    engine::Object* canvas = nullptr;

    FishingSceneRig() {
        system = world.CreateObject("Angler")->AddComponent<Reelcraft::Fishing::FishingSystem>();
        canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }

    engine::Object* Hidden(const char* name, engine::Object* parent = nullptr) {
        engine::Object* o = world.CreateObject(name, parent);
        o->SetActive(false);
        return o;
    }

    engine::Camera* MainCamera() {
        engine::Object* o = world.CreateObject("Main Camera");
        o->SetTag(std::string(engine::Camera::kMainCameraTag));
        return o->AddComponent<engine::Camera>();
    }

    // A UI image of the given width centred at x inside its parent (the canvas by default).
    engine::Image* UiImage(const char* name, float width, float x = 0,
                           engine::Object* parent = nullptr) {
        engine::Object* o = world.CreateObject(name, parent ? parent : canvas);
        auto* rect = o->AddComponent<engine::RectTransform>();
        auto* image = o->AddComponent<engine::Image>();
        rect->sizeDelta = {width, 20};
        rect->anchoredPosition = {x, 0};
        return image;
    }

    engine::Text* UiText(const char* name) {
        return world.CreateObject(name, canvas)->AddComponent<engine::Text>();
    }

    size_t Tweens() { return engine::Tweens(world).activeCount(); }
    void Reel(bool held) { world.input().SetButton("Fire2", held); }
    void Step(int frames = 1) { world.RunFrames(frames, kDt); }
    void Run(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }
};

}  // namespace fishing_scene_testing
