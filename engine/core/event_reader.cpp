// Event fields in scene files: an array of bindings, each resolved as it is read (see
// event_binding.h), and written back in the same form for dumps.
#include <string>
#include <vector>

#include "engine/core/event_binding.h"
#include "engine/core/object.h"

namespace engine::detail {
namespace {

// Lists the keys of all the binding forms together; which of them may appear side by side is
// checked in ReadSpec.
bool IsBindingKey(const std::string& key) {
    static const char* kKeys[] = {"target", "component", "operation", "argument",
                                  "set",    "value",     "dynamic"};
    for (const char* k : kKeys)
        if (key == k) return true;
    return false;
}

// Checks how a binding is written and resolves its target; whether the component, operation or
// field exists is left to ResolveBinding. An absent key leaves its part of `spec` alone, so pass a
// fresh one.
bool ReadSpec(const Json& b, BindingSpec& spec, FieldContext& context, std::string& error) {
    if (!b.is_object()) {
        error = "a binding is an object with \"target\" and \"operation\" or \"set\"";
        return false;
    }
    for (auto it = b.begin(); it != b.end(); ++it) {
        if (!IsBindingKey(it.key())) {
            error = "unknown key \"" + it.key() + "\"";
            return false;
        }
    }
    // An absent key is a success and leaves `out` untouched; only a value of the wrong type fails.
    auto text = [&](const char* key, std::string& out) {
        auto it = b.find(key);
        if (it == b.end()) return true;
        if (!it->is_string()) {
            error = std::string("\"") + key + "\" must be a string";
            return false;
        }
        out = it->get<std::string>();
        return true;
    };
    if (!text("component", spec.component) || !text("operation", spec.operation) ||
        !text("set", spec.set))
        return false;
    // The two sides are equal when both names are missing and when both are given, so one test
    // refuses both mistakes.
    if (spec.operation.empty() == spec.set.empty()) {
        error = "a binding has either \"operation\" or \"set\"";
        return false;
    }
    // Looks at the keys rather than the values read, so even an empty "component" beside "set" is
    // refused.
    if (!spec.set.empty() && (b.contains("component") || b.contains("argument"))) {
        error = "a \"set\" binding names its component in \"set\" and takes a \"value\"";
        return false;
    }
    if (!spec.operation.empty() && b.contains("value")) {
        error = "an \"operation\" binding takes an \"argument\", not a \"value\"";
        return false;
    }
    if (auto it = b.find("dynamic"); it != b.end()) {
        if (!it->is_boolean()) {
            error = "\"dynamic\" must be true or false";
            return false;
        }
        spec.dynamic = it->get<bool>();
    }
    auto target = b.find("target");
    if (target == b.end()) {
        error = "a binding needs a \"target\"";
        return false;
    }
    // A plain string such as "probe" is short for {"ref": "probe"}; any other form goes to the
    // context as it stands.
    Entity* entity =
        context.ResolveEntity(target->is_string() ? Json{{"ref", *target}} : *target, error);
    if (!entity) return false;
    spec.target = Ref<Object>::FromId(ObjectIdOf(entity));
    // Both forms share `argument`. The checks above have already refused the key that belongs to
    // the other form.
    if (auto it = b.find(spec.set.empty() ? "argument" : "value"); it != b.end())
        spec.argument = *it;
    return true;
}

}  // namespace

bool ReadEvent(const Json& j, Event& out, FieldContext& context, std::string& error) {
    if (!j.is_array()) {
        error = "an event is an array of bindings";
        return false;
    }
    // Everything is resolved here before the event changes, so an error in the last binding leaves
    // the earlier bindings of `out` in place.
    std::vector<EventBinding> bindings(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        BindingSpec spec;
        if (!ReadSpec(j[i], spec, context, error) ||
            !ResolveBinding(spec, out.raises(), context, bindings[i], error)) {
            error = "[" + std::to_string(i) + "]: " + error;
            return false;
        }
    }
    // Replaces the bindings only; listeners added from code stay.
    out.ClearBindings();
    for (EventBinding& b : bindings) out.AddBinding(std::move(b));
    return true;
}

Json WriteEvent(const Event& event) {
    Json out = Json::array();
    for (size_t i = 0; i < event.bindingCount(); ++i) {
        const EventBinding& b = event.binding(i);
        Json entry{{"target", WriteEntity(b.target.Get())}};
        if (b.action == BindingAction::SetField) {
            // For a field set the label is "Type.field", the same form that "set" is read in.
            entry["set"] = b.Label();
            if (!b.argument.is_null()) entry["value"] = b.argument;
        } else {
            if (b.component) entry["component"] = b.component->name;
            // Without a component the label is the action's own name, such as "SetActive";
            // `member` is empty for those.
            entry["operation"] = b.component ? b.member : b.Label();
            if (!b.argument.is_null()) entry["argument"] = b.argument;
        }
        if (b.dynamic) entry["dynamic"] = true;
        out.push_back(std::move(entry));
    }
    return out;
}

}  // namespace engine::detail
