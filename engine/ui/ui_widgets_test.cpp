// Widget state set from code: fill clamping, native size, texts, and the rule that sliders and
// toggles set by code raise nothing.
#include <limits>

#include "engine/ui/ui_test_support.h"

namespace engine {
namespace {

using UiWidgets = uitest::UiWorld;

// Runs values inside, below and above the range, and NaN, through the setter, then checks the
// clamp again by field name and operation name.
TEST_F(UiWidgets, FillAmountStaysWithinZeroAndOne) {
    Image* image = AddImage(canvasObject, "Bar", {0, 0}, {100, 10});
    const struct {
        float set, expected;
    } cases[] = {{0.25f, 0.25f},
                 {-0.5f, 0.0f},
                 {1.5f, 1.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& c : cases) {
        image->SetFillAmount(c.set);
        // NaN equals nothing, itself included, so this also fails if NaN gets through.
        EXPECT_EQ(image->fillAmount(), c.expected) << "set " << c.set;
    }
    // Authored and scripted field writes are held to the same range.
    std::string error;
    ASSERT_TRUE(WriteField(*image, "fillAmount", 3.0, error)) << error;
    EXPECT_EQ(image->fillAmount(), 1.0f);
    ASSERT_TRUE(CallOperation(*image, "SetFillAmount", Json::array({-2.0}), error)) << error;
    EXPECT_EQ(image->fillAmount(), 0.0f);
}

TEST_F(UiWidgets, SetNativeSizeTakesTheSpriteSizeAndCollapsesAnchors) {
    Image* image = AddImage(canvasObject, "Icon", {0, 0}, {10, 10});
    RectTransform* rt = image->rectTransform();
    // Spread anchors make the rect stretch with its parent, so a collapse is visible afterwards.
    rt->anchorMin = {0.2f, 0.3f};
    rt->anchorMax = {0.8f, 0.9f};
    EXPECT_FALSE(image->SetNativeSize());  // no sprite yet
    // The failed call must leave the anchors alone.
    EXPECT_EQ(rt->anchorMax, Vector2(0.8f, 0.9f));

    image->sprite = std::make_shared<Sprite>(Sprite{"fish", {64, 32}, Color::White(), ""});
    EXPECT_TRUE(image->SetNativeSize());
    // With the anchors together the parent's size adds nothing, and the rect is exactly the
    // sprite's 64 by 32.
    EXPECT_EQ(rt->anchorMax, rt->anchorMin);
    EXPECT_EQ(rt->rect().size(), Vector2(64, 32));
}

TEST_F(UiWidgets, TextRevisionCountsOnlyRealChanges) {
    Text* text = Box(canvasObject, "Score", {0, 0}, {100, 20})->AddComponent<Text>();
    // Counted from here, so the test does not depend on the starting revision.
    const uint64_t start = text->revision();
    text->SetText("12");
    text->SetText("12");
    EXPECT_EQ(text->text(), "12");
    EXPECT_EQ(text->revision(), start + 1);
    // Emptying the label is a change like any other.
    text->SetText("");
    EXPECT_EQ(text->revision(), start + 2);
}

// Listens through both a binding and a plain listener, then sets the slider by each code path: two
// setters, the normalized setter and a call by operation name.
TEST_F(UiWidgets, SliderSetFromCodeRaisesNothingAndKeepsItsRange) {
    Object* root = Box(canvasObject, "Volume", {0, 0}, {200, 20});
    Object* area = Box(root, "Fill Area", {0, 0}, {200, 20});
    RectTransform* fill = Box(area, "Fill", {0, 0}, {0, 0})->GetComponent<RectTransform>();
    RectTransform* handle = Box(area, "Handle", {0, 0}, {10, 0})->GetComponent<RectTransform>();
    Slider* slider = root->AddComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 10;
    // The rects are assigned after creation, so the first SetValue must move them.
    slider->fillRect = fill;
    slider->handleRect = handle;
    Bind(slider->onValueChanged, "TakeValue", true);
    int listened = 0;
    slider->onValueChanged.AddListener([&] { ++listened; });

    slider->SetValue(2.5f);
    EXPECT_EQ(slider->value(), 2.5f);
    // 2.5 of 0 to 10 is a quarter, so the fill ends and the handle sits at x 0.25.
    EXPECT_EQ(fill->anchorMax, Vector2(0.25f, 1.0f));
    EXPECT_EQ(handle->anchorMin, Vector2(0.25f, 0.0f));
    // 42 is past the maximum and is held at 10.
    slider->SetValueWithoutNotify(42);
    EXPECT_EQ(slider->value(), 10.0f);
    slider->wholeNumbers = true;
    slider->SetValue(3.4f);
    EXPECT_EQ(slider->value(), 3.0f);
    // Half of 0 to 10 is 5, already whole, so the fraction survives rounding.
    slider->SetNormalizedValue(0.5f);
    EXPECT_EQ(slider->normalizedValue(), 0.5f);
    std::string error;
    ASSERT_TRUE(CallOperation(*slider, "SetValueWithoutNotify", Json::array({7}), error)) << error;
    EXPECT_EQ(slider->value(), 7.0f);

    // Frames run so that a raise put off until later would be counted too.
    world.RunFrames(2);
    EXPECT_EQ(recorder->calls, 0);
    EXPECT_EQ(listened, 0);
}

// The range of 2 to 7 does not start at zero, so a mistake in the offset or the rounding would
// show at the top end.
TEST_F(UiWidgets, AWholeNumberSliderReachesItsMaximumAndNoFurther) {
    Object* root = Box(canvasObject, "Level", {0, 0}, {200, 20});
    Object* area = Box(root, "Fill Area", {0, 0}, {200, 20});
    RectTransform* fill = Box(area, "Fill", {0, 0}, {0, 0})->GetComponent<RectTransform>();
    Slider* slider = root->AddComponent<Slider>();
    slider->minValue = 2;
    slider->maxValue = 7;
    slider->wholeNumbers = true;
    slider->fillRect = fill;
    struct Case {
        float set;
        float value;
    };
    // 6.6 rounds up to the maximum; beyond it stays there; 6.4 rounds down, one step short.
    for (const Case c : {Case{6.6f, 7}, Case{7, 7}, Case{40, 7}, Case{6.4f, 6}}) {
        slider->SetValue(c.set);
        EXPECT_EQ(slider->value(), c.value) << c.set;
    }
    slider->SetNormalizedValue(0.95f);  // 2 + 0.95 x 5 = 6.75: the maximum
    EXPECT_EQ(slider->value(), 7.0f);
    // The fraction comes from the rounded 7, not from the 0.95 passed in: (7 - 2) / 5 = 1.
    EXPECT_EQ(slider->normalizedValue(), 1.0f);
    EXPECT_EQ(fill->anchorMax, Vector2(1.0f, 1.0f));
}

TEST_F(UiWidgets, ToggleSetFromCodeRaisesNothingAndShowsItsCheckmark) {
    Object* root = Box(canvasObject, "Sound", {0, 0}, {40, 40});
    Image* checkmark = AddImage(root, "Checkmark", {0, 0}, {30, 30});
    Toggle* toggle = root->AddComponent<Toggle>();
    toggle->graphic = checkmark;
    Bind(toggle->onValueChanged, "TakeFlag", true);

    // A toggle starts on, so this is a real change; setting true here would return early and leave
    // the checkmark untested.
    toggle->SetIsOn(false);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(checkmark->enabled());
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(checkmark->enabled());
    world.RunFrames(2);
    EXPECT_EQ(recorder->calls, 0);
}

}  // namespace
}  // namespace engine
