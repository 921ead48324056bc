/*
 * Enters the interface's enums, its sprite asset and its components in the type registry, each
 * component under a fixed name. Enums go first, then the asset, then the components, with the
 * shared bases ahead of the widgets.
 */
#include "engine/ui/register_ui.h"

#include "engine/core/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/on_screen_button.h"
#include "engine/ui/on_screen_stick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine {

void RegisterUiTypes() {
    Registry& registry = TypeRegistry();
    // No numbers accompany these names, so only their order can tie them to the enumerators; a
    // reordering in one place has to be made in the other.
    registry.RegisterEnum<ImageType>({"Simple", "Sliced", "Tiled", "Filled"});
    registry.RegisterEnum<FillMethod>(
        {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"});
    registry.RegisterEnum<TextAnchor>({"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft",
                                       "MiddleCenter", "MiddleRight", "LowerLeft", "LowerCenter",
                                       "LowerRight"});
    registry.RegisterEnum<SliderDirection>(
        {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"});

    // The registered name is a string apart from the C++ identifier, so renaming a class does not
    // change it.
    registry.RegisterAsset<Sprite>("Sprite");
    registry.RegisterComponent<RectTransform>("RectTransform");
    registry.RegisterComponent<Canvas>("Canvas");
    registry.RegisterComponent<CanvasGroup>("CanvasGroup");
    // Bases whose fields their widgets share.
    registry.RegisterComponent<Graphic>("Graphic");
    // Slider::Describe names this type as its base.
    registry.RegisterComponent<Selectable>("Selectable");
    registry.RegisterComponent<Image>("Image");
    registry.RegisterComponent<Text>("Text");
    registry.RegisterComponent<Button>("Button");
    registry.RegisterComponent<Slider>("Slider");
    registry.RegisterComponent<Toggle>("Toggle");
    registry.RegisterComponent<OnScreenButton>("OnScreenButton");
    registry.RegisterComponent<OnScreenStick>("OnScreenStick");
}

}  // namespace engine
