/*
 * Gathers shapes as triangles in one vertex list and draws a run of them whenever the texture
 * changes. Begin sets the program and GL state, the Add methods append vertices through UseTexture
 * and Push, and End draws what is left. Shapes must come between Begin and End, back to front,
 * since later ones cover earlier ones.
 */
#include "frontend/screen_batch.h"

#include <cstddef>
#include <cstdint>

#include "frontend/shader_sources.h"

namespace frontend {

// The attribute numbers 0, 1 and 2 must match the layout locations in ScreenVertexShader.
ScreenBatch::ScreenBatch()
    : program_("screen", ScreenVertexShader().c_str(), ScreenFragmentShader().c_str()),
      mesh_(sizeof(ScreenVertex), {{0, 2, offsetof(ScreenVertex, position)},
                                   {1, 2, offsetof(ScreenVertex, uv)},
                                   {2, 4, offsetof(ScreenVertex, color)}}),
      white_(MakeGlTexture()) {
    // One white pixel lets untextured shapes use the same shader, as white times the vertex colour
    // is that colour. The filter must be set because GL's default expects mipmaps, which this
    // texture lacks.
    const uint32_t pixel = 0xffffffffu;
    glBindTexture(GL_TEXTURE_2D, white_.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void ScreenBatch::Begin(int screenWidth, int screenHeight) {
    vertices_.clear();
    current_ = white_.get();
    if (!ok()) return;
    program_.Use();
    glUniform2f(program_.Uniform("uScreenSize"), static_cast<float>(screenWidth),
                static_cast<float>(screenHeight));
    glUniform1i(program_.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha is blended apart from colour so the target keeps its coverage: 0.5 over an opaque 1
    // gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void ScreenBatch::Push(float x, float y, float u, float v, engine::Color c) {
    vertices_.push_back({{x, y}, {u, v}, {c.r, c.g, c.b, c.a}});
}

void ScreenBatch::AddRect(engine::Rect r, engine::Color color) {
    AddTexturedRect(white_.get(), r, color);
}

void ScreenBatch::AddTexturedRect(GLuint texture, engine::Rect r, engine::Color c) {
    // Tested before UseTexture, so an invisible shape does not force a draw.
    if (c.a <= 0 || r.width <= 0 || r.height <= 0) return;
    UseTexture(texture);
    const float x0 = r.xMin(), x1 = r.xMax(), y0 = r.yMin(), y1 = r.yMax();
    // v is 1 at the bottom because texture rows run top first while y points up. The two triangles
    // share the bottom-left to top-right diagonal.
    Push(x0, y0, 0, 1, c);
    Push(x1, y0, 1, 1, c);
    Push(x1, y1, 1, 0, c);
    Push(x0, y0, 0, 1, c);
    Push(x1, y1, 1, 0, c);
    Push(x0, y1, 0, 0, c);
}

void ScreenBatch::AddTexturedQuad(GLuint texture, const engine::Vector2 (&q)[4], engine::Color c) {
    if (c.a <= 0) return;
    UseTexture(texture);
    Push(q[0].x, q[0].y, 0, 1, c);
    Push(q[1].x, q[1].y, 1, 1, c);
    Push(q[2].x, q[2].y, 1, 0, c);
    Push(q[0].x, q[0].y, 0, 1, c);
    Push(q[2].x, q[2].y, 1, 0, c);
    Push(q[3].x, q[3].y, 0, 0, c);
}

void ScreenBatch::AddTriangles(std::span<const engine::Vector2> points, engine::Color c) {
    if (c.a <= 0) return;
    UseTexture(white_.get());
    for (const engine::Vector2 p : points) Push(p.x, p.y, 0.5f, 0.5f, c);
}

void ScreenBatch::UseTexture(GLuint texture) {
    if (texture == current_) return;
    // Must come before current_ changes, as Flush binds current_ for the vertices already waiting.
    Flush();
    current_ = texture;
}

void ScreenBatch::Flush() {
    if (vertices_.empty() || !ok()) {
        // Dropped even when the program failed to build, so the list cannot grow from frame to
        // frame.
        vertices_.clear();
        return;
    }
    glBindTexture(GL_TEXTURE_2D, current_);
    mesh_.Draw(GL_TRIANGLES, vertices_.data(), vertices_.size());
    vertices_.clear();
}

void ScreenBatch::End() {
    Flush();
    glBindTexture(GL_TEXTURE_2D, 0);
    // The depth mask also governs glClear, so leaving it off would stop a later depth clear.
    glDepthMask(GL_TRUE);
}

}  // namespace frontend
