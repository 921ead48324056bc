/*
 * Builds staged objects from a parsed document in two passes. The first walks the JSON tree,
 * creates objects and components, reads templates into the same tree and records ids per document;
 * the second sets component fields, once the ids are known and references can point forward. A
 * list of pending fields links the passes, and its order lets an instance's values replace those
 * of its template. A failure in either pass stops the read, and the staged objects are then
 * discarded. The text parser here is a separate step that bounds nesting and turns a parse error
 * into a line and column.
 */
#include "engine/content/scene_reader.h"

#include <cmath>
#include <iterator>
#include <map>
#include <string_view>

#include "engine/content/asset_cache.h"
#include "engine/content/scene.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/object_host.h"
#include "engine/core/registry.h"

namespace engine {
namespace {

// A text 96 levels deep passes, one of 97 is refused. This also bounds the recursion through
// "children" for documents parsed here: each child level costs two, an array and an object.
constexpr int kMaxJsonDepth = 96;
// Counts templates inside templates, which the JSON limit cannot see because each template is a
// document of its own.
constexpr int kMaxTemplateDepth = 16;
constexpr float kFarthest = 1e6f;  // metres from the origin an object may be placed

// Nesting depth of a JSON text, outside strings: deep documents are refused before parsing so
// that hostile files cannot exhaust the stack.
int NestingDepth(const std::string& text) {
    // For {"a": [1, "["]} the brace gives 1 and the bracket 2, and the one inside the string is
    // skipped, so the result is 2. Unbalanced brackets are not reported here; the parser does
    // that.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char ch : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (ch == '\\')
                escaped = true;
            else if (ch == '"')
                inString = false;
            continue;
        }
        if (ch == '"')
            inString = true;
        else if (ch == '[' || ch == '{')
            deepest = std::max(deepest, ++depth);
        else if (ch == ']' || ch == '}')
            --depth;
    }
    return deepest;
}

// The ids of one document: a scene, or one instance of a template. A template instance's own ids
// are reachable from the document that made it through the instance's id.
struct Scope {
    std::string file;
    std::map<std::string, Object*> ids;
    std::map<std::string, Scope*> instances;  // instance id -> that instance's scope
};

// Walks an id path ("pauseDialog/resumeButton"): each id but the last names a template instance
// in which the next id is looked up. On failure `stopped` is the scope the walk ended in.
Object* FindByIdPath(const Scope& scope, std::string_view path, const Scope** stopped = nullptr) {
    const Scope* current = &scope;
    for (;;) {
        // Set on each step, so an error can name the right template: for "a/b/c" with no instance
        // b inside a, it is left at a's scope.
        if (stopped) *stopped = current;
        const size_t slash = path.find('/');
        // The last id is looked up among the objects, so the id of a template instance on its own
        // gives that instance's root object.
        if (slash == std::string_view::npos) {
            auto it = current->ids.find(std::string(path));
            return it == current->ids.end() ? nullptr : it->second;
        }
        auto inner = current->instances.find(std::string(path.substr(0, slash)));
        if (inner == current->instances.end()) return nullptr;
        current = inner->second;
        path.remove_prefix(slash + 1);
    }
}

// The fields of one component, held back until the whole tree exists. `fields` points into the
// JSON document, which must stay alive and unchanged until ApplyFields has run. `scope` is the
// document whose ids the values may use, and the two strings serve error lines.
struct PendingFields {
    Component* component;
    const Json* fields;
    Scope* scope;
    std::string objectLabel;
    std::string file;
};

class Reader;

// What a field reader sees of the document being read: references resolve in one scope, while
// assets and templates come from the cache. It borrows the target and the scope, so it must not
// outlive them.
class DocumentContext : public FieldContext {
public:
    DocumentContext(const SceneReadTarget& target, Scope& scope)
        : target_(&target), scope_(&scope) {}
    // Takes {"ref": "door"} or plain "door", and either may hold an id path such as "door/handle".
    // On failure it returns null with `error` set.
    Entity* ResolveEntity(const Json& value, std::string& error) override {
        std::string id;
        if (value.is_object() && value.contains("ref") && value["ref"].is_string()) {
            id = value["ref"].get<std::string>();
        } else if (value.is_string()) {
            id = value.get<std::string>();
        } else {
            error = "a reference is {\"ref\": \"<object id>\"}";
            return nullptr;
        }
        Object* found = FindByIdPath(*scope_, id);
        if (!found) error = "refers to the unknown object id \"" + id + "\"";
        return found;
    }
    std::shared_ptr<void> LoadAsset(const std::string& path, std::type_index type,
                                    std::string& error) override {
        return target_->assets.Load(path, type, *this, error);
    }
    bool LoadTemplate(const std::string& path, Template& out, std::string& error) override {
        return target_->assets.LoadTemplate(path, out, error);
    }
    int LayerByName(std::string_view name) const override {
        return target_->buildList.LayerByName(name);
    }

private:
    const SceneReadTarget* target_;
    Scope* scope_;
};

// Does one read: ReadDocument builds the tree and fills pending_, then ApplyFields works through
// pending_. Nothing clears pending_ or error_, so each read needs a Reader of its own.
class Reader {
public:
    Reader(const SceneReadTarget& target) : target_(target) {}

    // Reads a scene and, through ReadTemplateInstance, also a template, whose root then goes below
    // the `parent` of the instance. A root enters `roots` only when its whole subtree has been
    // read, so after a failure the unfinished one is not among them.
    bool ReadDocument(const Json& doc, const std::string& file, Object* parent,
                      std::vector<Object*>& roots, Scope& scope, int templateDepth) {
        if (!doc.is_object()) return Fail(file + ": a document is an object with \"objects\"");
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            if (it.key() != "objects")
                return Fail(file + ": unknown top-level key \"" + it.key() + "\"");
        }
        auto objects = doc.find("objects");
        if (objects == doc.end() || !objects->is_array())
            return Fail(file + ": \"objects\" must be an array of objects");
        for (const Json& def : *objects) {
            Object* o = ReadObject(def, file, parent, scope, templateDepth);
            if (!o) return false;
            roots.push_back(o);
        }
        return true;
    }

    // Entries run in the order they were recorded. A template's entries come before those of its
    // instance, so if the template sets a speed of 2 and the instance sets 5, the component gets
    // 2, then 5.
    bool ApplyFields() {
        for (size_t i = 0; i < pending_.size(); ++i) {
            const PendingFields& p = pending_[i];
            DocumentContext context(target_, *p.scope);
            const Json& fields = *p.fields;
            if (!fields.is_object()) {
                return Fail(p.file + ": object '" + p.objectLabel + "': component '" +
                            p.component->typeName() + "': \"fields\" must be an object");
            }
            // nlohmann::json goes through the keys in sorted order, not file order, so a field's
            // reader cannot count on a field written above it.
            for (auto it = fields.begin(); it != fields.end(); ++it) {
                const FieldInfo* field = p.component->type().FindField(it.key());
                const std::string where = p.file + ": object '" + p.objectLabel + "': field '" +
                                          p.component->typeName() + "." + it.key() + "': ";
                if (!field) return Fail(where + "unknown field");
                if (field->state) return Fail(where + "run-time state, not a scene field");
                std::string error;
                if (!field->read(p.component, it.value(), context, error))
                    return Fail(where + error);
            }
            std::string error;
            const TypeInfo& type = p.component->type();
            // Runs after all fields of this entry are set, so it can compare them with one
            // another. When both a template and its instance give fields, the component is checked
            // after each set.
            if (type.check && !type.check(p.component, error)) {
                return Fail(p.file + ": object '" + p.objectLabel + "': component '" +
                            p.component->typeName() + "': " + error);
            }
        }
        return true;
    }

    const std::string& error() const { return error_; }
    std::vector<std::unique_ptr<Scope>>& scopes() { return scopes_; }

private:
    const SceneReadTarget& target_;
    std::string error_;
    std::vector<PendingFields> pending_;
    std::vector<std::unique_ptr<Scope>> scopes_;

    // Keeps the first message, so a caller further up cannot replace the detailed one; the false
    // result allows `return Fail(...)`.
    bool Fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
        return false;
    }

    static std::string Label(const Json& def) {
        if (def.is_object()) {
            auto id = def.find("id");
            if (id != def.end() && id->is_string()) return id->get<std::string>();
            auto name = def.find("name");
            if (name != def.end() && name->is_string()) return name->get<std::string>();
        }
        return "?";
    }

    // A missing key is no error and leaves `out` as it was. Three floats are written from out.x
    // on, so Vector3 must hold x, y and z side by side.
    bool ReadVector(const Json& def, const char* key, Vector3& out, const std::string& where) {
        auto it = def.find(key);
        if (it == def.end()) return true;
        std::string error;
        if (!detail::ReadFloats(*it, &out.x, 3, error))
            return Fail(where + "field '" + key + "': " + error);
        return true;
    }

    // With `onto` set, `def` is an override: its keys apply to that object of a template instance,
    // which has no id, template or overrides of its own there.
    Object* ReadObject(const Json& def, const std::string& file, Object* parent, Scope& scope,
                       int templateDepth, Object* onto = nullptr,
                       const std::string& ontoLabel = {}) {
        // An override has no id of its own, so errors name it by its path, such as
        // pauseDialog/resumeButton.
        const std::string label = onto ? ontoLabel : Label(def);
        const std::string where = file + ": object '" + label + "': ";
        if (!def.is_object()) {
            Fail(file + ": every entry of \"objects\" and \"children\" must be an object");
            return nullptr;
        }
        // "id", "template" and "overrides" must stay last, because the key count for an override
        // cuts off the end; a new key allowed in both cases goes before them.
        static const char* kKeys[] = {"name",       "tag",      "layer",    "active",
                                      "position",   "rotation", "scale",    "children",
                                      "components", "id",       "template", "overrides"};
        // An override has no id, template or overrides: the last three keys.
        const size_t keyCount = onto ? std::size(kKeys) - 3 : std::size(kKeys);
        for (auto it = def.begin(); it != def.end(); ++it) {
            bool known = false;
            for (size_t k = 0; k < keyCount; ++k) known = known || it.key() == kKeys[k];
            if (!known) {
                Fail(where + "unknown key \"" + it.key() + "\"");
                return nullptr;
            }
        }

        Object* o = onto;
        Scope* inner = nullptr;  // the instance's own ids, when `def` is a template instance
        auto templ = def.find("template");
        // True when the object comes from a template: listed components then change the ones it
        // has, and an id does not become its name.
        const bool existing = onto || templ != def.end();
        if (templ != def.end()) {
            if (!templ->is_string()) {
                Fail(where + "field 'template': expected a template path");
                return nullptr;
            }
            // The template is read in full first, so the keys below act on its finished root
            // object and win over what it set.
            o = ReadTemplateInstance(templ->get<std::string>(), where, parent, templateDepth,
                                     inner);
            if (!o) return nullptr;
        } else if (!onto) {
            o = target_.host.CreateStagedObject(label == "?" ? "Object" : label, parent);
        }

        if (def.contains("id")) {
            if (!def["id"].is_string()) {
                Fail(where + "field 'id': expected a string");
                return nullptr;
            }
            const std::string id = def["id"].get<std::string>();
            if (id.find('/') != std::string::npos) {
                Fail(where + "field 'id': an id may not hold '/' (it separates the ids of a path)");
                return nullptr;
            }
            if (!scope.ids.emplace(id, o).second) {
                Fail(where + "field 'id': duplicate id \"" + id + "\"");
                return nullptr;
            }
            // Without an id, the instance's inner objects cannot be reached by id from this
            // document, though the template's own references still resolve.
            if (inner) scope.instances.emplace(id, inner);
        }
        if (def.contains("name")) {
            if (!def["name"].is_string()) {
                Fail(where + "field 'name': expected a string");
                return nullptr;
            }
            o->SetName(def["name"].get<std::string>());
        } else if (!existing && def.contains("id")) {
            o->SetName(def["id"].get<std::string>());
        }
        if (def.contains("tag")) {
            if (!def["tag"].is_string()) {
                Fail(where + "field 'tag': expected a string");
                return nullptr;
            }
            o->SetTag(def["tag"].get<std::string>());
        }
        if (def.contains("layer")) {
            const Json& layer = def["layer"];
            // An unknown or empty name, or a value of another type, leaves -1, which the range
            // check refuses.
            int index = -1;
            if (layer.is_string()) index = target_.buildList.LayerByName(layer.get<std::string>());
            if (layer.is_number_integer()) index = layer.get<int>();
            if (index < 0 || index > 31) {
                Fail(where + "field 'layer': unknown layer " + layer.dump());
                return nullptr;
            }
            o->SetLayer(index);
        }
        if (def.contains("active")) {
            if (!def["active"].is_boolean()) {
                Fail(where + "field 'active': expected true or false");
                return nullptr;
            }
            o->SetActive(def["active"].get<bool>());
        }
        // Starting from the current transform lets the checks below work on a template's values
        // where `def` gives none.
        Vector3 position = o->transform().localPosition();
        Vector3 euler = o->transform().localEulerAngles();
        Vector3 scale = o->transform().localScale();
        if (!ReadVector(def, "position", position, where)) return nullptr;
        // Far out, float positions lose the precision play needs; a mirrored object is a slip.
        if (std::fabs(position.x) > kFarthest || std::fabs(position.y) > kFarthest ||
            std::fabs(position.z) > kFarthest) {
            Fail(where + "field 'position': lies beyond 1000000 m of the origin");
            return nullptr;
        }
        if (!ReadVector(def, "rotation", euler, where)) return nullptr;
        if (!ReadVector(def, "scale", scale, where)) return nullptr;
        if (scale.x < 0 || scale.y < 0 || scale.z < 0) {
            Fail(where + "field 'scale': is negative");
            return nullptr;
        }
        // Only given keys are written, so an untouched rotation is not passed through Euler angles
        // and back.
        if (def.contains("position")) o->transform().SetLocalPosition(position);
        if (def.contains("rotation")) o->transform().SetLocalRotation(Quaternion::Euler(euler));
        if (def.contains("scale")) o->transform().SetLocalScale(scale);

        if (def.contains("components")) {
            const Json& list = def["components"];
            if (!list.is_array()) {
                Fail(where + "field 'components': expected an array");
                return nullptr;
            }
            for (const Json& c : list) {
                if (!ReadComponent(c, *o, file, label, scope, existing)) return nullptr;
            }
        }
        if (def.contains("children")) {
            const Json& list = def["children"];
            if (!list.is_array()) {
                Fail(where + "field 'children': expected an array");
                return nullptr;
            }
            // Children share the scope of this document, even those an override adds inside an
            // instance, so their ids must be unique across it.
            for (const Json& child : list) {
                if (!ReadObject(child, file, o, scope, templateDepth)) return nullptr;
            }
        }
        if (def.contains("overrides")) {
            if (!inner) {
                Fail(where + "field 'overrides': only a template instance has overrides");
                return nullptr;
            }
            // Runs after the instance's own components and children, so when both set the same
            // field the override is applied last.
            if (!ReadOverrides(def["overrides"], *inner, file, label, scope, templateDepth))
                return nullptr;
        }
        return o;
    }

    // "overrides": {"<id path inside the instance>": {<object keys>}}. Their values are read in
    // the instance's document, so they may refer to its objects, which the template cannot.
    bool ReadOverrides(const Json& overrides, const Scope& inner, const std::string& file,
                       const std::string& label, Scope& scope, int templateDepth) {
        const std::string where = file + ": object '" + label + "': ";
        if (!overrides.is_object())
            return Fail(where + "field 'overrides': expected an object keyed by id paths");
        for (auto it = overrides.begin(); it != overrides.end(); ++it) {
            const Scope* stopped = nullptr;
            Object* target = FindByIdPath(inner, it.key(), &stopped);
            if (!target) {
                return Fail(where + "override '" + it.key() +
                            "': no object with that id in template '" + stopped->file + "'");
            }
            if (!it.value().is_object())
                return Fail(where + "override '" + it.key() + "': expected an object");
            // No parent is needed, as the target is already in the tree. Passing the outer `scope`
            // makes the values resolve ids from this document, so an inner object is written
            // pauseDialog/resumeButton, not resumeButton.
            if (!ReadObject(it.value(), file, nullptr, scope, templateDepth, target,
                            label + "/" + it.key()))
                return false;
        }
        return true;
    }

    bool ReadComponent(const Json& c, Object& o, const std::string& file, const std::string& label,
                       Scope& scope, bool overridesTemplate) {
        const std::string where = file + ": object '" + label + "': ";
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            return Fail(where + "every component needs a \"type\"");
        const std::string typeName = c["type"].get<std::string>();
        for (auto it = c.begin(); it != c.end(); ++it) {
            if (it.key() != "type" && it.key() != "fields" && it.key() != "enabled")
                return Fail(where + "component '" + typeName + "': unknown key \"" + it.key() +
                            "\"");
        }
        const TypeInfo* type = TypeRegistry().Find(typeName);
        if (!type || !type->isComponent)
            return Fail(where + "unknown component type \"" + typeName + "\"");
        Component* component = nullptr;
        // On a plain object this is skipped, so listing a type twice adds two components. The
        // match compares TypeInfo addresses, not names, and takes the last one found.
        if (overridesTemplate) {
            // On a template instance, a listed type overrides the template's own component.
            for (const auto& existing : o.components())
                if (&existing->type() == type) component = existing.get();
        }
        if (!component) component = target_.host.AddStagedComponent(o, *type);
        if (!component)
            return Fail(where + "component type \"" + typeName + "\" cannot be created");
        if (c.contains("enabled")) {
            if (!c["enabled"].is_boolean())
                return Fail(where + "field '" + typeName + ".enabled': expected true or false");
            component->SetEnabled(c["enabled"].get<bool>());
        }
        if (c.contains("fields")) {
            // `enabled` has taken effect already, but fields wait, since they may refer to objects
            // that come later in the document.
            pending_.push_back(PendingFields{component, &c["fields"], &scope, label, file});
        }
        return true;
    }

    Object* ReadTemplateInstance(const std::string& path, const std::string& where, Object* parent,
                                 int templateDepth, Scope*& inner) {
        // A scene starts at 0, so 16 templates can nest and the 17th is refused; a template that
        // contains itself ends here too.
        if (templateDepth >= kMaxTemplateDepth) {
            Fail(where + "field 'template': templates nest too deeply (or refer to themselves)");
            return nullptr;
        }
        Template t;
        std::string error;
        if (!target_.assets.LoadTemplate(path, t, error)) {
            Fail(where + "field 'template': " + error);
            return nullptr;
        }
        scopes_.push_back(std::make_unique<Scope>());
        // The raw pointer stays good while scopes_ grows, since the vector moves the unique_ptrs
        // and not the scopes. Pending fields and outer scopes keep such pointers until the read
        // ends.
        inner = scopes_.back().get();
        inner->file = path;
        std::vector<Object*> roots;
        if (!ReadDocument(*t.document, path, parent, roots, *inner, templateDepth + 1))
            return nullptr;
        // Checked after the read, so surplus roots exist by then; they are staged and go with the
        // clean-up of the failed read.
        if (roots.size() != 1) {
            Fail(path + ": a template must hold exactly one root object");
            return nullptr;
        }
        return roots.front();
    }
};

}  // namespace

bool ParseJsonText(const std::string& text, const std::string& file, nlohmann::json& out,
                   std::string& error) {
    if (NestingDepth(text) > kMaxJsonDepth) {
        error = file + ": nested more than " + std::to_string(kMaxJsonDepth) + " levels deep";
        return false;
    }
    try {
        out = nlohmann::json::parse(text);
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        const size_t byte = e.byte == 0 ? 0 : std::min(e.byte - 1, text.size());
        size_t line = 1, column = 1;
        for (size_t i = 0; i < byte && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        error = file + ": not valid JSON at line " + std::to_string(line) + ", column " +
                std::to_string(column);
        return false;
    } catch (const std::exception& e) {
        error = file + ": not valid JSON";
        return false;
    }
}

// Runs both passes and is the one place that cleans up: the reader's methods just stop at the
// first failure. On success the roots are returned still staged; on failure `roots` stays empty
// and `error` is set.
SceneReadResult ReadSceneDocument(const SceneReadTarget& target, const nlohmann::json& document,
                                  const std::string& file, Object* parent) {
    SceneReadResult result;
    Reader reader(target);
    Scope scope;
    scope.file = file;
    std::vector<Object*> roots;
    bool ok = false;
    try {
        // The && keeps fields from being applied to a half-built tree.
        ok = reader.ReadDocument(document, file, parent, roots, scope, 0) && reader.ApplyFields();
    } catch (const std::exception& e) {
        ok = false;
        result.error = file + ": " + e.what();
    }
    if (!ok) {
        if (result.error.empty()) result.error = reader.error();
        // Objects of a failed read may hang below `parent` or at the root: remove them all.
        target.host.DiscardStaged(roots);
        // An unfinished root is missing from `roots`, so it is looked for among the host's roots
        // and the children of `parent`. The strays are collected first, so that nothing is
        // discarded while those lists are being walked.
        std::vector<Object*> strays;
        for (Object* root : target.host.roots())
            if (root->IsStaged()) strays.push_back(root);
        if (parent) {
            for (Object* child : parent->children())
                if (child->IsStaged()) strays.push_back(child);
        }
        target.host.DiscardStaged(strays);
        return result;
    }
    result.ok = true;
    result.roots = std::move(roots);
    return result;
}

}  // namespace engine
