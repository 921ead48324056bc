/*
 * Carries a component's calls to its object and that object's host, which holds the schedulers for
 * routines and delayed operations. Work is filed under the component's entity id, the key by which
 * it is later cancelled or queried. The object and type pointers must be set before these calls,
 * as neither is checked for null.
 */
#include "engine/core/component.h"

#include "engine/core/component_pool.h"
#include "engine/core/invoke_scheduler.h"
#include "engine/core/object.h"
#include "engine/core/object_host.h"
#include "engine/core/registry.h"
#include "engine/core/routine_scheduler.h"

namespace engine {

void* Component::operator new(size_t bytes) {
    return component_pool::Allocate(bytes);
}
// The size picks the pool's size class, so it must match the one given to operator new; the
// virtual destructor ensures this when deleting through a base pointer.
void Component::operator delete(void* block, size_t bytes) {
    component_pool::Free(block, bytes);
}

Transform& Component::transform() const {
    return object_->transform();
}
ObjectHost& Component::host() const {
    return object_->host();
}
const std::string& Component::typeName() const {
    return type_->name;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !IsDestroyed() && object_->activeInHierarchy();
}

// A destroyed component still has its flag changed, but the host is not told.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!IsDestroyed()) host().OnComponentEnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (IsDestroyed() || !object_->activeInHierarchy()) return {};
    return host().routines().Start(entityId(), std::move(routine));
}

void Component::StopRoutine(RoutineHandle routine) {
    host().routines().Stop(routine);
}
void Component::StopAllRoutines() {
    host().routines().StopAllOf(entityId());
}
bool Component::IsRunning(RoutineHandle routine) const {
    return host().routines().IsRunning(routine);
}

void Component::Invoke(std::string_view operation, float delay) {
    if (IsDestroyed() || !object_->activeInHierarchy()) return;
    host().invocations().Schedule(entityId(), operation, delay, -1.0f);
}

void Component::InvokeRepeating(std::string_view operation, float firstDelay, float period) {
    if (IsDestroyed() || !object_->activeInHierarchy()) return;
    // Invoke passes -1 for a single call, so a negative period becomes 0 here to remain a repeat.
    host().invocations().Schedule(entityId(), operation, firstDelay, period < 0 ? 0 : period);
}

void Component::CancelInvoke() {
    host().invocations().Cancel(entityId());
}
void Component::CancelInvoke(std::string_view operation) {
    host().invocations().Cancel(entityId(), operation);
}
bool Component::IsInvoking() const {
    return host().invocations().IsPending(entityId());
}
bool Component::IsInvoking(std::string_view operation) const {
    return host().invocations().IsPending(entityId(), operation);
}

}  // namespace engine
