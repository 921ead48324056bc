#pragma once
// A material's main texture as the mesh and line programs draw it, and the uniforms that carry
// it, looked up once per program.
#include "engine/math/math.h"
#include "frontend/gl_handle.h"

namespace engine {
struct Material;
}

namespace frontend {

class GlProgram;

struct TextureLook {
    int mode = 0;  // 0 none, 1 stripes, 2 checks (the shaders' uTexMode)
    engine::Color color1 = engine::Color::White();
    engine::Color color2 = engine::Color::White();
    float cells = 1;
    engine::Vector2 offset;
    engine::Vector2 scale{1, 1};
};

// No texture for a null material or one without a main texture.
TextureLook TextureLookOf(const engine::Material* material);

class TextureUniforms {
public:
    explicit TextureUniforms(const GlProgram& program);
    void Set(const TextureLook& look) const;

private:
    GLint mode_, color1_, color2_, cells_, offset_, scale_;
};

}  // namespace frontend
