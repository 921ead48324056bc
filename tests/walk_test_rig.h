#pragma once
// Test-only: the lakeside walk 09_StoryMode loaded from content, played through the engine's input
// (the on-screen stick, the look axes, the E key) and clicks on its buttons, as a person plays it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "angler/character_movement.h"
#include "angler/fpp_camera_system.h"
#include "angler/interaction_system.h"
#include "angler/tpp_camera.h"
#include "app/type_registration.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/runtime/world.h"
#include "engine/ui/on_screen_stick.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"

namespace walk_testing {

inline constexpr float kDt = 1.0f / 60.0f;
inline constexpr const char* kScene = "09_StoryMode";
// The scene's tuning, as authored.
inline constexpr float kMoveSpeed = 3.0f;

using Reelcraft::Example::CharacterMovement;
using Reelcraft::Example::FPPCameraSystem;
using Reelcraft::Example::InteractionSystem;
using Reelcraft::Example::TPPCamera;

struct TypesRegistered {
    TypesRegistered() { app::EnsureTypesRegistered(); }
};

inline engine::Vector3 Flat(engine::Vector3 v) {
    return {v.x, 0, v.z};
}

class LakesideWalk : public ::testing::Test {
protected:
    TypesRegistered registered;
    engine::CapturingLog log;
    engine::World world;

    engine::Object* angler = nullptr;
    CharacterMovement* movement = nullptr;
    InteractionSystem* interaction = nullptr;
    engine::Animator* animator = nullptr;
    engine::Object* followCamera = nullptr;
    TPPCamera* tpp = nullptr;
    engine::Object* firstPerson = nullptr;
    engine::OnScreenStick* stick = nullptr;
    engine::Object* mark = nullptr;

    void SetUp() override { Load(); }

    void Load() {
        ASSERT_TRUE(world.LoadSceneNow(kScene)) << LogText();
        angler = world.FindByPath("Angler");
        ASSERT_NE(angler, nullptr);
        movement = angler->GetComponent<CharacterMovement>();
        interaction = angler->GetComponent<InteractionSystem>();
        animator = angler->GetComponent<engine::Animator>();
        followCamera = world.FindByPath("Main Camera");
        ASSERT_NE(followCamera, nullptr);
        tpp = followCamera->GetComponent<TPPCamera>();
        firstPerson = world.FindByPath("Angler/FPPCamera");
        engine::Object* stickObject = world.FindByPath("Canvas/Stick");
        ASSERT_NE(stickObject, nullptr);
        stick = stickObject->GetComponent<engine::OnScreenStick>();
        mark = world.FindByPath("InteractionMark");
        ASSERT_TRUE(movement && interaction && animator && tpp && firstPerson && stick && mark);
        // Settle: the angler stands on the hill before any test pushes it.
        world.RunSeconds(0.5f, kDt);
        ASSERT_EQ(Problems(), 0) << LogText();
    }

    int Problems() const {
        int problems = 0;
        for (const engine::LogLine& line : log.lines())
            problems +=
                line.level == engine::LogLevel::Warning || line.level == engine::LogLevel::Error;
        return problems;
    }
    std::string LogText() const {
        std::string text;
        for (const engine::LogLine& line : log.lines())
            if (line.level != engine::LogLevel::Info)
                text += std::string(engine::LogLevelName(line.level)) + ": " + line.text + "\n";
        return text;
    }

    engine::Vector3 Position() const { return angler->transform().position(); }
    float Yaw() const { return angler->transform().eulerAngles().y; }
    float Walk() { return animator->GetFloat("Walk"); }

    // A finger on the stick at `value` (x right, y up, 1 = the stick's radius), held until Lift.
    void Push(engine::Vector2 value) {
        const engine::RectLayout layout = engine::LayoutOf(stick->object());
        const engine::Vector2 centre = layout.ScreenRect().center();
        const engine::Vector2 at{centre.x + value.x * stick->radius * layout.scale.x,
                                 centre.y + value.y * stick->radius * layout.scale.y};
        world.input().SetTouches({{0, at, {}, engine::TouchPhase::Began}});
    }
    void Lift() {
        const engine::Touch& t = world.input().GetTouch(0);
        world.input().SetTouches({{0, t.position, {}, engine::TouchPhase::Ended}});
        world.RunFrames(3, kDt);
    }

    // A person's click on the button at `path`.
    void Click(std::string_view path) {
        engine::Object* button = world.FindByPath(path);
        ASSERT_NE(button, nullptr) << path;
        std::string whyNot;
        ASSERT_TRUE(engine::ui::ClickObject(world, *button, whyNot)) << path << ": " << whyNot;
    }

    // Steps frames until the condition holds; false when `seconds` of frames pass first.
    bool RunUntil(const std::function<bool()>& condition, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / kDt); ++frame) {
            if (condition()) return true;
            world.Step(kDt);
        }
        return condition();
    }
};

}  // namespace walk_testing
