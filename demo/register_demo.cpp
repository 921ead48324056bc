#include "demo/register_demo.h"

#include "engine/animation/state_behaviour_registry.h"
#include "demo/banner_slot.h"
#include "demo/physics_demo_components.h"
#include "demo/ui_demo_components.h"
#include "engine/core/registry.h"
#include "engine/ui/text.h"

namespace engine::demo {
namespace {

// A read-only scene field backed by a getter, for live state scenarios dump.
template <class T, class V>
void ReadOnlyField(TypeBuilder<T>& builder, std::string name, V (T::*get)() const) {
    FieldInfo field;
    field.name = std::move(name);
    field.read = [](void*, const Json&, FieldContext&, std::string& error) {
        error = "is read-only";
        return false;
    };
    field.write = [get](const void* self) {
        return WriteValue((static_cast<const T*>(static_cast<const Component*>(self))->*get)());
    };
    builder.info().fields.push_back(std::move(field));
}

void RegisterPhysicsDemo(Registry& registry) {
    registry.RegisterComponent<TriggerCounter>("TriggerCounter")
        .Field("count", &TriggerCounter::count)
        .Field("onEnter", &TriggerCounter::onEnter);
    RegisterStateBehaviour<StateEnterCounter>("StateEnterCounter")
        .Field("count", &StateEnterCounter::count);
    registry.RegisterComponent<AnimatorStateProbe>("AnimatorStateProbe")
        .Field("state", &AnimatorStateProbe::state)
        .Field("enters", &AnimatorStateProbe::enters);
    registry.RegisterComponent<LineBetween>("LineBetween")
        .Field("from", &LineBetween::from)
        .Field("to", &LineBetween::to)
        .Field("points", &LineBetween::points);
    registry.RegisterEnum<DemoTweenKind>({"Move", "Scale"});
    registry.RegisterComponent<TweenOnStart>("TweenOnStart")
        .Field("kind", &TweenOnStart::kind)
        .Field("target", &TweenOnStart::target)
        .Field("duration", &TweenOnStart::duration)
        .Field("ease", &TweenOnStart::ease)
        .Field("loops", &TweenOnStart::loops)
        .Field("loopType", &TweenOnStart::loopType);
}

void RegisterUiDemo(Registry& registry) {
    registry.RegisterComponent<ClickCounter>("ClickCounter")
        .Field("count", &ClickCounter::count)
        .Field("label", &ClickCounter::label)
        .Operation("Increment", &ClickCounter::Increment);
    registry.RegisterComponent<ValueRecorder>("ValueRecorder")
        .Field("sliderValue", &ValueRecorder::sliderValue)
        .Field("sliderChanges", &ValueRecorder::sliderChanges)
        .Field("toggleValue", &ValueRecorder::toggleValue)
        .Field("toggleChanges", &ValueRecorder::toggleChanges)
        .Operation("TakeSliderValue", &ValueRecorder::TakeSliderValue)
        .Operation("TakeToggleValue", &ValueRecorder::TakeToggleValue);

    // The ad module registers no scene types of its own; the slot's position reads by name.
    registry.RegisterEnum<AdPosition>(
        {"Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center", "Custom"});
    registry.RegisterEnum<BannerSlotSize>({"Banner", "SmartBanner", "MediumRectangle"});
    auto slot = registry.RegisterComponent<BannerSlot>("BannerSlot")
                    .Field("unitId", &BannerSlot::unitId)
                    .Field("size", &BannerSlot::size)
                    .Field("position", &BannerSlot::position);
    ReadOnlyField(slot, "shown", &BannerSlot::shown);
}

}  // namespace

void RegisterDemoTypes() {
    Registry& registry = TypeRegistry();
    RegisterPhysicsDemo(registry);
    RegisterUiDemo(registry);
}

}  // namespace engine::demo
