/*
 * Holds a custom triangle mesh and computes its vertex normals on demand. SetMesh replaces the
 * mesh and raises revision_, which normals() compares with the revision its cached result was made
 * from. ComputeMeshNormals passes over triangles that TriangleInRange rejects, so a bad index
 * never reaches the vertices.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/registry.h"

namespace engine {

bool TriangleInRange(const std::vector<int>& triangles, size_t first, size_t vertexCount) {
    // One or two indices left over at the end form no triangle.
    if (first + 3 > triangles.size()) return false;
    for (size_t k = first; k < first + 3; ++k)
        if (triangles[k] < 0 || static_cast<size_t>(triangles[k]) >= vertexCount) return false;
    return true;
}

std::vector<Vector3> ComputeMeshNormals(const std::vector<Vector3>& vertices,
                                        const std::vector<int>& triangles) {
    std::vector<Vector3> normals(vertices.size());
    for (size_t t = 0; t + 3 <= triangles.size(); t += 3) {
        if (!TriangleInRange(triangles, t, vertices.size())) continue;
        const int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        // Counter-clockwise from the front in our left-handed axes. The cross product's length
        // is twice the area, so larger faces weigh more.
        const Vector3 face = Cross(vertices[c] - vertices[a], vertices[b] - vertices[a]);
        // Faces are summed at full length and normalised only at the end; normalising each one
        // here would lose the weighting by area.
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    // A vertex on no face points up rather than nowhere.
    for (Vector3& n : normals) n = n.SqrLength() > 0.0f ? n.Normalized() : Vector3::Up();
    return normals;
}

void MeshRenderer::SetMesh(std::vector<Vector3> newVertices, std::vector<int> newTriangles) {
    vertices = std::move(newVertices);
    triangles = std::move(newTriangles);
    ++revision_;
}

const std::vector<Vector3>& MeshRenderer::normals() const {
    // Vertices or triangles written directly do not raise the revision, and only a changed vertex
    // count is noticed; use SetMesh when points move.
    if (!normalsComputed_ || normalsRevision_ != revision_ || normals_.size() != vertices.size()) {
        normals_ = ComputeMeshNormals(vertices, triangles);
        normalsRevision_ = revision_;
        normalsComputed_ = true;
    }
    // The reference is to the cache, so its contents change with the next recomputation.
    return normals_;
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& b) {
    b.Base<Renderer>();
    REELCRAFT_FIELD(b, mesh);
    REELCRAFT_FIELD(b, vertices);
    REELCRAFT_FIELD(b, triangles);
}

}  // namespace engine
