/*
 * Bakes triangles into a navigation mesh with Recast and answers point, path and surface queries
 * on it with Detour. Build runs the whole chain from voxels through regions and contours to
 * polygons, packs the result into a single tile and returns null if a step fails or no walkable
 * polygon remains. The queries all start from Nearest, which finds the polygon that the Detour
 * calls need as a handle. Area numbers are stored one higher than the caller's, with a matching
 * flag bit that area masks are tested against. Queries share scratch buffers and a filter, so they
 * must not overlap on one mesh.
 */
#include "engine/navigation/navigation_mesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourNode.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::detail {
namespace {

// Limits how many nodes one path search can open. A search that runs out ends with a partial
// result, just as a blocked one does.
constexpr int kMaxQueryNodes = 2048;
constexpr int kVertsPerPolygon = 6;

// Our area n is the mesh library's area n + 1 (its 0 is "not walkable") and the polygon flag
// bit n, which the area mask selects.
unsigned short FlagOf(unsigned char area) {
    // Stored area 1 gives flag 1 (bit 0) and stored area 3 gives flag 4 (bit 2). The area must be
    // at least 1, or the shift count would be negative.
    return static_cast<unsigned short>(1u << std::min<int>(area - 1, 15));
}

// Frees a library object on scope exit, so each early return in Build releases what was allocated.
// To hand the object on, set p to null first.
template <class T, void (*Free)(T*)>
struct Owned {
    T* p;
    explicit Owned(T* value) : p(value) {}
    ~Owned() { Free(p); }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
};

void FreeNavMesh(dtNavMesh* m) {
    dtFreeNavMesh(m);
}
void FreeQuery(dtNavMeshQuery* q) {
    dtFreeNavMeshQuery(q);
}

}  // namespace

struct NavigationMesh::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    // Scratch space for const queries: each one overwrites what the last one left, so results are
    // copied out before returning.
    mutable dtQueryFilter filter;
    mutable dtPolyRef polygons[kMaxPathPolygons];
    mutable float corners[kMaxCorners * 3];
    int polygonCount = 0;

    ~Impl() {
        // The query points into the mesh, so it goes first.
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
    const dtQueryFilter* Filter(int areaMask) const {
        // Mask -1 becomes 0xffff and admits all sixteen areas; mask 5 admits areas 0 and 2. The
        // returned filter is shared, so the next call with another mask changes it for earlier
        // holders too.
        filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
        filter.setExcludeFlags(0);
        return &filter;
    }
};

NavigationMesh::NavigationMesh() : impl_(std::make_unique<Impl>()) {}
NavigationMesh::~NavigationMesh() = default;

int NavigationMesh::polygonCount() const {
    return impl_->polygonCount;
}

std::unique_ptr<NavigationMesh> NavigationMesh::Build(const NavigationGeometry& g,
                                                      const NavigationBakeSettings& s) {
    const int vertexCount = static_cast<int>(g.vertices.size() / 3);
    const int triangleCount = static_cast<int>(g.triangles.size() / 3);
    if (triangleCount == 0) return nullptr;

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellSize * 0.5f;
    cfg.walkableSlopeAngle = s.slopeLimit;
    // Lengths become cell counts, rounded to the cautious side: clearance and radius up, climb
    // down. With cell size 0.25, ch is 0.125, so a height of 1.8 gives 15 cells, a step of 0.4
    // gives 3 and a radius of 0.6 gives 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.stepHeight / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Counted in cells: at cell size 0.25, isolated regions under 4 square units are dropped, and
    // regions under 25 are merged into a neighbour where possible. A finer cell shrinks both
    // areas.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = kVertsPerPolygon;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(g.vertices.data(), vertexCount, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    // False turns the library's logging and timers off.
    rcContext ctx(false);
    Owned<rcHeightfield, rcFreeHeightField> heights(rcAllocHeightfield());
    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> compact(rcAllocCompactHeightfield());
    Owned<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    Owned<rcPolyMesh, rcFreePolyMesh> polys(rcAllocPolyMesh());
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!heights.p || !compact.p || !contours.p || !polys.p || !detail.p) return nullptr;

    std::vector<unsigned char> areas(g.areas.begin(), g.areas.end());
    // Shift before the slope test, which marks steep triangles with 0. Shifted afterwards, those
    // would become 1, the walkable area.
    for (unsigned char& a : areas) a = static_cast<unsigned char>(a + 1);
    rcClearUnwalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.vertices.data(), vertexCount,
                               g.triangles.data(), triangleCount, areas.data());
    if (!rcCreateHeightfield(&ctx, *heights.p, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                             cfg.ch) ||
        !rcRasterizeTriangles(&ctx, g.vertices.data(), vertexCount, g.triangles.data(),
                              areas.data(), triangleCount, *heights.p, cfg.walkableClimb))
        return nullptr;
    // The order matters: this filter makes low obstacles such as kerbs walkable, and the next two
    // then take away ledges and places without headroom, including any it has just added.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *heights.p);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *heights.p);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *heights.p);
    // Each step reads what the one before it produced, and the first failure ends the chain.
    // Eroding by the agent's radius comes before the regions are built, so paths can treat the
    // agent as a point and still clear the walls.
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *heights.p,
                                   *compact.p) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact.p) ||
        !rcBuildDistanceField(&ctx, *compact.p) ||
        !rcBuildRegions(&ctx, *compact.p, 0, cfg.minRegionArea, cfg.mergeRegionArea) ||
        !rcBuildContours(&ctx, *compact.p, cfg.maxSimplificationError, cfg.maxEdgeLen,
                         *contours.p) ||
        !rcBuildPolyMesh(&ctx, *contours.p, cfg.maxVertsPerPoly, *polys.p) ||
        !rcBuildPolyMeshDetail(&ctx, *polys.p, *compact.p, cfg.detailSampleDist,
                               cfg.detailSampleMaxError, *detail.p))
        return nullptr;
    // Reached when there are triangles but none can be walked on, for instance only steep walls.
    if (polys.p->npolys == 0) return nullptr;
    // The polygon builder leaves the flags at 0, which no area mask would match.
    for (int i = 0; i < polys.p->npolys; ++i) polys.p->flags[i] = FlagOf(polys.p->areas[i]);

    dtNavMeshCreateParams params{};
    params.verts = polys.p->verts;
    params.vertCount = polys.p->nverts;
    params.polys = polys.p->polys;
    params.polyAreas = polys.p->areas;
    params.polyFlags = polys.p->flags;
    params.polyCount = polys.p->npolys;
    params.nvp = polys.p->nvp;
    params.detailMeshes = detail.p->meshes;
    params.detailVerts = detail.p->verts;
    params.detailVertsCount = detail.p->nverts;
    params.detailTris = detail.p->tris;
    params.detailTriCount = detail.p->ntris;
    // These three are in world units, unlike the cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.stepHeight;
    rcVcopy(params.bmin, polys.p->bmin);
    rcVcopy(params.bmax, polys.p->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return nullptr;

    Owned<dtNavMesh, FreeNavMesh> mesh(dtAllocNavMesh());
    // With this flag the mesh takes over the data once init succeeds and frees it along with
    // itself.
    if (!mesh.p || dtStatusFailed(mesh.p->init(data, dataSize, DT_TILE_FREE_DATA))) {
        if (!mesh.p) dtFree(data);
        return nullptr;
    }
    Owned<dtNavMeshQuery, FreeQuery> query(dtAllocNavMeshQuery());
    if (!query.p || dtStatusFailed(query.p->init(mesh.p, kMaxQueryNodes))) return nullptr;

    std::unique_ptr<NavigationMesh> out(new NavigationMesh());
    // Taking the pointers out of the guards leaves null there, so the guards do not free what the
    // new mesh now owns.
    out->impl_->mesh = std::exchange(mesh.p, nullptr);
    out->impl_->query = std::exchange(query.p, nullptr);
    out->impl_->polygonCount = polys.p->npolys;
    return out;
}

// The extents are half sizes of the search box. Returns 0 when no polygon of the masked areas is
// found, and onMesh then keeps its old value.
NavigationPolygon NavigationMesh::Nearest(Vector3 point, Vector3 extents, int areaMask,
                                          Vector3& onMesh) const {
    const float center[3] = {point.x, point.y, point.z};
    const float half[3] = {extents.x, extents.y, extents.z};
    float nearest[3];
    dtPolyRef ref = 0;
    // The library reports success even when the box holds no polygon, so the reference has to be
    // tested as well.
    if (dtStatusFailed(
            impl_->query->findNearestPoly(center, half, impl_->Filter(areaMask), &ref, nearest)) ||
        ref == 0)
        return 0;
    onMesh = {nearest[0], nearest[1], nearest[2]};
    return ref;
}

bool NavigationMesh::Path(Vector3 from, Vector3 to, int areaMask, std::vector<Vector3>& corners,
                          bool& partial) const {
    // Corners are added only at the very end, so every failure leaves the list empty.
    corners.clear();
    partial = false;
    Vector3 start, end;
    // The start must lie on the mesh; the end may be anywhere, the path then leads to the
    // reachable point nearest it.
    const NavigationPolygon startRef = Nearest(from, {2, 4, 2}, areaMask, start);
    if (startRef == 0) return false;
    NavigationPolygon endRef = Nearest(to, {2, 4, 2}, areaMask, end);
    bool offMesh = false;
    if (endRef == 0) {
        // Second try with a box reaching 10000 units each way. The result is marked partial even
        // if the search gets to that polygon, since the destination itself is off the mesh.
        endRef = Nearest(to, {1e4f, 1e4f, 1e4f}, areaMask, end);
        offMesh = true;
    }
    if (endRef == 0) return false;
    const dtQueryFilter* filter = impl_->Filter(areaMask);
    const float s[3] = {start.x, start.y, start.z};
    float e[3] = {end.x, end.y, end.z};
    int count = 0;
    const dtStatus status = impl_->query->findPath(startRef, endRef, s, e, filter, impl_->polygons,
                                                   &count, kMaxPathPolygons);
    if (dtStatusFailed(status) || count == 0) return false;
    partial = offMesh || dtStatusDetail(status, DT_PARTIAL_RESULT);
    if (dtStatusDetail(status, DT_PARTIAL_RESULT)) {
        // The search ends at the polygon it judged nearest by its entry point; the reachable
        // point truly nearest the destination lies on one of the polygons it visited.
        const float target[3] = {to.x, to.y, to.z};
        // The pool still holds the nodes of the search just above, and the next findPath clears
        // it, so it has to be read in between. Node numbers start at 1; 0 stands for no node.
        const dtNodePool* pool = impl_->query->getNodePool();
        dtPolyRef best = 0;
        float bestDistance = 0;
        for (int i = 1; i <= pool->getNodeCount(); ++i) {
            const dtNode* node = pool->getNodeAtIdx(static_cast<unsigned>(i));
            float p[3];
            if (!node->id ||
                dtStatusFailed(impl_->query->closestPointOnPoly(node->id, target, p, nullptr)))
                continue;
            const float d = dtVdistSqr(p, target);
            // The end point e moves together with the best polygon, so the second search ends at a
            // point on its last polygon. On a tie the earlier node stays: squared distances 9, 4
            // and 4 pick the second.
            if (best == 0 || d < bestDistance) {
                best = node->id;
                bestDistance = d;
                dtVcopy(e, p);
            }
        }
        if (best == 0 ||
            dtStatusFailed(impl_->query->findPath(startRef, best, s, e, filter, impl_->polygons,
                                                  &count, kMaxPathPolygons)) ||
            count == 0)
            return false;
    } else if (impl_->polygons[count - 1] != endRef) {
        // The polygon list can stop short of the end when it fills up at kMaxPathPolygons. The end
        // is then pulled onto the last polygon listed, because the corner search needs an end
        // inside the corridor.
        impl_->query->closestPointOnPoly(impl_->polygons[count - 1], e, e, nullptr);
    }
    int cornerCount = 0;
    // Pulls the corridor of polygons tight like a string: only the two ends and the points where
    // the path bends become corners.
    if (dtStatusFailed(impl_->query->findStraightPath(s, e, impl_->polygons, count, impl_->corners,
                                                      nullptr, nullptr, &cornerCount,
                                                      kMaxCorners)) ||
        cornerCount == 0)
        return false;
    for (int i = 0; i < cornerCount; ++i)
        corners.push_back(
            {impl_->corners[i * 3], impl_->corners[i * 3 + 1], impl_->corners[i * 3 + 2]});
    return true;
}

// Settles a point on the surface: looks up to 1 unit sideways and 4 up or down, then refines the
// height and estimates the slope. When nothing is found, normal is left as the caller set it.
bool NavigationMesh::Surface(Vector3 point, int areaMask, Vector3& onMesh, Vector3& normal) const {
    const NavigationPolygon ref = Nearest(point, {1, 4, 1}, areaMask, onMesh);
    if (ref == 0) return false;
    // The normal from the heights a short step along x and z on the same polygon.
    constexpr float kStep = 0.25f;
    float h = onMesh.y, hx = onMesh.y, hz = onMesh.y;
    const float px[3] = {onMesh.x + kStep, onMesh.y, onMesh.z};
    const float pz[3] = {onMesh.x, onMesh.y, onMesh.z + kStep};
    const float p0[3] = {onMesh.x, onMesh.y, onMesh.z};
    if (dtStatusFailed(impl_->query->getPolyHeight(ref, p0, &h))) h = onMesh.y;
    // The height lookup fails when the step leaves the polygon. Using h then counts that direction
    // as level.
    if (dtStatusFailed(impl_->query->getPolyHeight(ref, px, &hx))) hx = h;
    if (dtStatusFailed(impl_->query->getPolyHeight(ref, pz, &hz))) hz = h;
    onMesh.y = h;
    // The z step crossed with the x step points up. For a surface rising 0.25 over the 0.25 step
    // in x and level in z, this gives (-0.0625, 0.0625, 0), normalized to about (-0.71, 0.71, 0),
    // leaning away from the rise.
    normal = Cross(Vector3{0, hz - h, kStep}, Vector3{kStep, hx - h, 0}).Normalized();
    if (normal.y <= 0) normal = Vector3::Up();
    return true;
}

}  // namespace engine::detail
