#pragma once
// Resolving an event binding when its scene loads: the component type on the target, the
// operation or field, and the argument converted once into an invoker. An error says what is
// wrong with the binding; the scene reader adds the file, the object and the event.
#include <string>

#include "engine/core/event.h"
#include "engine/core/registry.h"

namespace engine {

// A binding as authored. Three forms:
//   a component's operation: `component` + `operation`, with an optional `argument`;
//   the object's own action: `operation` alone (SetActive, Destroy, SetLocalPosition,
//   SetLocalScale), with the action's `argument`;
//   a field set: `set` = "Type.field", with the `argument` as the value.
// `dynamic` passes the value the event is raised with in place of a fixed argument.
struct BindingSpec {
    Ref<Object> target;
    std::string component;
    std::string operation;
    std::string set;
    Json argument;  // null: none
    bool dynamic = false;
};

// Resolves `spec` for an event that raises values of kind `raises`.
bool ResolveBinding(const BindingSpec& spec, EventValueKind raises, FieldContext& context,
                    EventBinding& out, std::string& error);
// Resolves `spec` and adds it to `event`; on failure the event is left as it was.
bool Bind(Event& event, const BindingSpec& spec, FieldContext& context, std::string& error);

namespace detail {
// The first live component on `object` of `type` or a type derived from it.
Component* FindComponentOfType(const Object& object, const TypeInfo& type);
}  // namespace detail

}  // namespace engine
