// Pointer routing: clicks reach bound operations once, the top-most target takes the press,
// refusals come with a reason, and a person's drag or click on sliders and toggles raises their
// events once with the new value.
#include <functional>

#include "engine/content/content_loader.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui_service.h"
#include "engine/ui/ui_test_support.h"

namespace engine {
namespace {

using uitest::Screen;

class UiPointer : public uitest::UiWorld {};

TEST_F(UiPointer, MouseClickReachesTheBoundOperationOnce) {
    Button* button = AddButton(canvasObject, "Retry", {0, 0}, {200, 80});
    MousePress(Screen(10, 10));
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(recorder->calls, 0);  // a click is a press and a release
    MouseRelease(Screen(10, 10));
    EXPECT_EQ(recorder->calls, 1);
    EXPECT_FALSE(button->isPressed());
    // Frames without a new event must not raise the click again.
    world.RunFrames(3);
    EXPECT_EQ(recorder->calls, 1);
    EXPECT_TRUE(button->isHighlighted());  // the mouse still rests on it
}

TEST_F(UiPointer, ReleasingOffTheButtonCancelsTheClick) {
    AddButton(canvasObject, "Retry", {0, 0}, {200, 80});
    MousePress(Screen(0, 0));
    MouseMove(Screen(300, 0));
    // The button reaches 100 units to either side, so 300 is off it. Up still finds the press in
    // its slot, but the raycast no longer leads to the button.
    MouseRelease(Screen(300, 0));
    EXPECT_EQ(recorder->calls, 0);
}

TEST_F(UiPointer, TouchTapClicks) {
    AddButton(canvasObject, "Retry", {0, 0}, {200, 80});
    world.input().SetTouches({{3, Screen(5, 5), {0, 0}, TouchPhase::Began}});
    world.Step();
    // The finger id has to match the one that began, because the release looks up its press by id.
    world.input().SetTouches({{3, Screen(5, 5), {0, 0}, TouchPhase::Ended}});
    world.Step();
    EXPECT_EQ(recorder->calls, 1);
}

TEST_F(UiPointer, TopMostTargetTakesThePress) {
    Button* back = AddButton(canvasObject, "Back", {0, 0}, {200, 200});
    // Spans x from -50 to 150 and Back from -100 to 100, so both lie under 0 but only Back lies
    // under -90.
    Button* front = AddButton(canvasObject, "Front", {50, 0}, {200, 200});
    Object* overlayObject = world.CreateObject("Overlay");
    overlayObject->AddComponent<Canvas>();
    // Spans x from -150 to -50: it overlaps Back at -90 and stands alone at -120.
    Button* overlay = AddButton(overlayObject, "Popup", {-100, 0}, {100, 100});
    // Created last, but drawn below everything else.
    overlayObject->GetComponent<Canvas>()->sortingOrder = -1;
    canvas->sortingOrder = 0;

    UiService& ui = UiService::Of(world);
    EXPECT_EQ(ui.Raycast(Screen(0, 0)), &front->object());   // later sibling over earlier
    EXPECT_EQ(ui.Raycast(Screen(-90, 0)), &back->object());  // the overlay's canvas is below
    // Left of Back's edge at -100, so nothing on the higher canvas is in the way.
    EXPECT_EQ(ui.Raycast(Screen(-120, 0)), &overlay->object());
    overlayObject->GetComponent<Canvas>()->sortingOrder = 0;
    EXPECT_EQ(ui.Raycast(Screen(-90, 0)), &overlay->object());  // equal order: the later canvas
    canvas->sortingOrder = 3;
    EXPECT_EQ(ui.Raycast(Screen(-90, 0)), &back->object());  // higher canvas order on top

    // A label inside a button is hit, and the press goes to the button around it.
    Object* label = Box(&front->object(), "Label", {0, 0}, {50, 20});
    label->AddComponent<Text>();
    EXPECT_EQ(ui.Raycast(Screen(50, 0)), label);
    EXPECT_TRUE(ui::PressScreen(world, Screen(50, 0)));
    EXPECT_EQ(recorder->calls, 1);
}

TEST_F(UiPointer, RaycastTargetImagesBlockWhatIsBelow) {
    AddButton(canvasObject, "Play", {0, 0}, {200, 80});
    // Drawn later than the button and larger, it takes the raycast but has no widget to react, so
    // the press ends there.
    Image* curtain = AddImage(canvasObject, "Curtain", {0, 0}, {1280, 720});
    EXPECT_FALSE(ui::PressScreen(world, Screen(0, 0)));
    MouseClick(Screen(0, 0));
    EXPECT_EQ(recorder->calls, 0);

    // The raycast now passes through the image, and the same click reaches the button below.
    curtain->raycastTarget = false;
    MouseClick(Screen(0, 0));
    EXPECT_EQ(recorder->calls, 1);
}

// Each case breaks a clickable button one way; a person's click and ClickObject both refuse.
struct Refusal {
    // Names the case in the output when one of its checks fails.
    const char* name;
    // Receives the button; the cases reach the menu and the canvas through its parents.
    std::function<void(Button&)> breakIt;
    // Searched for inside the refusal text, so a part of it is enough.
    const char* reason;
};

TEST_F(UiPointer, RefusedClicksSayWhy) {
    const Refusal cases[] = {
        {"inactive", [](Button& b) { b.object().SetActive(false); }, "is inactive"},
        {"inactive parent", [](Button& b) { b.object().parent()->SetActive(false); },
         "is inactive"},
        {"not interactable", [](Button& b) { b.interactable = false; }, "is not interactable"},
        {"button disabled", [](Button& b) { b.SetEnabled(false); }, "Button disabled"},
        {"group not interactable",
         [](Button& b) { b.object().parent()->AddComponent<CanvasGroup>()->interactable = false; },
         "is blocked by the canvas group on 'Canvas/Menu'"},
        {"group lets presses through",
         [](Button& b) {
             // Changes the other flag that BlockingGroup looks at; either one being false refuses
             // the click.
             b.object().parent()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         },
         "is blocked by the canvas group"},
        {"canvas disabled",
         [](Button& b) {
             // Two levels up from the button: the menu, then the canvas object.
             b.object().parent()->parent()->GetComponent<Canvas>()->SetEnabled(false);
         },
         "is not on an enabled canvas"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, since the one before may have left its menu inactive or under
        // a blocking group.
        Object* menu = Box(canvasObject, "Menu", {0, 0}, {400, 400});
        Button* button = AddButton(menu, "Retry", {0, 0}, {200, 80});
        // The recorder is shared by the cases, so its count starts again from zero.
        recorder->calls = 0;
        c.breakIt(*button);

        MouseClick(Screen(0, 0));
        EXPECT_EQ(recorder->calls, 0);
        std::string why;
        EXPECT_FALSE(ui::ClickObject(world, button->object(), why));
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        EXPECT_EQ(recorder->calls, 0);

        // The canvas outlives the case and may have been disabled by it; the other changes go away
        // with the menu.
        canvas->SetEnabled(true);
        world.Destroy(menu);
        world.Step();
    }
}

TEST_F(UiPointer, ClickObjectFollowsTheSameRulesAsAPerson) {
    Button* retry = AddButton(canvasObject, "Retry", {0, 0}, {200, 80});
    Object* label = Box(&retry->object(), "Label", {0, 0}, {100, 20});
    label->AddComponent<Text>();
    std::string why;
    EXPECT_TRUE(ui::ClickObject(world, *world.FindByPath("Canvas/Retry"), why)) << why;
    EXPECT_TRUE(ui::ClickObject(world, *label, why)) << why;  // its label's button takes it
    EXPECT_EQ(recorder->calls, 2);

    // Neither this object nor the canvas object above it has a button, which gives the general
    // reason.
    Object* plain = Box(canvasObject, "Plain", {400, 0}, {10, 10});
    EXPECT_FALSE(ui::ClickObject(world, *plain, why));
    EXPECT_EQ(why, "'Canvas/Plain' has no button");

    Object* slider = Box(canvasObject, "Slider", {-400, 0}, {100, 10});
    slider->AddComponent<Slider>();
    EXPECT_FALSE(ui::ClickObject(world, *slider, why));
    // The text for a widget that takes drags goes on after these words, so only this part is
    // matched.
    EXPECT_NE(why.find("has no button"), std::string::npos) << why;

    // A popup drawn over the button takes the tap a person would make.
    AddImage(canvasObject, "Popup", {0, 0}, {300, 300});
    EXPECT_FALSE(ui::ClickObject(world, retry->object(), why));
    EXPECT_EQ(why, "'Canvas/Retry' is covered by 'Canvas/Popup'");
    // Still the two clicks from the start: the three refused calls raised none.
    EXPECT_EQ(recorder->calls, 2);
}

TEST_F(UiPointer, DraggingASliderRaisesEachNewValueOnce) {
    Object* root = Box(canvasObject, "Volume", {0, 0}, {200, 20});
    root->AddComponent<Image>();
    Slider* slider = root->AddComponent<Slider>();
    slider->maxValue = 100;
    Bind(slider->onValueChanged, "TakeValue", true);

    slider->interactable = false;  // a locked slider does not move
    // Down refuses the press while the slider is locked. The same point gives 25 once it is
    // unlocked, so a value of 0 shows that nothing moved.
    MousePress(Screen(-50, 0));
    MouseRelease(Screen(-50, 0));
    EXPECT_EQ(slider->value(), 0.0f);
    slider->interactable = true;

    MousePress(Screen(-50, 0));  // a quarter of the way along
    EXPECT_EQ(recorder->calls, 1);
    // The slider spans x from -100 to 100, so -50 lies 50 of 200 units along, and a quarter of 100
    // is 25.
    EXPECT_FLOAT_EQ(recorder->lastValue, 25.0f);
    // The held pointer is still dragged to the same point in each of these frames, so the slider
    // itself must not repeat an unchanged value.
    world.RunFrames(3);  // held still: no new value
    EXPECT_EQ(recorder->calls, 1);
    MouseMove(Screen(500, 40));  // beyond the end, off the slider: clamps, still dragging
    EXPECT_EQ(recorder->calls, 2);
    EXPECT_FLOAT_EQ(recorder->lastValue, 100.0f);
    MouseRelease(Screen(500, 40));
    // The release emptied the slot, so moving back over the slider's left end drags nothing.
    MouseMove(Screen(-100, 0));
    EXPECT_EQ(recorder->calls, 2);
    EXPECT_EQ(slider->value(), 100.0f);
}

TEST_F(UiPointer, ClickingAToggleFlipsItAndRaisesTheNewState) {
    Object* root = Box(canvasObject, "Music", {0, 0}, {40, 40});
    root->AddComponent<Image>();
    Toggle* toggle = root->AddComponent<Toggle>();
    Bind(toggle->onValueChanged, "TakeFlag", true);

    MouseClick(Screen(0, 0));
    // The toggle starts on, so the first click turns it off.
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(recorder->calls, 1);
    EXPECT_FALSE(recorder->lastFlag);
    std::string why;
    // The second flip comes from code instead of the mouse and must raise the event once as well.
    EXPECT_TRUE(ui::ClickObject(world, root->GetComponent<Toggle>()->object(), why)) << why;
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(recorder->calls, 2);
    // The event carries the state after the click, not the one before it.
    EXPECT_TRUE(recorder->lastFlag);
}

TEST_F(UiPointer, SceneButtonCallsItsAuthoredOperation) {
    // The button finds its target by the id gm and the operation by name, so the test covers the
    // way from the JSON text to the call.
    const Json scene = Json::parse(R"({"objects": [
        {"id": "gm", "name": "GameManager", "components": [{"type": "TestRecorder"}]},
        {"id": "hud", "name": "Hud", "components": [
            {"type": "Canvas", "fields": {"referenceResolution": [640, 360], "sortingOrder": 2}}],
         "children": [
            {"id": "retry", "name": "Retry", "components": [
                {"type": "RectTransform", "fields": {"anchorMin": [1, 1], "anchorMax": [1, 1],
                 "pivot": [1, 1], "anchoredPosition": [-10, -10], "sizeDelta": [100, 40]}},
                {"type": "Image", "fields": {"color": [1, 0, 0, 1]}},
                {"type": "Button", "fields": {"onClick": [
                    {"target": "gm", "component": "TestRecorder", "operation": "Count"}]}}]}]}]})");
    SceneReadResult result = world.content().ReadDocument(scene, "scenes/test.json");
    // Ends the test on a failed read, because the lines below depend on the objects it made.
    ASSERT_TRUE(result.ok) << result.error;
    world.WakeStaged(result.roots);

    // 640x360 authored, shown at 1280x720: the button's top-right corner sits 20 px in.
    RectTransform* rt = world.FindByPath("Hud/Retry")->GetComponent<RectTransform>();
    // The scale is 2, so 100 by 40 becomes 200 by 80 and the inset of 10 becomes 20. With y
    // pointing up, the right edge is 1280 - 20 = 1260 and the top 720 - 20 = 700, which puts the
    // lower left corner at (1060, 620).
    EXPECT_EQ(rt->screenRect(), Rect(1260 - 200, 700 - 80, 200, 80));
    // In screen pixels, inside the button's x range of 1060 to 1260 and y range of 620 to 700.
    MouseClick({1200, 680});
    // The component the scene calls TestRecorder is fetched here by its C++ type, Recorder.
    auto* gm = world.FindByPath("GameManager")->GetComponent<uitest::Recorder>();
    EXPECT_EQ(gm->calls, 1);
}

}  // namespace
}  // namespace engine
