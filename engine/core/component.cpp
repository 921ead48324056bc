#include "engine/core/component.h"

#include "engine/core/invoke_scheduler.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/routine_scheduler.h"
#include "engine/runtime/world.h"

namespace engine {

Transform& Component::transform() const {
    return object_->transform();
}
World& Component::world() const {
    return object_->world();
}
const std::string& Component::typeName() const {
    return type_->name;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !IsDestroyed() && object_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!IsDestroyed()) world().OnComponentEnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (IsDestroyed() || !object_->activeInHierarchy()) return {};
    return world().routines().Start(entityId(), std::move(routine));
}

void Component::StopRoutine(RoutineHandle routine) {
    world().routines().Stop(routine);
}
void Component::StopAllRoutines() {
    world().routines().StopAllOf(entityId());
}
bool Component::IsRunning(RoutineHandle routine) const {
    return world().routines().IsRunning(routine);
}

void Component::Invoke(std::string_view operation, float delay) {
    if (IsDestroyed() || !object_->activeInHierarchy()) return;
    world().invocations().Schedule(entityId(), operation, delay, -1.0f);
}

void Component::InvokeRepeating(std::string_view operation, float firstDelay, float period) {
    if (IsDestroyed() || !object_->activeInHierarchy()) return;
    world().invocations().Schedule(entityId(), operation, firstDelay, period < 0 ? 0 : period);
}

void Component::CancelInvoke() {
    world().invocations().Cancel(entityId());
}
void Component::CancelInvoke(std::string_view operation) {
    world().invocations().Cancel(entityId(), operation);
}
bool Component::IsInvoking() const {
    return world().invocations().IsPending(entityId());
}
bool Component::IsInvoking(std::string_view operation) const {
    return world().invocations().IsPending(entityId(), operation);
}

}  // namespace engine
