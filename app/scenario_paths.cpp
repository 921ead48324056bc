/*
 * Parses the text paths of scenario steps and uses them to read or write values in a running
 * world. Parse works on the text alone and splits it into an object path plus a property or a
 * component field. ReadPath and WritePath later resolve those names afresh on each call, through
 * ResolveObject and ResolveComponent, so a path keeps no pointer into the scene. When a name is
 * not found, the error lists the names that do exist at that place.
 */
#include "app/scenario_paths.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/runtime/world.h"

namespace app {
namespace {

constexpr std::array<std::pair<std::string_view, PathTarget>, 4> kProperties = {{
    {"active", PathTarget::Active},
    {"position", PathTarget::Position},
    {"rotation", PathTarget::Rotation},
    {"scale", PathTarget::Scale},
}};

// Empty parts are kept, so "A//B" gives "A", "" and "B", and HasEmptyPart can refuse it. Even an
// empty text gives one part, so the result has a first element.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

bool HasEmptyPart(const std::vector<std::string>& parts) {
    return std::any_of(parts.begin(), parts.end(), [](const std::string& p) { return p.empty(); });
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// A short list of names for an error line, so a typo can be spotted at a glance.
std::string NameList(const std::vector<std::string>& names) {
    if (names.empty()) return "none";
    // With 13 names the first 12 are shown, followed by ", ...".
    constexpr size_t kShown = 12;
    std::string list;
    for (size_t i = 0; i < names.size() && i < kShown; ++i) {
        if (i > 0) list += ", ";
        list += names[i];
    }
    if (names.size() > kShown) list += ", ...";
    return list;
}

// A template so that it takes both the world's roots and an object's children. Destroyed and
// staged objects are left out of the list.
template <class Objects>
std::vector<std::string> LiveNames(const Objects& objects) {
    std::vector<std::string> names;
    for (const engine::Object* o : objects)
        if (!o->IsDestroyed() && !o->IsStaged()) names.push_back(o->name());
    return names;
}

Json VectorJson(engine::Vector3 v) {
    return Json::array({v.x, v.y, v.z});
}

// Takes position, rotation and scale from the same calls as ReadPath, so a dump of the object
// agrees with a dump of its single properties. Position and rotation come from position() and
// eulerAngles(), scale from localScale().
Json ObjectSummary(const engine::Object& object) {
    Json components = Json::array();
    for (const auto& c : object.components())
        if (!c->IsDestroyed()) components.push_back(c->typeName());
    return Json{{"name", object.name()},
                {"tag", object.tag()},
                {"layer", object.layer()},
                {"active", object.activeSelf()},
                {"activeInHierarchy", object.activeInHierarchy()},
                {"position", VectorJson(object.transform().position())},
                {"rotation", VectorJson(object.transform().eulerAngles())},
                {"scale", VectorJson(object.transform().localScale())},
                {"children", LiveNames(object.children())},
                {"components", components}};
}

bool IsIndex(const std::string& part) {
    // At most nine digits, so the value stays below 1,000,000,000 and std::stoul cannot overflow.
    // Signs are refused too: std::stoul would accept "-1" and wrap it to a huge number.
    return !part.empty() && part.size() < 10 &&
           std::all_of(part.begin(), part.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// Walks the nested fields after the registered one; `where` grows as the walk goes so a miss
// names the exact step that failed.
Json* Descend(Json& value, const ScenarioPath& path, std::string& error) {
    // The result points into `value`, which must outlive it. A path with a single field skips the
    // loop and gives back `value` itself.
    Json* current = &value;
    std::string where = path.component + "." + path.fields.front();
    // Starts at 1 because the caller has already read the first field. For
    // "Bag#Store.items.2.count", `value` is items, "2" picks the third entry and "count" a key
    // inside it. If items had two entries, the error would begin with "Store.items has 2 entries".
    for (size_t i = 1; i < path.fields.size(); ++i) {
        const std::string& part = path.fields[i];
        if (current->is_object()) {
            auto found = current->find(part);
            if (found == current->end()) {
                std::vector<std::string> keys;
                for (auto it = current->begin(); it != current->end(); ++it)
                    keys.push_back(it.key());
                error =
                    where + " has no field " + Quoted(part) + " (it has: " + NameList(keys) + ")";
                return nullptr;
            }
            current = &*found;
        } else if (current->is_array()) {
            // IsIndex must be tested first, as std::stoul throws on text that is not a number.
            if (!IsIndex(part) || std::stoul(part) >= current->size()) {
                error = where + " has " + std::to_string(current->size()) + " entries, so " +
                        Quoted(part) + " is not one of them";
                return nullptr;
            }
            current = &(*current)[std::stoul(part)];
        } else {
            error = where + " is " + current->dump() + ", which has no field " + Quoted(part);
            return nullptr;
        }
        where += "." + part;
    }
    return current;
}

bool ReadVector(const Json& value, engine::Vector3& out, std::string& error) {
    // Passes the address of x and a count of 3, so it relies on x, y and z lying next to each
    // other in that order in Vector3.
    return engine::detail::ReadFloats(value, &out.x, 3, error);
}

}  // namespace

// Resets `out` first, so nothing from an earlier path remains. After a failure it may be partly
// filled and only its text is sure to be set.
bool ScenarioPath::Parse(std::string_view text, ScenarioPath& out, std::string& error) {
    out = ScenarioPath{};
    out.text = std::string(text);
    if (text.empty()) {
        error = "an empty path";
        return false;
    }
    std::string_view objectPart = text;
    const size_t hash = text.find('#');
    // With a '#', dots before it belong to the object's name: "Rod v1.2#FishingRod._maxLoad" has
    // the object path "Rod v1.2", the component FishingRod and one field.
    if (hash != std::string_view::npos) {
        objectPart = text.substr(0, hash);
        const std::vector<std::string> parts = Split(text.substr(hash + 1), '.');
        // Requiring two parts means a field path has at least one field, which the calls to
        // fields.front() in Descend, ReadPath and WritePath depend on.
        if (parts.size() < 2 || HasEmptyPart(parts) ||
            text.find('#', hash + 1) != std::string_view::npos) {
            error = "path " + Quoted(text) +
                    ": after '#' comes <Component>.<field>, e.g. \"Rod#FishingRod._maxLoad\"";
            return false;
        }
        out.target = PathTarget::Field;
        out.component = parts.front();
        out.fields.assign(parts.begin() + 1, parts.end());
    } else {
        const size_t dot = text.rfind('.');
        const size_t slash = text.rfind('/');
        // Only a dot in the last name can start a property. "Canvas/Pause.active" has one; in
        // "Menu.v2/Pause" the dot comes before the slash and is part of a name.
        if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) {
            const std::string_view suffix = text.substr(dot + 1);
            for (const auto& [name, target] : kProperties) {
                // A suffix that is not a known property is no error: "Rod.v2" stays whole as the
                // name of an object.
                if (suffix != name) continue;
                out.target = target;
                objectPart = text.substr(0, dot);
            }
        }
    }
    // Refuses "/Rod", "Rod/" and "A//B", and also ".active" or "#A.b", where nothing is left for
    // the object.
    if (objectPart.empty() || HasEmptyPart(Split(objectPart, '/'))) {
        error = "path " + Quoted(text) +
                ": the object part needs names joined by \"/\", e.g. \"Canvas/Dialogs/Pause\"";
        return false;
    }
    out.objectPath = std::string(objectPart);
    return true;
}

// The plain lookup comes first; the walk below runs only after a miss, to find out which name in
// the path failed.
engine::Object* ResolveObject(engine::World& world, std::string_view objectPath,
                              std::string& error) {
    if (engine::Object* found = world.FindByPath(objectPath)) return found;
    const std::vector<std::string> parts = Split(objectPath, '/');
    std::string prefix;
    engine::Object* deepest = nullptr;
    size_t missing = 0;
    // Tries longer and longer prefixes. For "Canvas/Dialogs/Puase" the first two are found, so
    // `deepest` is Dialogs, `missing` is 2 and the message lists the children of "Canvas/Dialogs".
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string next = prefix.empty() ? parts[i] : prefix + "/" + parts[i];
        engine::Object* o = world.FindByPath(next);
        if (!o) {
            missing = i;
            break;
        }
        deepest = o;
        prefix = next;
    }
    error = "no object " + Quoted(objectPath) + ": ";
    if (!deepest) {
        error += "the scene has no root object " + Quoted(parts.front()) +
                 " (roots: " + NameList(LiveNames(world.roots())) + ")";
    } else {
        error += Quoted(prefix) + " has no child " + Quoted(parts[missing]) +
                 " (children: " + NameList(LiveNames(deepest->children())) + ")";
    }
    // Parse leaves an unknown suffix in the object's name, so "Rod.size" ends up here as a missing
    // object; the hint points to the likely slip.
    if (objectPath.find('.') != std::string_view::npos)
        error += "; a property after '.' is one of active, position, rotation, scale";
    return nullptr;
}

// Returns null with `error` set when either the object or the component is missing. The message
// lists only components that are not destroyed.
engine::Component* ResolveComponent(engine::World& world, const ScenarioPath& path,
                                    std::string& error) {
    engine::Object* object = ResolveObject(world, path.objectPath, error);
    if (!object) return nullptr;
    if (engine::Component* c = object->GetComponent(path.component)) return c;
    std::vector<std::string> names;
    for (const auto& c : object->components())
        if (!c->IsDestroyed()) names.push_back(c->typeName());
    error = Quoted(path.objectPath) + " has no component " + Quoted(path.component) +
            " (it has: " + NameList(names) + ")";
    return nullptr;
}

// Assigns `out` only on success, so a failed read leaves the caller's value as it was.
bool ReadPath(engine::World& world, const ScenarioPath& path, Json& out, std::string& error) {
    if (path.target == PathTarget::Field) {
        engine::Component* component = ResolveComponent(world, path, error);
        if (!component) return false;
        Json value;
        if (!engine::ReadField(*component, path.fields.front(), value, error)) return false;
        const Json* nested = Descend(value, path, error);
        if (!nested) return false;
        // Copies the nested part out, because `nested` points into the local `value`, which ends
        // with this block.
        out = *nested;
        return true;
    }
    engine::Object* object = ResolveObject(world, path.objectPath, error);
    if (!object) return false;
    switch (path.target) {
        case PathTarget::Object:
            out = ObjectSummary(*object);
            break;
        case PathTarget::Active:
            out = object->activeSelf();
            break;
        case PathTarget::Position:
            out = VectorJson(object->transform().position());
            break;
        case PathTarget::Rotation:
            out = VectorJson(object->transform().eulerAngles());
            break;
        case PathTarget::Scale:
            out = VectorJson(object->transform().localScale());
            break;
        // Field paths have returned above; the case is here so that the switch names all targets.
        case PathTarget::Field:
            break;
    }
    return true;
}

bool WritePath(engine::World& world, const ScenarioPath& path, const Json& value,
               std::string& error) {
    if (path.target == PathTarget::Field) {
        engine::Component* component = ResolveComponent(world, path, error);
        if (!component) return false;
        const std::string& field = path.fields.front();
        // A plain field is written directly, without reading its old value first.
        if (path.fields.size() == 1) return engine::WriteField(*component, field, value, error);
        // A nested value is set by writing its whole field back with the one part replaced.
        Json whole;
        if (!engine::ReadField(*component, field, whole, error)) return false;
        // Descend finds only parts that exist, so a nested write replaces a value but cannot add a
        // key or lengthen an array. If it fails, the component has not been written to.
        Json* slot = Descend(whole, path, error);
        if (!slot) return false;
        *slot = value;
        return engine::WriteField(*component, field, whole, error);
    }
    engine::Object* object = ResolveObject(world, path.objectPath, error);
    if (!object) return false;
    engine::Vector3 v;
    switch (path.target) {
        // ParseScenario already refuses such a "set" step; this covers paths that come from
        // elsewhere.
        case PathTarget::Object:
            error =
                "an object cannot be set as a whole; add .active, .position, .rotation, "
                ".scale or #<Component>.<field>";
            return false;
        case PathTarget::Active:
            if (!value.is_boolean()) {
                error = ".active expects true or false";
                return false;
            }
            object->SetActive(value.get<bool>());
            return true;
        case PathTarget::Position:
            // The vector is read in full before the transform is touched, so a bad value leaves
            // the object where it was. Rotation and scale follow the same order.
            if (!ReadVector(value, v, error)) return false;
            object->transform().SetPosition(v);
            return true;
        case PathTarget::Rotation:
            if (!ReadVector(value, v, error)) return false;
            object->transform().SetEulerAngles(v);
            return true;
        case PathTarget::Scale:
            if (!ReadVector(value, v, error)) return false;
            object->transform().SetLocalScale(v);
            return true;
        case PathTarget::Field:
            break;
    }
    return false;
}

}  // namespace app
