/*
 * Finds a primitive by scanning a small fixed table for an exact name, case and spaces included;
 * callers must test the result, as an unlisted name gives nullopt.
 */
#include "frontend/skinned_primitive.h"

#include <array>
#include <utility>

namespace frontend {

std::optional<engine::PrimitiveMesh> PrimitiveNamed(std::string_view sharedMesh) {
    using engine::PrimitiveMesh;
    // Keep the count equal to the rows: a larger one leaves an entry with an empty name, which
    // would match "".
    static constexpr std::array<std::pair<std::string_view, PrimitiveMesh>, 6> kNames{{
        {"Box", PrimitiveMesh::Box},
        {"Sphere", PrimitiveMesh::Sphere},
        {"Capsule", PrimitiveMesh::Capsule},
        {"Cylinder", PrimitiveMesh::Cylinder},
        {"Plane", PrimitiveMesh::Plane},
        {"Quad", PrimitiveMesh::Quad},
    }};
    for (const auto& [name, mesh] : kNames)
        if (name == sharedMesh) return mesh;
    return std::nullopt;
}

}  // namespace frontend
