#pragma once
// Resolves references in values given at run time (operation arguments from events, scenarios
// and delayed calls): resolved entities, object paths, assets and templates.
#include "engine/core/registry.h"

namespace engine {

class World;

class RuntimeContext : public FieldContext {
public:
    explicit RuntimeContext(World& world) : world_(&world) {}
    Entity* ResolveEntity(const Json& value, std::string& error) override;
    std::shared_ptr<void> LoadAsset(const std::string& path, std::type_index type,
                                    std::string& error) override;
    bool LoadTemplate(const std::string& path, Template& out, std::string& error) override;
    int LayerByName(std::string_view name) const override;

private:
    World* world_;
};

// {"$entity": [index, generation]}: the resolved form of a reference.
Json EntityToJson(const Entity& entity);
Entity* EntityFromJson(const Json& value);

}  // namespace engine
