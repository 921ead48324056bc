#pragma once
// Skinned meshes carry only a mesh name. The player draws one whose name is a built-in
// primitive ("Box", "Sphere", "Capsule", "Cylinder", "Plane", "Quad") as that primitive, unposed
// and without blend shapes; any other name has no geometry here and is not drawn.
#include <optional>
#include <string_view>

#include "engine/render/mesh_renderer.h"

namespace frontend {

std::optional<engine::PrimitiveMesh> PrimitiveNamed(std::string_view sharedMesh);

}  // namespace frontend
