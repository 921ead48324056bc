#pragma once
// Sets the uniforms every 3D program shares: the view-projection, the camera and the fog.
namespace frontend {

class GlProgram;
struct SceneFrame;

void SetSceneUniforms(const GlProgram& program, const SceneFrame& frame);

}  // namespace frontend
