#pragma once
// GLSL 3.30 core sources of the player's four small programs. The 3D ones share the fog code.
#include <string>

namespace frontend {

std::string MeshVertexShader();
std::string MeshFragmentShader();
std::string LineVertexShader();
std::string LineFragmentShader();
std::string PointVertexShader();
std::string PointFragmentShader();
std::string ScreenVertexShader();
std::string ScreenFragmentShader();

}  // namespace frontend
