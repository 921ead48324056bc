/*
 * Checks the name lookup from both sides: the six built-in names give their primitives, and near
 * misses give nothing.
 */
#include "frontend/skinned_primitive.h"

#include <gtest/gtest.h>

namespace {

using engine::PrimitiveMesh;

TEST(SkinnedPrimitive, EachBuiltInNameIsItsPrimitive) {
    const std::pair<const char*, PrimitiveMesh> cases[] = {
        {"Box", PrimitiveMesh::Box},         {"Sphere", PrimitiveMesh::Sphere},
        {"Capsule", PrimitiveMesh::Capsule}, {"Cylinder", PrimitiveMesh::Cylinder},
        {"Plane", PrimitiveMesh::Plane},     {"Quad", PrimitiveMesh::Quad},
    };
    for (const auto& [name, mesh] : cases) {
        // Stops the test here on a missing name, since the next line dereferences the optional.
        ASSERT_TRUE(frontend::PrimitiveNamed(name).has_value()) << name;
        EXPECT_EQ(*frontend::PrimitiveNamed(name), mesh) << name;
    }
}

TEST(SkinnedPrimitive, OtherNamesHaveNoGeometry) {
    // Covers an empty name, wrong case, a trailing space and names not in the table.
    for (const char* name : {"", "HorseBody", "box", "Sphere ", "Cube"})
        EXPECT_FALSE(frontend::PrimitiveNamed(name).has_value()) << '"' << name << '"';
}

}  // namespace
