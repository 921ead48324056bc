/*
 * Gives UI tests a world they step by hand. SetUp registers the types, sets the screen size and
 * creates the canvas and a recorder; tests then build widgets with the helpers, bind events to the
 * recorder and feed mouse input. The press, move and release helpers set the input first and then
 * step one frame, so that frame sees it.
 */
#pragma once
// A headless world with one 1280x720 canvas, and builders for the widgets the UI tests place.
#include <gtest/gtest.h>
#include <mutex>

#include "engine/core/event_binding.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/register_engine.h"
#include "engine/runtime/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine::uitest {

// Counts the calls an event binding makes; registered so bindings can name it.
struct Recorder : Component {
    int calls = 0;
    // Lies outside a default slider's range of 0 to 1, which tells an untouched recorder from one
    // that took a value.
    float lastValue = -1.0f;
    bool lastFlag = false;
    void Count() { ++calls; }
    void TakeValue(float v) {
        ++calls;
        lastValue = v;
    }
    void TakeFlag(bool b) {
        ++calls;
        lastFlag = b;
    }
};

class UiWorld : public ::testing::Test {
protected:
    // Declared before the world, so it is destroyed after it.
    CapturingLog log;
    World world;
    Object* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    Recorder* recorder = nullptr;

    void SetUp() override {
        EnsureEngineTypesRegistered();
        static std::once_flag once;
        // SetUp runs for each test, but the recorder type is registered once per process.
        std::call_once(once, [] {
            TypeRegistry()
                .RegisterComponent<Recorder>("TestRecorder")
                .Operation("Count", &Recorder::Count)
                .Operation("TakeValue", &Recorder::TakeValue)
                .Operation("TakeFlag", &Recorder::TakeFlag);
        });
        // Set before the canvas exists; Screen() relies on these same numbers.
        world.platform().screenWidth = 1280;
        world.platform().screenHeight = 720;
        canvasObject = world.CreateObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        recorder = world.CreateObject("Recorder")->AddComponent<Recorder>();
    }

    // Anchored at the parent's centre; position and size in canvas units.
    Object* Box(Object* parent, std::string name, Vector2 position, Vector2 size) {
        Object* o = world.CreateObject(std::move(name), parent);
        RectTransform* rt = o->AddComponent<RectTransform>();
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return o;
    }
    Image* AddImage(Object* parent, std::string name, Vector2 position, Vector2 size) {
        return Box(parent, std::move(name), position, size)->AddComponent<Image>();
    }
    Button* AddButton(Object* parent, std::string name, Vector2 position, Vector2 size) {
        Object* o = Box(parent, std::move(name), position, size);
        // The image gives the button a graphic for raycasts to hit.
        o->AddComponent<Image>();
        Button* b = o->AddComponent<Button>();
        Bind(b->onClick, "Count");
        return b;
    }
    // Tests set dynamic for operations that take the event's own value, such as TakeValue; Count
    // takes none.
    void Bind(Event& event, std::string operation, bool dynamic = false) {
        BindingSpec spec;
        spec.target = &recorder->object();
        // This name must match the one SetUp registers.
        spec.component = "TestRecorder";
        spec.operation = std::move(operation);
        spec.dynamic = dynamic;
        std::string error;
        // The engine:: prefix is needed because this method hides the free function. A failed
        // assertion leaves only this helper, and the test goes on.
        ASSERT_TRUE(engine::Bind(event, spec, world.runtimeContext(), error)) << error;
    }

    // A person's click with the mouse: press in one frame, release in the next.
    void MouseClick(Vector2 at) {
        MousePress(at);
        MouseRelease(at);
    }
    void MousePress(Vector2 at) {
        world.input().SetPointer(at);
        world.input().SetMouseButton(0, true);
        world.Step();
    }
    void MouseMove(Vector2 to) {
        world.input().SetPointer(to);
        world.Step();
    }
    void MouseRelease(Vector2 at) {
        // The move and the release reach the same frame, so a release away from the press point
        // needs no MouseMove.
        world.input().SetPointer(at);
        world.input().SetMouseButton(0, false);
        world.Step();
    }
};

// Canvas-centred coordinates to screen pixels on the unscaled 1280x720 screen.
inline Vector2 Screen(float x, float y) {
    // Screen(100, -50) gives (740, 310).
    return {640.0f + x, 360.0f + y};
}

}  // namespace engine::uitest
