/*
 * Copies vertices into one growing GL buffer and draws them at once. The constructor records the
 * attribute layout in the vertex array, so Draw only binds, refills and draws.
 */
#include "frontend/dynamic_mesh.h"

namespace frontend {

DynamicMesh::DynamicMesh(size_t vertexSize, std::initializer_list<VertexAttribute> attributes)
    : vertexSize_(vertexSize), vertexArray_(MakeGlVertexArray()), buffer_(MakeGlBuffer()) {
    glBindVertexArray(vertexArray_.get());
    // glVertexAttribPointer captures the buffer bound at that moment, so this bind must come
    // first.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.get());
    for (const VertexAttribute& a : attributes) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.components, GL_FLOAT, GL_FALSE,
                              static_cast<GLsizei>(vertexSize),
                              reinterpret_cast<const void*>(a.offset));
    }
    glBindVertexArray(0);
}

void DynamicMesh::Draw(GLenum mode, const void* vertices, size_t count) {
    if (count == 0) return;
    const size_t bytes = count * vertexSize_;
    glBindVertexArray(vertexArray_.get());
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.get());
    if (bytes > capacity_) {
        // Twice the need: 100 vertices of 12 bytes reserve 2400 bytes, so up to 200 fit before the
        // next reallocation.
        capacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices);
    glDrawArrays(mode, 0, static_cast<GLsizei>(count));
    glBindVertexArray(0);
}

}  // namespace frontend
