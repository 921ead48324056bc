#include "demo/register_demo.h"

#include "demo/banner_slot.h"
#include "demo/physics_demo_components.h"
#include "demo/ui_demo_components.h"
#include "engine/animation/state_behaviour_registry.h"
#include "engine/core/registry.h"

namespace engine::demo {

void RegisterDemoTypes() {
    Registry& registry = TypeRegistry();
    registry.RegisterEnum<DemoTweenKind>({"Move", "Scale"});
    registry.RegisterComponent<TriggerCounter>("TriggerCounter");
    RegisterStateBehaviour<StateEnterCounter>("StateEnterCounter");
    registry.RegisterComponent<AnimatorStateProbe>("AnimatorStateProbe");
    registry.RegisterComponent<LineBetween>("LineBetween");
    registry.RegisterComponent<TweenOnStart>("TweenOnStart");

    registry.RegisterComponent<ClickCounter>("ClickCounter");
    registry.RegisterComponent<ValueRecorder>("ValueRecorder");

    // The ad module registers no scene types of its own; the slot's position reads by name.
    registry.RegisterEnum<AdPosition>(
        {"Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center", "Custom"});
    registry.RegisterEnum<BannerSlotSize>({"Banner", "SmartBanner", "MediumRectangle"});
    registry.RegisterComponent<BannerSlot>("BannerSlot");
}

}  // namespace engine::demo
