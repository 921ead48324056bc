/*
 * Writes an entity as its id's index and generation, and reads that pair back. The shape is
 * checked before the numbers are converted, so malformed JSON gives null, and detail::LookupEntity
 * decides what the id names.
 */
#include "engine/core/entity_json.h"

namespace engine {

nlohmann::json EntityToJson(const Entity& entity) {
    return nlohmann::json{{"$entity", nlohmann::json::array({entity.entityId().index,
                                                             entity.entityId().generation})}};
}

Entity* EntityFromJson(const nlohmann::json& value) {
    if (!value.is_object()) return nullptr;
    auto it = value.find("$entity");
    if (it == value.end() || !it->is_array() || it->size() != 2) return nullptr;
    // A parsed -1 or 1.0 is not an unsigned number, so it stops here instead of being converted
    // into some other index.
    if (!(*it)[0].is_number_unsigned() || !(*it)[1].is_number_unsigned()) return nullptr;
    EntityId id{(*it)[0].get<uint32_t>(), (*it)[1].get<uint32_t>()};
    return detail::LookupEntity(id);
}

}  // namespace engine
