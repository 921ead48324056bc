#pragma once
// {"$entity": [index, generation]}: the resolved form of a reference inside a JSON value
// (event arguments, by-name calls).
#include <nlohmann/json.hpp>

#include "engine/core/handle.h"

namespace engine {

nlohmann::json EntityToJson(const Entity& entity);
// The live entity such a value names; null when it names none.
Entity* EntityFromJson(const nlohmann::json& value);

}  // namespace engine
