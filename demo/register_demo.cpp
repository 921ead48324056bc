/*
 * Makes the demo types known to the engine by name, components and enums through the type registry
 * and the state behaviour through a function of its own.
 */
#include "demo/register_demo.h"

#include "demo/banner_slot.h"
#include "demo/navigation_demo_components.h"
#include "demo/physics_demo_components.h"
#include "demo/ui_demo_components.h"
#include "engine/animation/state_behaviour_registry.h"
#include "engine/core/registry.h"

namespace engine::demo {

void RegisterDemoTypes() {
    Registry& registry = TypeRegistry();
    // Names follow the order of the enumerators, and their number matches EnumCount; a new
    // enumerator needs changes in all three places.
    registry.RegisterEnum<DemoTweenKind>({"Move", "Scale"});
    registry.RegisterComponent<TriggerCounter>("TriggerCounter");
    RegisterStateBehaviour<StateEnterCounter>("StateEnterCounter");
    registry.RegisterComponent<AnimatorStateProbe>("AnimatorStateProbe");
    registry.RegisterComponent<LineBetween>("LineBetween");
    registry.RegisterComponent<TweenOnStart>("TweenOnStart");

    registry.RegisterComponent<ClickCounter>("ClickCounter");
    registry.RegisterComponent<ValueRecorder>("ValueRecorder");

    // Same order as BannerSlotSize declares.
    registry.RegisterEnum<BannerSlotSize>({"Banner", "SmartBanner", "MediumRectangle"});
    registry.RegisterComponent<BannerSlot>("BannerSlot");

    registry.RegisterComponent<PatrolBetween>("PatrolBetween");
}

}  // namespace engine::demo
