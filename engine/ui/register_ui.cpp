#include "engine/ui/register_ui.h"

#include "engine/core/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/on_screen_button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine {
namespace {
template <class T>
TypeBuilder<T>& SelectableFields(TypeBuilder<T>& type) {
    return type.Field("interactable", &Selectable::interactable)
        .Field("normalColor", &Selectable::normalColor)
        .Field("highlightedColor", &Selectable::highlightedColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Operation("SetInteractable", &Selectable::SetInteractable);
}

template <class T>
TypeBuilder<T>& GraphicFields(TypeBuilder<T>& type) {
    return type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}
}  // namespace

void RegisterUiTypes() {
    Registry& registry = TypeRegistry();
    registry.RegisterEnum<ImageType>({"Simple", "Sliced", "Tiled", "Filled"});
    registry.RegisterEnum<FillMethod>(
        {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"});
    registry.RegisterEnum<TextAnchor>({"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft",
                                       "MiddleCenter", "MiddleRight", "LowerLeft", "LowerCenter",
                                       "LowerRight"});
    registry.RegisterEnum<SliderDirection>(
        {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"});

    registry.RegisterAsset<Sprite>("Sprite")
        .Field("name", &Sprite::name)
        .Field("size", &Sprite::size)
        .Field("color", &Sprite::color)
        .Field("image", &Sprite::image);

    registry.RegisterComponent<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Operation("SetAnchoredX", &RectTransform::SetAnchoredX)
        .Operation("SetAnchoredY", &RectTransform::SetAnchoredY);

    registry.RegisterComponent<Canvas>("Canvas")
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder);

    registry.RegisterComponent<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups)
        .Operation("SetAlpha", &CanvasGroup::SetAlpha)
        .Operation("SetInteractable", &CanvasGroup::SetInteractable)
        .Operation("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);

    auto image = registry.RegisterComponent<Image>("Image");
    GraphicFields(image)
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillAmount", &Image::fillAmount_)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect)
        .Operation("SetFillAmount", &Image::SetFillAmount)
        .Operation("SetNativeSize", &Image::ApplyNativeSize);

    auto text = registry.RegisterComponent<Text>("Text");
    GraphicFields(text)
        .Field("text", &Text::text_)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Operation("SetText", &Text::SetTextOperation);

    auto button = registry.RegisterComponent<Button>("Button");
    SelectableFields(button).Field("onClick", &Button::onClick);

    auto slider = registry.RegisterComponent<Slider>("Slider");
    SelectableFields(slider)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value_)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Operation("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);

    auto toggle = registry.RegisterComponent<Toggle>("Toggle");
    SelectableFields(toggle)
        .Field("isOn", &Toggle::isOn_)
        .Field("graphic", &Toggle::graphic)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Operation("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);

    registry.RegisterComponent<OnScreenButton>("OnScreenButton")
        .Field("controlName", &OnScreenButton::controlName);
}

}  // namespace engine
