/*
 * Answers one-off queries on the world's current mesh, which is fetched from NavigationWorld on
 * each call. Both functions reduce the mesh's answer to a plain success or failure. Unlike an
 * agent, the path query turns a partial path down.
 */
#include "engine/navigation/navigation.h"

#include <cmath>

#include "engine/navigation/navigation_mesh.h"
#include "engine/navigation/navigation_world.h"
#include "engine/runtime/world.h"

namespace engine::Navigation {

bool SamplePosition(World& world, Vector3 point, float maxDistance, int areaMask,
                    NavigationHit& hit) {
    const detail::NavigationMesh* mesh = world.Service<NavigationWorld>().mesh();
    // Negated so that a NaN distance fails too.
    if (!mesh || !(maxDistance >= 0)) return false;
    Vector3 onMesh;
    const float r = std::min(maxDistance, 1e6f);
    // The search volume is a box, so a hit at (r, 0, r) is 1.41 r away; hence the distance test
    // below.
    if (mesh->Nearest(point, {r, r, r}, areaMask, onMesh) == 0) return false;
    const float distance = Distance(point, onMesh);
    if (distance > maxDistance) return false;
    hit.position = onMesh;
    hit.distance = distance;
    return true;
}

bool CalculatePath(World& world, Vector3 from, Vector3 to, int areaMask,
                   std::vector<Vector3>& corners) {
    corners.clear();
    const detail::NavigationMesh* mesh = world.Service<NavigationWorld>().mesh();
    bool partial = false;
    if (!mesh || !mesh->Path(from, to, areaMask, corners, partial) || partial) {
        corners.clear();
        return false;
    }
    return true;
}

}  // namespace engine::Navigation
