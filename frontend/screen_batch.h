#pragma once
// Collects screen-space triangles (interface and overlays) and draws them in order with one small
// program, switching textures only when the next shape needs another. Coordinates are screen
// pixels from the bottom-left, y up, as the engine lays the interface out.
#include <span>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "frontend/dynamic_mesh.h"
#include "frontend/gl_program.h"

namespace frontend {

struct ScreenVertex {
    float position[2];
    float uv[2];
    float color[4];
};

class ScreenBatch {
public:
    ScreenBatch();

    bool ok() const { return program_.ok(); }
    const std::string& error() const { return program_.error(); }

    void Begin(int screenWidth, int screenHeight);
    void AddRect(engine::Rect rect, engine::Color color);
    // The whole texture over the rect (texture rows top first, as SDL surfaces are).
    void AddTexturedRect(GLuint texture, engine::Rect rect, engine::Color color);
    // The whole texture over a turned rectangle: corners bottom-left, bottom-right, top-right,
    // top-left.
    void AddTexturedQuad(GLuint texture, const engine::Vector2 (&corners)[4], engine::Color color);
    // Untextured triangles, three points each.
    void AddTriangles(std::span<const engine::Vector2> points, engine::Color color);
    void End();

private:
    void UseTexture(GLuint texture);
    void Flush();
    void Push(float x, float y, float u, float v, engine::Color c);

    GlProgram program_;
    DynamicMesh mesh_;
    GlTexture white_;
    GLuint current_ = 0;
    std::vector<ScreenVertex> vertices_;
};

}  // namespace frontend
