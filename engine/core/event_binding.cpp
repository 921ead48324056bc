/*
 * Turns an authored BindingSpec into an EventBinding that fires without looking up names.
 * ResolveBinding first refuses a missing target or a dynamic flag that cannot work, then hands
 * over to one of three resolvers: a field set when `set` is filled, an object action when no
 * component is named, and a component operation otherwise. Each resolver records the action and
 * prepares one invoker, `call` for a fixed argument or `callWithValue` for a dynamic one. Bind
 * adds the result to an event only when all of this succeeds.
 */
#include "engine/core/event_binding.h"

#include "engine/core/object.h"
#include "engine/core/object_host.h"

namespace engine {
namespace detail {
// Skips components that are destroyed but still in the object's list. Resolving and firing both
// search through here, so they agree on which component a binding means when an object has several
// that match.
Component* FindComponentOfType(const Object& object, const TypeInfo& type) {
    for (const auto& c : object.components())
        if (!c->IsDestroyed() && c->type().IsA(type)) return c.get();
    return nullptr;
}
}  // namespace detail

namespace {

Object& AsObject(void* self) {
    return *static_cast<Object*>(self);
}

// The component type a binding names, present on its target.
const TypeInfo* ComponentType(const std::string& name, const Object& target, std::string& error) {
    const TypeInfo* type = TypeRegistry().Find(name);
    // A registered type that is not a component gets the same message as a name nobody registered.
    if (!type || !type->isComponent) {
        error = "unknown component type \"" + name + "\"";
        return nullptr;
    }
    // Checked when the binding is resolved so that a wrong scene fails early. Fire checks again,
    // since the component can be removed afterwards.
    if (!detail::FindComponentOfType(target, *type)) {
        error = "the target '" + target.name() + "' has no " + name;
        return nullptr;
    }
    return type;
}

// Dereferences the target unchecked, because ResolveBinding has already refused a missing one.
bool ResolveOperation(const BindingSpec& spec, EventValueKind raises, FieldContext& context,
                      EventBinding& b, std::string& error) {
    b.component = ComponentType(spec.component, *spec.target.Get(), error);
    if (!b.component) return false;
    b.action = BindingAction::Operation;
    // Label reads both the component and the member, so they are set before the messages below use
    // it.
    b.member = spec.operation;
    const OperationInfo* op = b.component->FindOperation(spec.operation);
    if (!op) {
        error = spec.component + " has no operation \"" + spec.operation + "\"";
        return false;
    }
    if (!spec.dynamic) {
        if (!op->prepare) {
            error = b.Label() + " cannot be called from an event";
            return false;
        }
        if (op->prepare(spec.argument, context, error, b.call)) return true;
        // The preparer gives only the reason and the label goes in front: "expects 1 argument(s),
        // got 0" becomes "EventProbe.Hit: expects 1 argument(s), got 0".
        error = b.Label() + ": " + error;
        return false;
    }
    if (!op->prepareWithValue) {
        error = b.Label() + " takes " + std::to_string(op->arity) +
                " argument(s); a dynamic binding passes one";
        return false;
    }
    if (op->prepareWithValue(raises, error, b.callWithValue)) return true;
    error = b.Label() + ": " + error;
    return false;
}

bool ResolveFieldSet(const BindingSpec& spec, EventValueKind raises, FieldContext& context,
                     EventBinding& b, std::string& error) {
    // Splits at the first dot: in "EventProbe.flag" the dot is at 10, giving the type "EventProbe"
    // and the field "flag". No dot, a leading dot and a trailing dot are all refused, so neither
    // part is ever empty.
    const size_t dot = spec.set.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == spec.set.size()) {
        error = "\"set\" is \"<Component>.<field>\", not \"" + spec.set + "\"";
        return false;
    }
    const std::string typeName = spec.set.substr(0, dot);
    b.component = ComponentType(typeName, *spec.target.Get(), error);
    if (!b.component) return false;
    b.action = BindingAction::SetField;
    b.member = spec.set.substr(dot + 1);
    const FieldInfo* field = b.component->FindField(b.member);
    if (!field) {
        error = typeName + " has no field \"" + b.member + "\"";
        return false;
    }
    // Run-time state is the component's own, in a binding as in a scene file.
    if (field->state && !context.MaySetState()) {
        error = spec.set + ": run-time state, not a scene field";
        return false;
    }
    if (!spec.dynamic) {
        // A "value" written as null counts as no value at all, so a binding cannot set a field to
        // null.
        if (spec.argument.is_null()) {
            error = "\"set\" needs a \"value\", or \"dynamic\": true";
            return false;
        }
        if (!field->prepareSet) {
            error = spec.set + " cannot be set from an event";
            return false;
        }
        if (field->prepareSet(spec.argument, context, error, b.call)) return true;
        error = spec.set + ": value: " + error;
        return false;
    }
    if (!field->prepareSetWithValue) {
        error = spec.set + " cannot take " + EventValueKindName(raises);
        return false;
    }
    if (field->prepareSetWithValue(raises, error, b.callWithValue)) return true;
    error = spec.set + ": " + error;
    return false;
}

bool ResolveObjectAction(const BindingSpec& spec, EventValueKind raises, FieldContext& context,
                         EventBinding& b, std::string& error) {
    const std::string& name = spec.operation;
    const std::string where = name + ": ";
    if (name == "SetActive") {
        b.action = BindingAction::SetActive;
        if (spec.dynamic) {
            // Compares with the kind the event declares, so a slider's float is refused when the
            // binding is resolved, not when it is raised.
            if (raises != EventValueKind::Bool) {
                error = where + "cannot take " + std::string(EventValueKindName(raises));
                return false;
            }
            b.callWithValue = [](void* self, const EventValue& value, std::string& error) {
                bool on = false;
                // The conversion can still fail here: a raise does not compare its value with the
                // kind the event declared. Fire logs the error.
                if (!detail::FromEventValue(value, on, error)) return false;
                AsObject(self).SetActive(on);
                return true;
            };
            return true;
        }
        bool on = false;
        if (!ReadValue(spec.argument, on, context, error)) {
            error = where + "argument: " + error;
            return false;
        }
        // Captures the converted bool, so a raise never goes back to the JSON.
        b.call = [on](void* self) { AsObject(self).SetActive(on); };
        return true;
    }
    if (name == "Destroy") {
        b.action = BindingAction::Destroy;
        // Refuses a dynamic binding as well, even on an event that does raise a value.
        if (spec.dynamic || !spec.argument.is_null()) {
            error = where + "takes no argument";
            return false;
        }
        b.call = [](void* self) {
            Object& object = AsObject(self);
            object.host().Destroy(&object);
        };
        return true;
    }
    if (name == "SetLocalPosition" || name == "SetLocalScale") {
        // Both actions read the same [x, y, z], so they share the parsing and differ only in the
        // setter picked below.
        const bool position = name == "SetLocalPosition";
        b.action = position ? BindingAction::SetLocalPosition : BindingAction::SetLocalScale;
        if (spec.dynamic) {
            error = where + "takes a fixed [x, y, z], not the event's value";
            return false;
        }
        Vector3 v;
        if (!ReadValue(spec.argument, v, context, error)) {
            error = where + "argument: " + error;
            return false;
        }
        if (position)
            b.call = [v](void* self) { AsObject(self).transform().SetLocalPosition(v); };
        else
            b.call = [v](void* self) { AsObject(self).transform().SetLocalScale(v); };
        return true;
    }
    error = "an object has no operation \"" + name +
            "\" (SetActive, Destroy, SetLocalPosition, SetLocalScale); a component's operation "
            "needs \"component\"";
    return false;
}

}  // namespace

bool ResolveBinding(const BindingSpec& spec, EventValueKind raises, FieldContext& context,
                    EventBinding& out, std::string& error) {
    if (!spec.target.Get()) {
        error = "the target object is missing";
        return false;
    }
    // The resolvers rely on this: when they see a dynamic spec, `raises` is a real kind.
    if (spec.dynamic && raises == EventValueKind::None) {
        error = "this event passes no value, so no binding of it can be \"dynamic\"";
        return false;
    }
    if (spec.dynamic && !spec.argument.is_null()) {
        error = "a \"dynamic\" binding takes the event's value, not a fixed one";
        return false;
    }
    // Built in a local, so a resolver that fails halfway leaves `out` as it was.
    EventBinding b;
    b.target = spec.target;
    b.argument = spec.argument;
    b.dynamic = spec.dynamic;
    bool ok = false;
    if (!spec.set.empty())
        ok = ResolveFieldSet(spec, raises, context, b, error);
    else if (spec.component.empty())
        ok = ResolveObjectAction(spec, raises, context, b, error);
    else
        ok = ResolveOperation(spec, raises, context, b, error);
    if (!ok) return false;
    // Fills the cache now, so the first raise need not search the target's components.
    if (b.component) b.cached = detail::FindComponentOfType(*spec.target.Get(), *b.component);
    out = std::move(b);
    return true;
}

bool Bind(Event& event, const BindingSpec& spec, FieldContext& context, std::string& error) {
    EventBinding binding;
    if (!ResolveBinding(spec, event.raises(), context, binding, error)) return false;
    event.AddBinding(std::move(binding));
    return true;
}

}  // namespace engine
