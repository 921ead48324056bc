// A custom mesh's normals: per vertex, the area-weighted mean of its faces, wound like the
// primitives (counter-clockwise from the front), recomputed after SetMesh.
#include "engine/render/mesh_renderer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(MeshNormalsTest, FacesWeighByAreaAndSkipBrokenTriangles) {
    // A flat square on XZ (two triangles wound to face up) and a wall along its right edge (one
    // small triangle facing +X) sharing vertex 1. Index 9 is out of range: that triangle is
    // skipped.
    const std::vector<Vector3> v = {
        {0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2},  // floor, 2 x 2
        {2, 1, 0}, {2, 0, 1},                        // wall: with vertex 1, area 0.5
    };
    const std::vector<int> t = {0, 1, 2, 0, 2, 3, 1, 5, 4, 0, 1, 9};
    const std::vector<Vector3> n = ComputeMeshNormals(v, t);
    ASSERT_EQ(n.size(), v.size());
    EXPECT_TRUE(ApproxEqual(n[0], Vector3::Up())) << n[0];
    EXPECT_TRUE(ApproxEqual(n[3], Vector3::Up())) << n[3];
    EXPECT_TRUE(ApproxEqual(n[4], Vector3::Right())) << n[4];
    // Vertex 1: floor triangle of area 2 (cross length 4) against the wall's 0.5 (length 1).
    EXPECT_TRUE(ApproxEqual(n[1], Vector3{1, 4, 0}.Normalized())) << n[1];
}

TEST(MeshNormalsTest, SetMeshBumpsTheRevisionAndTheNormalsFollow) {
    MeshRenderer r;
    r.mesh = PrimitiveMesh::Custom;
    r.SetMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 2, 1});
    const uint64_t first = r.meshRevision();
    EXPECT_TRUE(ApproxEqual(r.normals()[0], Vector3::Up()));
    // The same triangle wound the other way faces down.
    r.SetMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 2});
    EXPECT_GT(r.meshRevision(), first);
    EXPECT_TRUE(ApproxEqual(r.normals()[2], Vector3::Down()));
}

}  // namespace
}  // namespace engine
