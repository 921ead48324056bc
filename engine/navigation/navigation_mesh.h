#pragma once
// The baked mesh and its query, kept inside the navigation module: nothing of the mesh library
// shows outside it. Query buffers are made with the mesh, so queries allocate nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/math.h"

namespace engine::detail {

// Triangles in world space, each with its area number (0..15).
struct NavigationGeometry {
    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<int> triangles;   // three vertex indices per triangle
    std::vector<uint8_t> areas;   // one per triangle
};

struct NavigationBakeSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2;
    float stepHeight = 0.4f;
    float slopeLimit = 45;
    float cellSize = 0.25f;
};

using NavigationPolygon = uint64_t;  // 0: none

class NavigationMesh {
public:
    static constexpr int kMaxPathPolygons = 256;
    static constexpr int kMaxCorners = 256;

    ~NavigationMesh();
    // Null when the geometry gives no walkable polygon or the build fails.
    static std::unique_ptr<NavigationMesh> Build(const NavigationGeometry& geometry,
                                                 const NavigationBakeSettings& settings);

    int polygonCount() const;

    // The nearest polygon point within the box of half size `extents` around `point`.
    NavigationPolygon Nearest(Vector3 point, Vector3 extents, int areaMask, Vector3& onMesh) const;
    // Corners from `from` to the reachable point nearest `to`; `partial` when `to` is not reached.
    bool Path(Vector3 from, Vector3 to, int areaMask, std::vector<Vector3>& corners,
              bool& partial) const;
    // The mesh height and normal under `point`, on the polygon nearest it.
    bool Surface(Vector3 point, int areaMask, Vector3& onMesh, Vector3& normal) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    NavigationMesh();
};

}  // namespace engine::detail
