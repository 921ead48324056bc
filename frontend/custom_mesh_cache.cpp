/*
 * Keeps GPU buffers for mesh renderers, one entry per entity id, and sends a mesh again only when
 * its revision or sizes differ from the last upload. A frame runs BeginFrame, the Draw calls, then
 * EndFrame. BeginFrame clears the used marks, Draw sets them, and EndFrame drops the entries left
 * unmarked.
 */
#include "frontend/custom_mesh_cache.h"

#include <algorithm>
#include <cstddef>

#include "engine/render/mesh_renderer.h"
#include "frontend/mesh_library.h"
#include "frontend/primitive_mesh_data.h"

namespace frontend {

void CustomMeshCache::BeginFrame() {
    for (GpuMesh& m : meshes_) m.used = false;
}

void CustomMeshCache::EndFrame() {
    meshes_.erase(
        std::remove_if(meshes_.begin(), meshes_.end(), [](const GpuMesh& m) { return !m.used; }),
        meshes_.end());
}

void CustomMeshCache::Upload(GpuMesh& gpu, const engine::MeshRenderer& renderer) {
    const std::vector<engine::Vector3>& positions = renderer.vertices;
    const std::vector<engine::Vector3>& normals = renderer.normals();
    std::vector<MeshVertex> vertices(positions.size());
    // Both arrays are read with i, so normals() must hold at least one normal per position.
    for (size_t i = 0; i < positions.size(); ++i)
        vertices[i] = {{positions[i].x, positions[i].y, positions[i].z},
                       {normals[i].x, normals[i].y, normals[i].z}};
    std::vector<uint32_t> indices;
    indices.reserve(renderer.triangles.size());
    for (size_t t = 0; t + 3 <= renderer.triangles.size(); t += 3) {
        // A triangle with an index out of range is left out whole, so drawCount can be smaller
        // than indexCount.
        if (!engine::TriangleInRange(renderer.triangles, t, positions.size())) continue;
        for (size_t k = t; k < t + 3; ++k)
            indices.push_back(static_cast<uint32_t>(renderer.triangles[k]));
    }
    if (!gpu.vertexArray) {
        gpu.vertexArray = MakeGlVertexArray();
        gpu.vertices = MakeGlBuffer();
        gpu.indices = MakeGlBuffer();
    }
    UploadMeshBuffers(gpu.vertexArray.get(), gpu.vertices.get(), gpu.indices.get(), vertices,
                      indices);
    gpu.revision = renderer.meshRevision();
    gpu.vertexCount = positions.size();
    // The source size, skipped triangles included: Draw compares it with triangles.size(), and the
    // filtered count would force an upload every frame.
    gpu.indexCount = renderer.triangles.size();
    gpu.drawCount = static_cast<GLsizei>(indices.size());
}

void CustomMeshCache::Draw(const engine::MeshRenderer& renderer) {
    GpuMesh* gpu = nullptr;
    for (GpuMesh& m : meshes_)
        if (m.renderer == renderer.entityId()) gpu = &m;
    if (!gpu) {
        gpu = &meshes_.emplace_back();
        gpu->renderer = renderer.entityId();
    }
    // Scene content fills the fields directly, so sizes catch a change the revision misses.
    if (!gpu->vertexArray || gpu->revision != renderer.meshRevision() ||
        gpu->vertexCount != renderer.vertices.size() ||
        gpu->indexCount != renderer.triangles.size())
        Upload(*gpu, renderer);
    // Marked before the empty check, so a mesh with nothing to draw keeps its entry instead of
    // being uploaded anew each frame.
    gpu->used = true;
    if (gpu->drawCount == 0) return;
    glBindVertexArray(gpu->vertexArray.get());
    glDrawElements(GL_TRIANGLES, gpu->drawCount, GL_UNSIGNED_INT, nullptr);
}

}  // namespace frontend
