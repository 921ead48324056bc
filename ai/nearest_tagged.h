#pragma once
// The search shared by the lookers: for each tag in order the best distance starts afresh at
// `startDistance`, so the nearest object of a later tag that has one replaces an earlier tag's.
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace engine {
class Object;
class World;
}  // namespace engine

// Null when no tagged object is nearer than `startDistance`; `scratch` is reused between calls.
engine::Object* NearestTagged(engine::World& world, engine::Vector3 from,
                              const std::vector<std::string>& tags, float startDistance,
                              std::vector<engine::Object*>& scratch);

// The normalised blend of `object`'s rotation towards looking at `target` (world up).
void TurnTowards(engine::Object& object, const engine::Object& target, float fraction);
