/*
 * Stores a triangle mesh and describes it to physics by pointer, with a revision number that marks
 * each replacement.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/core/registry.h"

namespace engine {

void MeshCollider::SetMesh(std::vector<Vector3> newVertices, std::vector<int> newTriangles) {
    vertices = std::move(newVertices);
    triangles = std::move(newTriangles);
    // Raised before ShapeChanged, so a description taken during that call already carries the new
    // revision.
    ++revision_;
    ShapeChanged();
}

void MeshCollider::DescribeShape(ShapeDesc& out) const {
    out = ShapeDesc{};
    out.kind = ColliderShapeKind::Mesh;
    // Points at this collider's own lists without copying them.
    out.vertices = &vertices;
    out.triangles = &triangles;
    out.vertexCount = vertices.size();
    out.indexCount = triangles.size();
    out.meshRevision = revision_;
}

void MeshCollider::Describe(TypeBuilder<MeshCollider>& b) {
    b.Base<Collider>();
    REELCRAFT_FIELD(b, vertices);
    REELCRAFT_FIELD(b, triangles);
}

}  // namespace engine
