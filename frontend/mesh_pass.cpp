/*
 * Turns three kinds of renderer into one kind of item, so that a single shader and draw routine
 * serves them all. Draw has Collect rebuild the opaque and transparent lists, sets the uniforms
 * shared by the whole frame, then runs each list through DrawItem under its own blend and depth
 * state. Items hold raw pointers to custom renderers, so the lists must be drawn before the world
 * changes.
 */
#include "frontend/mesh_pass.h"

#include <algorithm>

#include "engine/render/material.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/world.h"
#include "frontend/object_matrix.h"
#include "frontend/scene_frame.h"
#include "frontend/scene_uniforms.h"
#include "frontend/shader_sources.h"
#include "frontend/skinned_primitive.h"
#include "frontend/texture_uniforms.h"

namespace frontend {
namespace {

constexpr std::string_view kEmission = "_EmissionColor";
constexpr std::string_view kGlossiness = "_Glossiness";
// See-through materials read as wet or glassy; give them a highlight even when unauthored.
constexpr float kTransparentSpecular = 0.35f;

// The defaults are the look of a renderer that has no material: white, with no glow or highlight.
struct Surface {
    engine::Color color = engine::Color::White();
    engine::Color emission = engine::Color::Black();
    float specular = 0;
    TextureLook texture;
};

// One texture repeat spans the primitive: the plane is 10 m across, the others 1 m.
float UvSpanOf(engine::PrimitiveMesh mesh) {
    return mesh == engine::PrimitiveMesh::Plane ? 10.0f : 1.0f;
}

Surface SurfaceOf(const engine::Renderer& renderer) {
    Surface s;
    const std::shared_ptr<engine::Material> material = renderer.sharedMaterial();
    if (!material) return s;
    s.color = material->color;
    s.texture = TextureLookOf(material.get());
    if (material->HasProperty(kEmission)) s.emission = material->GetColor(kEmission);
    // An authored glossiness wins even on a see-through material: 0.8 gives 0.4. Without one,
    // alpha 0.5 gives 0.35 and alpha 1 gives 0.
    s.specular = material->HasProperty(kGlossiness) ? material->GetFloat(kGlossiness) * 0.5f
                 : s.color.a < 1                    ? kTransparentSpecular
                                                    : 0.0f;
    return s;
}

}  // namespace

MeshPass::MeshPass()
    : program_("mesh", MeshVertexShader().c_str(), MeshFragmentShader().c_str()),
      texture_(program_) {
    model_ = program_.Uniform("uModel");
    normalMatrix_ = program_.Uniform("uNormalMatrix");
    color_ = program_.Uniform("uColor");
    emission_ = program_.Uniform("uEmission");
    specular_ = program_.Uniform("uSpecular");
    uvSpan_ = program_.Uniform("uUvSpan");
}

void MeshPass::Collect(engine::World& world, const SceneFrame& frame) {
    opaque_.clear();
    transparent_.clear();
    auto add = [&](engine::PrimitiveMesh mesh, const engine::Object& object, Surface s,
                   const engine::MeshRenderer* custom = nullptr) {
        // Fully faded objects are dropped here, before the cost of composing their matrix.
        if (s.color.a <= 0) return;
        Item item;
        item.mesh = mesh;
        item.model = ObjectMatrix(object);
        item.color = s.color;
        item.emission = s.emission;
        item.specular = s.specular;
        item.custom = custom;
        item.texture = s.texture;
        const engine::Vector3 centre = item.model.TransformPoint(engine::Vector3::Zero());
        // Depth is taken at the object's origin along the view axis: for a camera at the world
        // origin facing +Z, an object at (3, 0, 8) has depth 8.
        item.depth = engine::Dot(centre - frame.cameraPosition, frame.cameraForward);
        (s.color.a < 1 ? transparent_ : opaque_).push_back(item);
    };
    world.ForEachActive([&](engine::Object& object) {
        meshRenderers_.clear();
        object.GetComponents(meshRenderers_);
        for (const engine::MeshRenderer* r : meshRenderers_)
            if (r->enabled())
                add(r->mesh, object, SurfaceOf(*r),
                    r->mesh == engine::PrimitiveMesh::Custom ? r : nullptr);
        skinnedRenderers_.clear();
        object.GetComponents(skinnedRenderers_);
        // A skinned mesh is drawn as the primitive its mesh name maps to; when PrimitiveNamed
        // finds none, the renderer is skipped.
        for (const engine::SkinnedMeshRenderer* r : skinnedRenderers_)
            if (r->enabled())
                if (const auto mesh = PrimitiveNamed(r->sharedMesh))
                    add(*mesh, object, SurfaceOf(*r));
        spriteRenderers_.clear();
        object.GetComponents(spriteRenderers_);
        for (const engine::SpriteRenderer* r : spriteRenderers_) {
            if (!r->enabled()) continue;
            Surface s = SurfaceOf(*r);
            // The tint goes in before add, because the combined alpha decides which list the
            // sprite joins.
            s.color = s.color * r->color;
            add(engine::PrimitiveMesh::Quad, object, s);
        }
    });
    // Blending depends on order, so the farthest item goes first. The stable sort keeps items of
    // equal depth in the order they were collected, so their overlap doesn't flicker while that
    // order holds.
    std::stable_sort(transparent_.begin(), transparent_.end(),
                     [](const Item& a, const Item& b) { return a.depth > b.depth; });
}

void MeshPass::DrawItem(const Item& item) {
    // GL_FALSE means no transpose, as the matrices are column-major already.
    glUniformMatrix4fv(model_, 1, GL_FALSE, item.model.m.data());
    glUniformMatrix3fv(normalMatrix_, 1, GL_FALSE, item.model.NormalMatrix().m.data());
    glUniform4f(color_, item.color.r, item.color.g, item.color.b, item.color.a);
    glUniform3f(emission_, item.emission.r, item.emission.g, item.emission.b);
    glUniform1f(specular_, item.specular);
    glUniform1f(uvSpan_, UvSpanOf(item.mesh));
    texture_.Set(item.texture);
    if (item.custom)
        customMeshes_.Draw(*item.custom);
    else
        meshes_.Draw(item.mesh);
}

void MeshPass::Draw(engine::World& world, const SceneFrame& frame) {
    if (!ok() || !frame.hasCamera) return;
    Collect(world, frame);
    // glUniform calls act on the program in use, so this comes before them.
    program_.Use();
    SetSceneUniforms(program_, frame);
    glUniform3f(program_.Uniform("uLightDirection"), frame.lightDirection.x, frame.lightDirection.y,
                frame.lightDirection.z);
    glUniform3f(program_.Uniform("uLightColor"), frame.lightColor.r, frame.lightColor.g,
                frame.lightColor.b);
    glUniform3f(program_.Uniform("uAmbient"), frame.ambient.r, frame.ambient.g, frame.ambient.b);

    // The state is set in full rather than assumed: LinePass, for one, leaves blending on.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // BeginFrame and EndFrame bracket both loops, since either list can hold custom meshes.
    customMeshes_.BeginFrame();
    for (const Item& item : opaque_) DrawItem(item);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through items are still hidden by opaque ones in front but write no depth themselves, so
    // where two of them cross, both blend in.
    glDepthMask(GL_FALSE);
    for (const Item& item : transparent_) DrawItem(item);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    customMeshes_.EndFrame();
}

}  // namespace frontend
