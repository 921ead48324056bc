/*
 * Gathers the ribbons of the active line renderers into one shared vertex list, then draws that
 * list in slices, one per line. Draw first walks the world and has AppendRibbon add triangles in
 * world space, noting each line's range, colour and texture as a batch; then it sets the GL state
 * and issues the draws. The vectors are members, so their storage is reused from frame to frame.
 */
#include "frontend/line_pass.h"

#include <cstddef>

#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/runtime/world.h"
#include "frontend/object_matrix.h"
#include "frontend/scene_frame.h"
#include "frontend/scene_uniforms.h"
#include "frontend/shader_sources.h"

namespace frontend {

LinePass::LinePass()
    : program_("line", LineVertexShader().c_str(), LineFragmentShader().c_str()),
      mesh_(sizeof(ColorVertex), {{0, 3, offsetof(ColorVertex, position)},
                                  {1, 4, offsetof(ColorVertex, color)},
                                  {2, 2, offsetof(ColorVertex, uv)}}),
      texture_(program_) {
    color_ = program_.Uniform("uColor");
}

void LinePass::Draw(engine::World& world, const SceneFrame& frame) {
    if (!ok() || !frame.hasCamera) return;
    vertices_.clear();
    batches_.clear();
    // Each line keeps its own run of vertices, drawn with its own material.
    const auto close = [&](const engine::LineRenderer& line, size_t first) {
        if (vertices_.size() == first) return;
        const engine::Material* material = line.sharedMaterial().get();
        // A batch holds an index, not a pointer, because vertices_ may move as later lines grow
        // it. An open line of 3 points that follows 12 vertices gives first 12 and count 12.
        batches_.push_back({first, vertices_.size() - first,
                            material ? material->color : engine::Color::White(),
                            TextureLookOf(material)});
    };
    world.ForEachActive([&](engine::Object& object) {
        lines_.clear();
        object.GetComponents(lines_);
        for (const engine::LineRenderer* line : lines_) {
            if (!line->enabled() || line->positionCount() < 2) continue;
            RibbonStyle style;
            style.startColor = line->startColor;
            style.endColor = line->endColor;
            style.startWidth = line->startWidth * line->widthMultiplier;
            style.endWidth = line->endWidth * line->widthMultiplier;
            style.loop = line->loop;
            const size_t first = vertices_.size();
            if (line->useWorldSpace) {
                AppendRibbon(line->positions(), style, frame, vertices_);
                close(*line, first);
                continue;
            }
            // Only the points go through the matrix, so the object's scale stretches the line but
            // not its width.
            const Matrix4 toWorld = ObjectMatrix(object);
            points_.clear();
            for (const engine::Vector3 p : line->positions())
                points_.push_back(toWorld.TransformPoint(p));
            AppendRibbon(points_, style, frame, vertices_);
            close(*line, first);
        }
    });
    if (vertices_.empty()) return;
    program_.Use();
    SetSceneUniforms(program_, frame);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Lines still test depth but don't write it, so a blended ribbon can't hide what is drawn
    // behind it later.
    glDepthMask(GL_FALSE);
    for (const Batch& batch : batches_) {
        glUniform4f(color_, batch.color.r, batch.color.g, batch.color.b, batch.color.a);
        texture_.Set(batch.texture);
        mesh_.Draw(GL_TRIANGLES, vertices_.data() + batch.first, batch.count);
    }
    // The mask is global GL state and also blocks depth clears, so it must not stay off after the
    // pass.
    glDepthMask(GL_TRUE);
}

}  // namespace frontend
