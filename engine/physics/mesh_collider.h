#pragma once
// A static triangle mesh (shores, terrain). It never joins a rigid body's compound: on an object
// with a rigid body it stays a static obstacle that follows the object.
#include <vector>

#include "engine/core/type_builder_fwd.h"
#include "engine/physics/collider.h"

namespace engine {

class MeshCollider : public Collider {
public:
    static void Describe(TypeBuilder<MeshCollider>& b);

    std::vector<Vector3> vertices;  // in the object's local space, before its scale
    std::vector<int> triangles;     // three vertex indices per triangle

    // Replaces the mesh; the physics world rebuilds it at once.
    void SetMesh(std::vector<Vector3> newVertices, std::vector<int> newTriangles);
    void DescribeShape(ShapeDesc& out) const override;

private:
    uint64_t revision_ = 0;
};

}  // namespace engine
