/*
 * Generates the vertices and triangle indices of the built-in shapes from formulas.
 * BuildPrimitiveMesh picks the builder: flat shapes are put together from AddFace, while sphere
 * and capsule share one ring generator. Indices are absolute positions in the vertex list, so a
 * builder that adds to a filled mesh reads NextIndex before adding the vertices it will refer to.
 */
#include "frontend/primitive_mesh_data.h"

#include <cmath>

#include "engine/math/math.h"

namespace frontend {
namespace {

using engine::Vector3;

constexpr int kSlices = 32;
constexpr int kStacks = 16;

void AddVertex(MeshData& mesh, Vector3 p, Vector3 n) {
    mesh.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}});
}

uint32_t NextIndex(const MeshData& mesh) {
    return static_cast<uint32_t>(mesh.vertices.size());
}

void AddQuadIndices(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // Two triangles sharing the diagonal a-c, so the corners must be given in order around the
    // quad's edge.
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

// A face spanned by two edge vectors around its centre.
void AddFace(MeshData& mesh, Vector3 centre, Vector3 u, Vector3 v, Vector3 normal) {
    // The corner order follows from u and v alone; `normal` affects lighting data, not winding. In
    // the calls below u x v points against the normal: the box's right face has u = +Z and v = +Y,
    // giving -X. Negating or swapping the two would flip the face.
    const uint32_t base = NextIndex(mesh);
    AddVertex(mesh, centre - u - v, normal);
    AddVertex(mesh, centre + u - v, normal);
    AddVertex(mesh, centre + u + v, normal);
    AddVertex(mesh, centre - u + v, normal);
    AddQuadIndices(mesh, base, base + 1, base + 2, base + 3);
}

// Each face gets its own four corners, 24 vertices in all, because a corner shared by three faces
// could hold just one normal.
MeshData Box() {
    MeshData mesh;
    const float h = 0.5f;
    AddFace(mesh, {h, 0, 0}, {0, 0, h}, {0, h, 0}, Vector3::Right());
    AddFace(mesh, {-h, 0, 0}, {0, 0, -h}, {0, h, 0}, Vector3::Left());
    AddFace(mesh, {0, h, 0}, {h, 0, 0}, {0, 0, h}, Vector3::Up());
    AddFace(mesh, {0, -h, 0}, {h, 0, 0}, {0, 0, -h}, Vector3::Down());
    AddFace(mesh, {0, 0, h}, {-h, 0, 0}, {0, h, 0}, Vector3::Forward());
    AddFace(mesh, {0, 0, -h}, {h, 0, 0}, {0, h, 0}, Vector3::Back());
    return mesh;
}

// Rings of latitude from the bottom pole to the top; `centreOffset` pushes the lower and upper
// halves apart, which turns a sphere into a capsule.
MeshData Sphere(float radius, float centreOffset) {
    MeshData mesh;
    // A sphere has 16 bands between 17 rings; a capsule has one more of each for its straight
    // wall.
    const int stacks = kStacks + (centreOffset > 0 ? 1 : 0);
    for (int stack = 0; stack <= stacks; ++stack) {
        // With an offset, the equator ring is repeated once for each half.
        int latitudeStep = stack;
        float shift = 0;
        if (centreOffset > 0) {
            const bool upper = stack > kStacks / 2;
            // For a capsule, stack 8 and stack 9 both map to latitude step 8, the equator, shifted
            // down and up. With an offset of 0.5 the band between them is a wall of height 1, and
            // the two half spheres bring the total height to 2.
            latitudeStep = upper ? stack - 1 : stack;
            shift = upper ? centreOffset : -centreOffset;
        }
        // Runs from -90 degrees at step 0 through 0 at step 8 to +90 at step 16.
        const float phi = engine::kPi * (static_cast<float>(latitudeStep) / kStacks - 0.5f);
        // The last vertex repeats the first one's position, so the closing slice needs no index
        // wrap-around.
        for (int slice = 0; slice <= kSlices; ++slice) {
            const float theta = 2.0f * engine::kPi * static_cast<float>(slice) / kSlices;
            const Vector3 n{std::cos(phi) * std::cos(theta), std::sin(phi),
                            std::cos(phi) * std::sin(theta)};
            AddVertex(mesh, n * radius + Vector3{0, shift, 0}, n);
        }
    }
    // 33 vertices per ring, counting the repeated one. The first quad of stack 1 uses 33, 34, 67
    // and 66.
    const uint32_t ring = kSlices + 1;
    for (int stack = 0; stack < stacks; ++stack) {
        for (uint32_t slice = 0; slice < kSlices; ++slice) {
            const uint32_t a = static_cast<uint32_t>(stack) * ring + slice;
            AddQuadIndices(mesh, a, a + 1, a + ring + 1, a + ring);
        }
    }
    return mesh;
}

MeshData Cylinder() {
    MeshData mesh;
    const float radius = 0.5f;
    const float half = 1.0f;
    for (int slice = 0; slice <= kSlices; ++slice) {
        const float theta = 2.0f * engine::kPi * static_cast<float>(slice) / kSlices;
        const Vector3 n{std::cos(theta), 0, std::sin(theta)};
        // Bottom and top vertices alternate, so bottoms have even indices and tops odd ones. The
        // loop below relies on this: slice 3 joins 6, 8, 9 and 7.
        AddVertex(mesh, n * radius + Vector3{0, -half, 0}, n);
        AddVertex(mesh, n * radius + Vector3{0, half, 0}, n);
    }
    for (uint32_t slice = 0; slice < kSlices; ++slice) {
        const uint32_t a = slice * 2;
        AddQuadIndices(mesh, a, a + 2, a + 3, a + 1);
    }
    // The caps have rims of their own, since their normals point along Y while the side's point
    // outwards.
    for (const float y : {-half, half}) {
        const Vector3 n{0, y > 0 ? 1.0f : -1.0f, 0};
        const uint32_t centre = NextIndex(mesh);
        AddVertex(mesh, {0, y, 0}, n);
        for (int slice = 0; slice <= kSlices; ++slice) {
            const float theta = 2.0f * engine::kPi * static_cast<float>(slice) / kSlices;
            AddVertex(mesh, {std::cos(theta) * radius, y, std::sin(theta) * radius}, n);
        }
        // The rim starts at centre + 1. The last slice, 31, ends at centre + 33, the repeated
        // first rim point.
        for (uint32_t slice = 0; slice < kSlices; ++slice)
            mesh.indices.insert(mesh.indices.end(),
                                {centre, centre + 1 + slice, centre + 2 + slice});
    }
    return mesh;
}

MeshData Plane() {
    MeshData mesh;
    // The edge vectors are half edges, so 5 gives a side of 10.
    AddFace(mesh, {0, 0, 0}, {5, 0, 0}, {0, 0, 5}, Vector3::Up());
    return mesh;
}

MeshData Quad() {
    MeshData mesh;
    AddFace(mesh, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, Vector3::Back());
    return mesh;
}

}  // namespace

MeshData BuildPrimitiveMesh(engine::PrimitiveMesh mesh) {
    switch (mesh) {
        case engine::PrimitiveMesh::Box:
            return Box();
        case engine::PrimitiveMesh::Sphere:
            return Sphere(0.5f, 0);
        case engine::PrimitiveMesh::Capsule:
            return Sphere(0.5f, 0.5f);
        case engine::PrimitiveMesh::Cylinder:
            return Cylinder();
        case engine::PrimitiveMesh::Plane:
            return Plane();
        case engine::PrimitiveMesh::Quad:
            return Quad();
        case engine::PrimitiveMesh::Custom:
            return {};  // the renderer's own triangles (custom_mesh_cache.h)
    }
    // Reached by a value outside the enumerators, which is drawn as a box.
    return Box();
}

}  // namespace frontend
