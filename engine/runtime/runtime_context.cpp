/*
 * Turns JSON values met at run time into live entities and content. An entity reference is tried
 * first in its resolved form, the index and generation pair that EntityToJson writes, and then as
 * a scene path handed to the world. Assets, templates and layer names are passed straight on to
 * that same world, which must outlive the context because only a pointer to it is kept.
 */
#include "engine/runtime/runtime_context.h"

#include "engine/content/asset_cache.h"
#include "engine/core/component.h"
#include "engine/runtime/world.h"

namespace engine {

Json EntityToJson(const Entity& entity) {
    return Json{{"$entity", Json::array({entity.entityId().index, entity.entityId().generation})}};
}

Entity* EntityFromJson(const Json& value) {
    if (!value.is_object()) return nullptr;
    auto it = value.find("$entity");
    if (it == value.end() || !it->is_array() || it->size() != 2) return nullptr;
    // Both numbers must be held as unsigned JSON integers. A negative, fractional or text value
    // gives null, and ResolveEntity then goes on to try a path.
    if (!(*it)[0].is_number_unsigned() || !(*it)[1].is_number_unsigned()) return nullptr;
    EntityId id{(*it)[0].get<uint32_t>(), (*it)[1].get<uint32_t>()};
    return detail::LookupEntity(id);
}

Entity* RuntimeContext::ResolveEntity(const Json& value, std::string& error) {
    if (Entity* e = EntityFromJson(value)) return e;
    // Object paths from the scene root: "Canvas/Dialogs/Pause".
    std::string path;
    if (value.is_string()) path = value.get<std::string>();
    if (value.is_object() && value.contains("path") && value["path"].is_string())
        path = value["path"].get<std::string>();
    if (!path.empty()) {
        // "Path#Type" names a component, as references are written back by the registry.
        std::string typeName;
        // "Canvas/Pause#Button" splits at the first '#' into the path "Canvas/Pause" and the type
        // "Button". Without a '#' the object itself is the result.
        if (const size_t hash = path.find('#'); hash != std::string::npos) {
            typeName = path.substr(hash + 1);
            path.resize(hash);
        }
        Object* o = world_->FindByPath(path);
        if (!o) {
            error = "no object at path '" + path + "'";
            return nullptr;
        }
        if (typeName.empty()) return o;
        if (Component* c = o->GetComponent(typeName)) return c;
        error = "no " + typeName + " on '" + path + "'";
        return nullptr;
    }
    error = "the reference names no live object";
    return nullptr;
}

std::shared_ptr<void> RuntimeContext::LoadAsset(const std::string& path, std::type_index type,
                                                std::string& error) {
    return world_->assets().Load(path, type, *this, error);
}

bool RuntimeContext::LoadTemplate(const std::string& path, Template& out, std::string& error) {
    return world_->assets().LoadTemplate(path, out, error);
}

int RuntimeContext::LayerByName(std::string_view name) const {
    return world_->buildList().LayerByName(name);
}

}  // namespace engine
