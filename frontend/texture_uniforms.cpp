/*
 * Flattens a material's main texture into plain values and hands them to the current GL program.
 * TextureLookOf does the first step without touching GL; TextureUniforms finds the uniform
 * locations when built, and Set writes to them, so that program must be in use when Set runs.
 */
#include "frontend/texture_uniforms.h"

#include "engine/render/material.h"
#include "frontend/gl_program.h"

namespace frontend {

TextureLook TextureLookOf(const engine::Material* material) {
    TextureLook look;
    if (!material || !material->mainTexture) return look;
    const engine::Texture& t = *material->mainTexture;
    look.mode = t.pattern == engine::TexturePattern::Checks ? 2 : 1;
    look.color1 = t.color1;
    look.color2 = t.color2;
    // A cell count of zero or less becomes 1, so a texture with cells at 0 is drawn as one cell.
    look.cells = static_cast<float>(t.cells > 0 ? t.cells : 1);
    look.offset = material->mainTextureOffset;
    look.scale = material->mainTextureScale;
    return look;
}

TextureUniforms::TextureUniforms(const GlProgram& program)
    : mode_(program.Uniform("uTexMode")),
      color1_(program.Uniform("uTexColor1")),
      color2_(program.Uniform("uTexColor2")),
      cells_(program.Uniform("uTexCells")),
      offset_(program.Uniform("uTexOffset")),
      scale_(program.Uniform("uTexScale")) {}

void TextureUniforms::Set(const TextureLook& look) const {
    glUniform1i(mode_, look.mode);
    glUniform4f(color1_, look.color1.r, look.color1.g, look.color1.b, look.color1.a);
    glUniform4f(color2_, look.color2.r, look.color2.g, look.color2.b, look.color2.a);
    glUniform1f(cells_, look.cells);
    glUniform2f(offset_, look.offset.x, look.offset.y);
    glUniform2f(scale_, look.scale.x, look.scale.y);
}

}  // namespace frontend
