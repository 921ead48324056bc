/*
 * Builds the GLSL text of each program by joining the version line, the shared fog and texture
 * snippets where needed, and the program's own code. A vertex shader's outputs must match its
 * fragment shader's inputs by name and type. Attribute locations and uniform names are a contract
 * with the C++ code that fills them, so a change here needs the same change there.
 */
#include "frontend/shader_sources.h"

#include "frontend/gl_profile.h"

namespace frontend {
namespace {

// Passed first in each Join because GLSL wants #version ahead of other code. The raw strings open
// with a line break, which ends the directive.
constexpr const char* kVersion = kGlslVersion;

// uFogParams: start, end, density; uFogMode follows FogKind.
constexpr const char* kFog = R"(
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;
vec3 ApplyFog(vec3 colour, float distance) {
    float f = 1.0;
    if (uFogMode == 1) {
        f = (uFogParams.y - distance) / max(uFogParams.y - uFogParams.x, 1e-4);
    } else if (uFogMode == 2) {
        f = exp(-uFogParams.z * distance);
    } else if (uFogMode == 3) {
        float d = uFogParams.z * distance;
        f = exp(-d * d);
    }
    return mix(uFogColor, colour, clamp(f, 0.0, 1.0));
}
)";

// A material's generated main texture (engine/render/texture.h samples it the same way):
// uTexMode 0 none, 1 stripes across u, 2 checks; uv is scaled, then offset, as materials say.
constexpr const char* kTexture = R"(
uniform int uTexMode;
uniform vec4 uTexColor1;
uniform vec4 uTexColor2;
uniform float uTexCells;
uniform vec2 uTexOffset;
uniform vec2 uTexScale;
vec4 TextureColour(vec2 uv) {
    if (uTexMode == 0) return vec4(1.0);
    vec2 t = uv * uTexScale + uTexOffset;
    float cell = floor(t.x * uTexCells);
    if (uTexMode == 2) cell += floor(t.y * uTexCells);
    return mod(cell, 2.0) < 0.5 ? uTexColor1 : uTexColor2;
}
)";

// Pieces are joined in the order given, and GLSL needs a function declared before its use, so the
// snippets go ahead of the code that calls them.
std::string Join(const char* a, const char* b = "", const char* c = "", const char* d = "") {
    return std::string(a) + b + c + d;
}

}  // namespace

// The local position and normal go through untransformed so the fragment shader can lay the
// texture along the object's own axes. Normals have their own matrix because uneven scaling would
// tilt them under uModel.
std::string MeshVertexShader() {
    return Join(kVersion, R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLocal;
out vec3 vLocalNormal;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vLocal = aPosition;
    vLocalNormal = aNormal;
    gl_Position = uViewProjection * world;
}
)");
}

// MeshUv drops the axis the local normal points along most, with ties going to y, then x. With
// uUvSpan 1, a local x from -0.5 to 0.5 becomes u from 0 to 1. The highlight and emission are
// added after the base colour is multiplied in, so a dark surface can still shine or glow.
std::string MeshFragmentShader() {
    // Linear fog from 10 to 50 keeps (50 - 20) / (50 - 10) = 0.75 of the colour at distance 20;
    // the max avoids dividing by zero when start equals end. In the texture code, 4 cells and u =
    // 0.3 give floor(1.2) = 1, an odd cell, so uTexColor2.
    return Join(kVersion, kFog, kTexture, R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLocal;
in vec3 vLocalNormal;
uniform float uUvSpan;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uSpecular;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
out vec4 fragColor;
// The meshes carry no texture coordinates: each face is mapped flat along its two axes, one
// repeat across the primitive's size.
vec2 MeshUv() {
    vec3 a = abs(vLocalNormal);
    vec3 p = vLocal / uUvSpan + 0.5;
    if (a.y >= a.x && a.y >= a.z) return p.xz;
    if (a.x >= a.z) return p.zy;
    return p.xy;
}
void main() {
    vec4 base = uColor * TextureColour(MeshUv());
    vec3 toCamera = uCameraPosition - vWorld;
    vec3 n = normalize(vNormal);
    // Planes and quads are seen from both sides: light the side that faces the camera.
    if (dot(n, toCamera) < 0.0) n = -n;
    vec3 l = -uLightDirection;
    float diffuse = max(dot(n, l), 0.0);
    vec3 h = normalize(l + normalize(toCamera));
    float specular = uSpecular * pow(max(dot(n, h), 0.0), 48.0);
    vec3 colour = base.rgb * (uAmbient + uLightColor * diffuse) + uLightColor * specular +
                  uEmission;
    fragColor = vec4(ApplyFog(colour, length(toCamera)), base.a);
}
)");
}

// Positions arrive in world space already, so there is no model matrix, and vWorld can serve the
// fog distance as it is.
std::string LineVertexShader() {
    return Join(kVersion, R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec4 vColor;
out vec2 vUv;
void main() {
    vWorld = aPosition;
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)");
}

// Lines are unlit: vertex colour, uColor and texture colour multiply, and fog changes the rgb but
// not the alpha.
std::string LineFragmentShader() {
    return Join(kVersion, kFog, kTexture, R"(
in vec3 vWorld;
in vec4 vColor;
in vec2 vUv;
uniform vec4 uColor;
uniform vec3 uCameraPosition;
out vec4 fragColor;
void main() {
    vec4 c = vColor * uColor * TextureColour(vUv);
    fragColor = vec4(ApplyFog(c.rgb, length(uCameraPosition - vWorld)), c.a);
}
)");
}

// aSize is in pixels and is not scaled by distance here. Desktop GL heeds gl_PointSize only while
// GL_PROGRAM_POINT_SIZE is enabled.
std::string PointVertexShader() {
    return Join(kVersion, R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in float aSize;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    gl_PointSize = aSize;
}
)");
}

// Rounds the square point: r is 0 at the centre, 1 at the middle of each side and about 1.41 at
// the corners, which are discarded. Alpha fades from r = 0.6 outwards, so at r = 0.8 half of it is
// left.
std::string PointFragmentShader() {
    return Join(kVersion, kFog, R"(
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uCameraPosition;
out vec4 fragColor;
void main() {
    float r = length(gl_PointCoord - vec2(0.5)) * 2.0;
    if (r > 1.0) discard;
    float edge = 1.0 - smoothstep(0.6, 1.0, r);
    fragColor = vec4(ApplyFog(vColor.rgb, length(uCameraPosition - vWorld)), vColor.a * edge);
}
)");
}

// On a 1280 by 720 screen, pixel (640, 180) becomes (0, -0.5). With w at 1 there is no
// perspective.
std::string ScreenVertexShader() {
    return Join(kVersion, R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aTexCoord;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vTexCoord;
out vec4 vColor;
void main() {
    vTexCoord = aTexCoord;
    vColor = aColor;
    // Screen pixels from the bottom-left, as the engine's interface lays them out.
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)");
}

std::string ScreenFragmentShader() {
    return Join(kVersion, R"(
in vec2 vTexCoord;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vTexCoord);
}
)");
}

}  // namespace frontend
