/*
 * Stores one TypeInfo per registered C++ type and uses it to read, write and call members by name
 * with JSON values. Registration goes through Slot, which hands back the entry to be described;
 * later lookups go by name or by type_index. A field's read function leads to the readers in
 * detail, which return false and fill an error text on bad input, and nested records come back
 * through ReadRecord. The by-name functions at the end look up a member on a component's type and
 * run its stored function with the host's FieldContext.
 */
#include "engine/core/registry.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/object_host.h"

namespace engine {

// A function-local static is built on first use, so callers need no set-up order.
Registry& TypeRegistry() {
    static Registry registry;
    return registry;
}

// ---- type info ----------------------------------------------------------------------------------

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    // The walk goes from the type itself towards its root, so a derived field hides a base field
    // of the same name.
    for (const TypeInfo* t = this; t; t = t->base) {
        for (const FieldInfo& f : t->fields)
            if (f.name == field) return &f;
    }
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operation) const {
    // Derived operations hide base ones in the same way.
    for (const TypeInfo* t = this; t; t = t->base) {
        for (const OperationInfo& op : t->operations)
            if (op.name == operation) return &op;
    }
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    // Entries are compared by address, which works because a type has one findable entry. A type
    // counts as being itself.
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

namespace {

// The C++ name of a type as its source spells it, for start-up errors.
std::string CppName(std::type_index type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : type.name();
    // __cxa_demangle allocates with malloc when given no buffer, so the result is released with
    // free, after it has been copied into name. On failure the pointer is null, which free
    // accepts.
    std::free(demangled);
    return name;
}

}  // namespace

// Live components and loaded assets point at their TypeInfo, so a registration is never redone
// in place: a second one is refused and described into a scratch entry nobody finds.
TypeInfo& Registry::Slot(std::type_index type, const std::string& name) {
    auto existing = byType_.find(type);
    auto taken = byName_.find(name);
    // A class used before its registration holds an unnamed entry (Ensure); naming it fills that
    // same entry in.
    if (existing != byType_.end() && taken == byName_.end() && unnamed_.erase(type)) {
        // The old key must be erased while the entry still holds its old name. Filling the same
        // entry keeps pointers to it valid, and the unnamed_ mark was removed only because the new
        // name was free.
        byName_.erase(existing->second->name);
        existing->second->name = name;
        byName_[name] = existing->second.get();
        return *existing->second;
    }
    if (existing != byType_.end() || taken != byName_.end()) {
        // When the name is not held by another type, the type itself must already have an entry,
        // so the branches below may dereference existing.
        if (taken != byName_.end() && taken->second->type != type)
            Refuse("\"" + name + "\" names two types: " + CppName(taken->second->type) + " and " +
                   CppName(type));
        else if (existing->second->name == name)
            Refuse(CppName(type) + " is registered twice as \"" + name + "\"");
        else
            Refuse(CppName(type) + " is registered twice, as \"" + existing->second->name +
                   "\" and as \"" + name + "\"");
        // The caller still gets a writable entry, so its chain of builder calls runs as usual
        // without touching the first registration. Holding it by unique_ptr in refused_ keeps its
        // address fixed while the vector grows.
        auto scratch = std::make_unique<TypeInfo>();
        scratch->type = type;
        scratch->name = name;
        refused_.push_back(std::move(scratch));
        return *refused_.back();
    }
    auto info = std::make_unique<TypeInfo>();
    info->type = type;
    info->name = name;
    // The map owns the entry through a unique_ptr, so the raw pointer stored in byName_ stays good
    // as more types are added.
    TypeInfo& slot = *byType_.emplace(type, std::move(info)).first->second;
    byName_[name] = &slot;
    return slot;
}

const TypeInfo& Registry::EnsureComponent(std::type_index type, detail::ComponentFactory create,
                                          ComponentMoments moments) {
    // The first call settles the entry; later calls for the type return it and ignore their own
    // factory and moments.
    if (const TypeInfo* found = Find(type)) return *found;
    TypeInfo& info = Slot(type, std::string("<") + type.name() + ">");
    // The mark lets a later registration name this entry instead of being refused as a duplicate.
    unnamed_.insert(type);
    info.isComponent = true;
    info.createComponent = create;
    info.hasUpdate = moments.update;
    info.hasPhysicsStep = moments.physicsStep;
    info.hasLateUpdate = moments.lateUpdate;
    return info;
}

void Registry::AddEnum(std::type_index type, std::vector<std::string> names) {
    // emplace leaves an existing list in place, so the first registration of an enumeration
    // stands.
    if (!enums_.emplace(type, std::move(names)).second)
        Refuse("the enumeration " + CppName(type) + " is registered twice");
}

void Registry::Refuse(std::string line) {
    line = "type registry: " + line;
    // Logged before the move below empties the string.
    LogError(line);
    errors_.push_back(std::move(line));
}

const TypeInfo* Registry::Find(std::string_view name) const {
    // The map's transparent comparison accepts a string_view directly, without building a
    // std::string.
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second.get();
}

const std::vector<std::string>* Registry::EnumNames(std::type_index type) const {
    auto it = enums_.find(type);
    return it == enums_.end() ? nullptr : &it->second;
}

std::vector<const TypeInfo*> Registry::All() const {
    std::vector<const TypeInfo*> all;
    // The result comes out sorted by name. It includes the entries made by EnsureComponent but
    // none of the refused ones.
    for (const auto& [name, info] : byName_) all.push_back(info);
    return all;
}

// ---- value helpers ------------------------------------------------------------------------------

namespace detail {

const TypeInfo* FindRecordType(std::type_index type) {
    const TypeInfo* info = TypeRegistry().Find(type);
    // Components are turned away because their members are read through a Component pointer, not
    // as a nested value. Assets pass, since they are read like records.
    return (info && !info->isComponent) ? info : nullptr;
}

const std::vector<std::string>* EnumNames(std::type_index type) {
    return TypeRegistry().EnumNames(type);
}

const char* JsonKindName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        default:
            return "something else";
    }
}

// Needs room for count floats at out; callers pass the first member of a vector or colour, so
// those members must lie one after another. A failure partway leaves the earlier elements written.
bool ReadFloats(const Json& j, float* out, int count, std::string& error) {
    if (!j.is_array() || static_cast<int>(j.size()) != count) {
        error = "expected an array of " + std::to_string(count) + " numbers, found " +
                std::string(JsonKindName(j));
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if (!j[i].is_number()) {
            error = "expected an array of " + std::to_string(count) + " numbers";
            return false;
        }
        out[i] = j[i].get<float>();
    }
    return true;
}

bool ReadColor(const Json& j, Color& out, std::string& error) {
    if (j.is_string()) {
        // "#RRGGBB" or "#RRGGBBAA"
        const std::string s = j.get<std::string>();
        // Alpha starts at 255 so the six-digit form is opaque. The length picks the pattern:
        // "#FF8000" has 7 characters and gives (1, 0.502, 0, 1), while an 8-character string
        // matches neither.
        unsigned r = 0, g = 0, b = 0, a = 255;
        if ((s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) ||
            (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4)) {
            out = Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
            return true;
        }
        error = "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"";
        return false;
    }
    // Three numbers also mean opaque; other arrays go to the four-number read below.
    if (j.is_array() && j.size() == 3) {
        float c[3];
        if (!ReadFloats(j, c, 3, error)) return false;
        out = Color{c[0], c[1], c[2], 1.0f};
        return true;
    }
    if (!ReadFloats(j, &out.r, 4, error)) {
        // Replaces the general message from ReadFloats with one that lists the accepted colour
        // forms.
        error = "expected a colour [r, g, b] or [r, g, b, a] or \"#RRGGBB\"";
        return false;
    }
    return true;
}

bool ReadCurve(const Json& j, AnimationCurve& out, std::string& error) {
    // {"keys": [[time, value, inTangent, outTangent], ...], "pre": "clamp", "post": "loop"}
    // or just the array of keys.
    const Json* keys = &j;
    // Filled locally and moved to out at the end, so a failed read leaves the caller's curve as it
    // was.
    AnimationCurve curve;
    if (j.is_object()) {
        auto it = j.find("keys");
        if (it == j.end()) {
            error = "a curve needs \"keys\"";
            return false;
        }
        keys = &*it;
        auto wrap = [&](const char* name, CurveWrap& w) {
            auto wi = j.find(name);
            // A missing wrap setting keeps the default. A value that is not a string becomes empty
            // text below and is refused with the same message as an unknown word.
            if (wi == j.end()) return true;
            const std::string v = wi->is_string() ? wi->get<std::string>() : "";
            if (v == "clamp")
                w = CurveWrap::Clamp;
            else if (v == "loop")
                w = CurveWrap::Loop;
            else if (v == "pingpong")
                w = CurveWrap::PingPong;
            else {
                error = std::string("curve \"") + name + "\" must be clamp, loop or pingpong";
                return false;
            }
            return true;
        };
        if (!wrap("pre", curve.preWrap) || !wrap("post", curve.postWrap)) return false;
    }
    if (!keys->is_array()) {
        error = "curve keys must be an array";
        return false;
    }
    for (const Json& k : *keys) {
        // The zeros serve as tangents for the short form: [1, 5] becomes a key at time 1, value 5,
        // with both tangents 0.
        float v[4] = {0, 0, 0, 0};
        if (!k.is_array() || (k.size() != 2 && k.size() != 4)) {
            error = "a curve key is [time, value] or [time, value, inTangent, outTangent]";
            return false;
        }
        if (!ReadFloats(k, v, static_cast<int>(k.size()), error)) return false;
        curve.keys.push_back(Keyframe{v[0], v[1], v[2], v[3]});
    }
    out = std::move(curve);
    return true;
}

bool ReadLayerMask(const Json& j, LayerMask& out, FieldContext& context, std::string& error) {
    if (j.is_number_integer()) {
        // Going through int64_t lets -1 stand for all 32 layers, since the cast wraps it to
        // 0xFFFFFFFF.
        out.value = static_cast<uint32_t>(j.get<int64_t>());
        return true;
    }
    if (!j.is_array()) {
        error = "expected a layer mask: an integer or an array of layer names";
        return false;
    }
    LayerMask mask;
    for (const Json& name : j) {
        if (!name.is_string()) {
            error = "layer names must be strings";
            return false;
        }
        const int layer = context.LayerByName(name.get<std::string>());
        if (layer < 0) {
            error = "unknown layer \"" + name.get<std::string>() + "\"";
            return false;
        }
        // Layers 0 and 3 give 1 | 8 = 9. Repeated names change nothing, and an empty array gives
        // an empty mask. The layer number must be below 32 for the shift to be defined.
        mask.value |= 1u << layer;
    }
    out = mask;
    return true;
}

bool ReadRecord(const TypeInfo& type, void* self, const Json& j, FieldContext& context,
                std::string& error) {
    if (!j.is_object()) {
        error = "expected an object of " + type.name + " fields, found " + JsonKindName(j);
        return false;
    }
    // Goes through the keys given, not the type's fields, so a field left out keeps the value it
    // had. Json objects iterate in key order, so fields are not necessarily read in the order they
    // were written.
    for (auto it = j.begin(); it != j.end(); ++it) {
        // Base type fields are accepted too; a misspelt key stops the read instead of being
        // dropped.
        const FieldInfo* field = type.FindField(it.key());
        if (!field) {
            error = "unknown field \"" + it.key() + "\" of " + type.name;
            return false;
        }
        if (field->state && !context.MaySetState()) {
            error = it.key() + ": run-time state, not a scene field";
            return false;
        }
        if (!field->read(self, it.value(), context, error)) {
            // Each nesting level puts its own key in front, so the final message reads like a path
            // from the outer field to the faulty one.
            error = it.key() + ": " + error;
            return false;
        }
    }
    // The check comes last so that it can compare fields with one another.
    return !type.check || type.check(self, error);
}

bool NumbersWithin(const Json& j, double low, double high, std::string& error) {
    if (j.is_number()) {
        const double value = j.get<double>();
        // Both limits are allowed values.
        if (value >= low && value <= high) return true;
        error = fmt::format("is {}, outside the limits of {} to {}", j.dump(), low, high);
        return false;
    }
    if (j.is_array() || j.is_object()) {
        for (const Json& item : j)
            if (!NumbersWithin(item, low, high, error)) return false;
    }
    // Strings, booleans and null pass here; the field's own reader, which runs next, judges their
    // type.
    return true;
}

Json WriteRecord(const TypeInfo& type, const void* self) {
    Json out = Json::object();
    std::vector<const TypeInfo*> chain;
    // Inserting at the front puts the root type first. A derived field then overwrites a base
    // field of the same name in the output, matching the choice FindField makes.
    for (const TypeInfo* t = &type; t; t = t->base) chain.insert(chain.begin(), t);
    for (const TypeInfo* t : chain)
        for (const FieldInfo& f : t->fields) out[f.name] = f.write(self);
    return out;
}

Json WriteCurve(const AnimationCurve& curve) {
    // All four numbers are written for each key, the longer of the two forms ReadCurve accepts.
    Json keys = Json::array();
    for (const Keyframe& k : curve.keys)
        keys.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
    return Json{{"keys", keys}};
}

EntityId ObjectIdOf(Entity* entity) {
    if (auto* o = dynamic_cast<Object*>(entity)) return o->entityId();
    if (auto* c = dynamic_cast<Component*>(entity)) return c->object().entityId();
    // An entity that is neither kind, or a null pointer, yields a default id.
    return {};
}

Json WriteEntity(const Entity* entity) {
    // A null reference is written as JSON null, which ReadValue turns back into an empty
    // reference.
    if (!entity) return Json();
    if (auto* o = dynamic_cast<const Object*>(entity)) return Json(o->Path());
    if (auto* c = dynamic_cast<const Component*>(entity))
        return Json(c->object().Path() + "#" + c->typeName());
    return Json();
}

Json WriteAssetPath(const void* asset) {
    if (!asset) return Json();
    ObjectHost* host = ObjectHost::Current();
    const std::string path = host ? host->AssetPathOf(asset) : std::string();
    // The placeholder tells an asset that has no known path, or no current host to ask, apart from
    // no asset at all.
    return path.empty() ? Json("<asset>") : Json(path);
}

Component* ComponentOf(Entity* entity, bool (*matches)(Component*), std::string_view typeName) {
    // A component given directly is tested as it is, and typeName plays no part.
    if (auto* c = dynamic_cast<Component*>(entity)) return matches(c) ? c : nullptr;
    auto* object = dynamic_cast<Object*>(entity);
    if (!object) return nullptr;
    if (!typeName.empty()) {
        // A named component must also pass the type test; there is no fallback to another
        // component on the object.
        Component* named = object->GetComponent(typeName);
        return (named && matches(named)) ? named : nullptr;
    }
    // Without a name, the first live match in component order wins.
    for (const auto& c : object->components())
        if (!c->IsDestroyed() && matches(c.get())) return c.get();
    return nullptr;
}

}  // namespace detail

// ---- by-name access -----------------------------------------------------------------------------

bool CallOperation(Component& component, std::string_view operation, const Json& args,
                   std::string& error) {
    const OperationInfo* op = component.type().FindOperation(operation);
    if (!op) {
        error = component.typeName() + " has no operation \"" + std::string(operation) + "\"";
        return false;
    }
    // The stored function checks the argument count where it needs arguments, converts them and
    // sets error itself, so its result is passed straight on.
    return op->call(&component, args, component.host().fieldContext(), error);
}

bool ReadField(const Component& component, std::string_view field, Json& out, std::string& error) {
    const FieldInfo* f = component.type().FindField(field);
    if (!f) {
        error = component.typeName() + " has no field \"" + std::string(field) + "\"";
        return false;
    }
    // The pointer must be that of the Component base, because the stored functions cast the void
    // pointer back to Component before going down to the real type.
    out = f->write(static_cast<const void*>(&component));
    return true;
}

namespace {

// The world's context, allowed to set run-time state fields nested in records.
class StateWriteContext : public FieldContext {
public:
    // Keeps only a pointer, so the wrapped context must outlive this object.
    explicit StateWriteContext(FieldContext& inner) : inner_(&inner) {}
    Entity* ResolveEntity(const Json& value, std::string& error) override {
        return inner_->ResolveEntity(value, error);
    }
    std::shared_ptr<void> LoadAsset(const std::string& path, std::type_index type,
                                    std::string& error) override {
        return inner_->LoadAsset(path, type, error);
    }
    bool LoadTemplate(const std::string& path, Template& out, std::string& error) override {
        return inner_->LoadTemplate(path, out, error);
    }
    int LayerByName(std::string_view name) const override { return inner_->LayerByName(name); }
    // The one answer that is not forwarded; ReadRecord asks it before setting a state field.
    bool MaySetState() const override { return true; }

private:
    FieldContext* inner_;
};

}  // namespace

// Scenario steps reach every field, run-time state included.
bool WriteField(Component& component, std::string_view field, const Json& value,
                std::string& error) {
    const FieldInfo* f = component.type().FindField(field);
    if (!f) {
        error = component.typeName() + " has no field \"" + std::string(field) + "\"";
        return false;
    }
    // A state field named directly would be reached without this wrapper, as read is called with
    // no state test here. It matters for records inside the value, whose state fields ReadRecord
    // would otherwise refuse. Limits set with Range still apply, being part of read.
    StateWriteContext context(component.host().fieldContext());
    return f->read(&component, value, context, error);
}

}  // namespace engine
