#pragma once
// Draws the scene's mesh, skinned mesh and sprite renderers as lit primitive meshes in their
// material colours, emission and main texture: opaque ones first, then see-through ones from far to
// near.
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/mesh_renderer.h"
#include "frontend/custom_mesh_cache.h"
#include "frontend/gl_program.h"
#include "frontend/matrix4.h"
#include "frontend/mesh_library.h"
#include "frontend/texture_uniforms.h"

namespace engine {
class World;
class MeshRenderer;
class SkinnedMeshRenderer;
class SpriteRenderer;
}  // namespace engine

namespace frontend {

struct SceneFrame;

class MeshPass {
public:
    MeshPass();

    bool ok() const { return program_.ok(); }
    const std::string& error() const { return program_.error(); }

    void Draw(engine::World& world, const SceneFrame& frame);

private:
    struct Item {
        engine::PrimitiveMesh mesh = engine::PrimitiveMesh::Box;
        Matrix4 model;
        engine::Color color;
        engine::Color emission = engine::Color::Black();
        float specular = 0;
        float depth = 0;  // along the camera's forward axis, for sorting
        const engine::MeshRenderer* custom = nullptr;  // the renderer of a Custom mesh
        TextureLook texture;
    };

    void Collect(engine::World& world, const SceneFrame& frame);
    void DrawItem(const Item& item);

    GlProgram program_;
    MeshLibrary meshes_;
    CustomMeshCache customMeshes_;
    GLint model_ = -1;
    GLint normalMatrix_ = -1;
    GLint color_ = -1;
    GLint emission_ = -1;
    GLint specular_ = -1;
    GLint uvSpan_ = -1;
    TextureUniforms texture_;
    std::vector<Item> opaque_;
    std::vector<Item> transparent_;
    std::vector<engine::MeshRenderer*> meshRenderers_;
    std::vector<engine::SkinnedMeshRenderer*> skinnedRenderers_;
    std::vector<engine::SpriteRenderer*> spriteRenderers_;
};

}  // namespace frontend
