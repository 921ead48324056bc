#pragma once
// A vertex array whose buffer is refilled every frame (lines, particles, the interface). The
// buffer only grows, so a steady frame allocates nothing on either side.
#include <cstddef>
#include <initializer_list>

#include "frontend/gl_handle.h"

namespace frontend {

struct VertexAttribute {
    GLuint location;
    GLint components;
    size_t offset;  // bytes into the vertex
};

class DynamicMesh {
public:
    DynamicMesh(size_t vertexSize, std::initializer_list<VertexAttribute> attributes);

    // Uploads `count` vertices and draws them as `mode`.
    void Draw(GLenum mode, const void* vertices, size_t count);

private:
    size_t vertexSize_;
    size_t capacity_ = 0;  // bytes
    GlVertexArray vertexArray_;
    GlBuffer buffer_;
};

}  // namespace frontend
