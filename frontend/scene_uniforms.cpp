/*
 * Copies one frame's camera and fog values into a GL program; glUniform writes to the program in
 * use, so the caller must have made this one current.
 */
#include "frontend/scene_uniforms.h"

#include "frontend/gl_program.h"
#include "frontend/scene_frame.h"

namespace frontend {

void SetSceneUniforms(const GlProgram& program, const SceneFrame& frame) {
    glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE,
                       frame.viewProjection.m.data());
    glUniform3f(program.Uniform("uCameraPosition"), frame.cameraPosition.x, frame.cameraPosition.y,
                frame.cameraPosition.z);
    // The number selects the branch in the shaders' ApplyFog: 1, 2 or 3, with other values leaving
    // the colour unfogged.
    glUniform1i(program.Uniform("uFogMode"), static_cast<int>(frame.fog));
    glUniform3f(program.Uniform("uFogColor"), frame.fogColor.r, frame.fogColor.g, frame.fogColor.b);
    glUniform3f(program.Uniform("uFogParams"), frame.fogStart, frame.fogEnd, frame.fogDensity);
}

}  // namespace frontend
