#pragma once
// Draws the scene's line renderers (the fishing line) as camera-facing ribbons in their colours
// times their material's colour and main texture.
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "frontend/dynamic_mesh.h"
#include "frontend/gl_program.h"
#include "frontend/line_ribbon.h"
#include "frontend/texture_uniforms.h"

namespace engine {
class World;
class LineRenderer;
}  // namespace engine

namespace frontend {

class LinePass {
public:
    LinePass();

    bool ok() const { return program_.ok(); }
    const std::string& error() const { return program_.error(); }

    void Draw(engine::World& world, const SceneFrame& frame);

private:
    struct Batch {
        size_t first = 0;
        size_t count = 0;
        engine::Color color;
        TextureLook texture;
    };

    GlProgram program_;
    DynamicMesh mesh_;
    TextureUniforms texture_;
    GLint color_ = -1;
    std::vector<ColorVertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<engine::Vector3> points_;
    std::vector<engine::LineRenderer*> lines_;
};

}  // namespace frontend
