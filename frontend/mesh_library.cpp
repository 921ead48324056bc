/*
 * Builds the primitives once, at construction, and afterwards draws each by binding its vertex
 * array alone, since that object remembers the index buffer and the attribute layout. Construction
 * and Draw both need a current GL context.
 */
#include "frontend/mesh_library.h"

#include <cstddef>

#include "frontend/primitive_mesh_data.h"

namespace frontend {

void UploadMeshBuffers(GLuint vertexArray, GLuint vertexBuffer, GLuint indexBuffer,
                       const std::vector<MeshVertex>& vertices,
                       const std::vector<uint32_t>& indices) {
    // Must be bound first: the index buffer binding and the attribute settings below are stored in
    // whichever vertex array is bound.
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // This call also captures the buffer now bound to GL_ARRAY_BUFFER; the last argument is a byte
    // offset into it, not an address.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
}

MeshLibrary::MeshLibrary() {
    for (size_t i = 0; i < kMeshCount; ++i) {
        // The slot number doubles as the enum value, which is how Draw finds the mesh again.
        const MeshData data = BuildPrimitiveMesh(static_cast<engine::PrimitiveMesh>(i));
        GpuMesh& gpu = meshes_[i];
        gpu.vertexArray = MakeGlVertexArray();
        gpu.vertices = MakeGlBuffer();
        gpu.indices = MakeGlBuffer();
        gpu.indexCount = static_cast<GLsizei>(data.indices.size());
        UploadMeshBuffers(gpu.vertexArray.get(), gpu.vertices.get(), gpu.indices.get(),
                          data.vertices, data.indices);
    }
    // Unbinds, so a later index buffer bind can't alter the last mesh's vertex array.
    glBindVertexArray(0);
}

void MeshLibrary::Draw(engine::PrimitiveMesh mesh) const {
    const size_t i = static_cast<size_t>(mesh);
    // Values past the table have no buffers here and draw nothing.
    if (i >= kMeshCount) return;
    glBindVertexArray(meshes_[i].vertexArray.get());
    glDrawElements(GL_TRIANGLES, meshes_[i].indexCount, GL_UNSIGNED_INT, nullptr);
}

}  // namespace frontend
