#pragma once
// Collects the triangles a navigation mesh is baked from: the static colliders on `layers`, in
// scene order, so the same scene always gives the same triangles.
#include "engine/math/math.h"
#include "engine/navigation/navigation_mesh.h"

namespace engine {
class World;
}

namespace engine::detail {

void GatherNavigationGeometry(World& world, LayerMask layers, NavigationGeometry& out);

}  // namespace engine::detail
