/*
 * Raises events. RaiseWith walks the bindings first and the code listeners second, handing each
 * binding the same value pointer, which is null when the raise carries no value. Fire finds the
 * target by handle, then the component if the binding names one, and calls the invoker prepared
 * when the binding was resolved. A missing target, a missing component or a failed value is logged
 * and ends that one call, and the raise goes on.
 */
#include "engine/core/event.h"

#include "engine/core/component.h"
#include "engine/core/event_binding.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace engine {

const char* EventValueKindName(EventValueKind kind) {
    switch (kind) {
        case EventValueKind::Bool:
            return "a boolean";
        case EventValueKind::Int:
            return "an integer";
        case EventValueKind::Float:
            return "a number";
        case EventValueKind::String:
            return "a string";
        case EventValueKind::None:
            break;
    }
    return "no value";
}

namespace {
const char* ActionName(BindingAction action) {
    switch (action) {
        case BindingAction::SetActive:
            return "SetActive";
        case BindingAction::Destroy:
            return "Destroy";
        case BindingAction::SetLocalPosition:
            return "SetLocalPosition";
        case BindingAction::SetLocalScale:
            return "SetLocalScale";
        // These two go with a component, and Label then builds "Type.member" without coming here.
        case BindingAction::Operation:
        case BindingAction::SetField:
            break;
    }
    return "?";
}
}  // namespace

std::string EventBinding::Label() const {
    if (!component) return ActionName(action);
    return component->name + "." + member;
}

void EventBinding::Fire(const EventValue* value) const {
    Object* object = target.Get();
    if (!object) {
        LogWarning("Event target of " + Label() + " is missing");
        return;
    }
    // The invokers get an untyped pointer and cast it back, so it must be exactly an Object* or a
    // Component*, never a pointer to a derived class.
    void* self = object;
    if (component) {
        // The cache is a handle, so it reads empty once its component is gone. The search by type
        // then finds a replacement on the same object and keeps it for later raises.
        Component* found = cached.Get();
        if (!found) {
            found = detail::FindComponentOfType(*object, *component);
            cached = found;
        }
        if (!found) {
            LogError("Event target '" + object->name() + "' has no " + component->name);
            return;
        }
        self = found;
    }
    if (!dynamic) {
        call(self);
        return;
    }
    // Reached when an event with dynamic bindings is raised through the Raise that takes no value.
    if (!value) {
        LogError("Event call " + Label() + " takes the event's value, but it was raised with none");
        return;
    }
    std::string error;
    if (!callWithValue(self, *value, error))
        LogError("Event call " + Label() + " failed: " + error);
}

void Event::AddBinding(EventBinding binding) {
    bindings_.push_back(std::make_shared<const EventBinding>(std::move(binding)));
}

void Event::AddListener(std::function<void()> listener) {
    listeners_.push_back(std::make_shared<const std::function<void()>>(std::move(listener)));
}

void Event::Raise() const {
    RaiseWith(nullptr);
}

void Event::Raise(const EventValue& value) const {
    RaiseWith(&value);
}

void Event::RaiseWith(const EventValue* value) const {
    // An index walk over the live lists: entries a handler adds run in this raise too; each
    // entry is held while it runs, so one a handler removes finishes safely.
    for (size_t i = 0; i < bindings_.size(); ++i) {
        const std::shared_ptr<const EventBinding> binding = bindings_[i];
        binding->Fire(value);
    }
    // Starts after the bindings are done, so a listener added by a binding still runs in this
    // raise, while a binding added by a listener waits for the next one.
    for (size_t i = 0; i < listeners_.size(); ++i) {
        const std::shared_ptr<const std::function<void()>> listener = listeners_[i];
        (*listener)();
    }
}

}  // namespace engine
