#pragma once
// Queries on the scene's navigation mesh (baked by its NavigationSurface). An area mask holds one
// bit per area number: mask 1 is the walkable area 0. Every query fails while there is no mesh.
#include <vector>

#include "engine/math/math.h"

namespace engine {

class World;

struct NavigationHit {
    Vector3 position;
    float distance = 0;  // from the sampled point
};

namespace Navigation {

constexpr int kAllAreas = -1;

// The nearest mesh point within maxDistance of `point` on the areas of `areaMask`.
bool SamplePosition(World& world, Vector3 point, float maxDistance, int areaMask,
                    NavigationHit& hit);
// The corners of the shortest path from `from` to `to` over the areas of `areaMask`, both ends
// included. `corners` is cleared first; keep it between calls and the query allocates nothing.
// Fails when either end is off the mesh or the path cannot reach `to`.
bool CalculatePath(World& world, Vector3 from, Vector3 to, int areaMask,
                   std::vector<Vector3>& corners);

}  // namespace Navigation
}  // namespace engine
