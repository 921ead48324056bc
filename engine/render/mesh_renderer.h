#pragma once
// A renderer of one of the built-in primitive meshes, or of its own triangle mesh (`Custom`,
// held like a MeshCollider's: local vertices before scale, three indices per triangle).
#include <cstdint>
#include <vector>

#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"
#include "engine/render/renderer.h"

namespace engine {

enum class PrimitiveMesh { Box, Sphere, Capsule, Cylinder, Plane, Quad, Custom };
constexpr int EnumCount(PrimitiveMesh) {
    return 7;
}

class MeshRenderer : public Renderer {
public:
    static void Describe(TypeBuilder<MeshRenderer>& b);

    PrimitiveMesh mesh = PrimitiveMesh::Box;
    std::vector<Vector3> vertices;  // Custom only
    std::vector<int> triangles;     // Custom only; a triangle with an index out of range is skipped

    // Replaces the custom mesh; whoever drew the old one sees a new revision.
    void SetMesh(std::vector<Vector3> newVertices, std::vector<int> newTriangles);
    uint64_t meshRevision() const { return revision_; }
    // One normal per vertex: the area-weighted mean of the faces around it (counter-clockwise
    // seen from the front, as the primitives wind). Computed when first asked after a change.
    const std::vector<Vector3>& normals() const;

private:
    uint64_t revision_ = 0;
    mutable std::vector<Vector3> normals_;
    mutable uint64_t normalsRevision_ = 0;
    mutable bool normalsComputed_ = false;
};

// The per-vertex normals of a triangle mesh, as MeshRenderer::normals() gives them.
std::vector<Vector3> ComputeMeshNormals(const std::vector<Vector3>& vertices,
                                        const std::vector<int>& triangles);
// Whether all three indices of the triangle starting at `first` name a vertex.
bool TriangleInRange(const std::vector<int>& triangles, size_t first, size_t vertexCount);

}  // namespace engine
