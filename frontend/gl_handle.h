/*
 * Wraps a GL object name in a handle that deletes it exactly once. One template holds the
 * ownership rules, and a small stateless deleter per kind of object picks the matching glDelete
 * call, so a buffer handle cannot be assigned to a texture handle. The Make functions generate a
 * name and pass it straight into its handle.
 */
#pragma once
// Owning, move-only GL object names. They must die while their context is still current, so
// the objects holding them are declared after the context they were made in.
#include <utility>

#include <epoxy/gl.h>

namespace frontend {

// Id 0 means empty, because GL never hands out 0 as the name of such an object. A moved-from
// handle holds 0, and its destructor then deletes nothing.
template <class Deleter>
class GlHandle {
public:
    GlHandle() = default;
    explicit GlHandle(GLuint id) : id_(id) {}
    ~GlHandle() { Reset(); }
    GlHandle(GlHandle&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    GlHandle& operator=(GlHandle&& other) noexcept {
        // Without this check a self-move would delete the object it is meant to keep.
        if (this != &other) {
            Reset();
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;

    GLuint get() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    // Clearing the id makes a second Reset, or the destructor after one, do nothing.
    void Reset() {
        if (id_ != 0) Deleter{}(id_);
        id_ = 0;
    }

private:
    GLuint id_ = 0;
};

struct GlBufferDeleter {
    void operator()(GLuint id) const { glDeleteBuffers(1, &id); }
};
struct GlVertexArrayDeleter {
    void operator()(GLuint id) const { glDeleteVertexArrays(1, &id); }
};
struct GlTextureDeleter {
    void operator()(GLuint id) const { glDeleteTextures(1, &id); }
};
struct GlProgramDeleter {
    void operator()(GLuint id) const { glDeleteProgram(id); }
};
struct GlShaderDeleter {
    void operator()(GLuint id) const { glDeleteShader(id); }
};

using GlBuffer = GlHandle<GlBufferDeleter>;
using GlVertexArray = GlHandle<GlVertexArrayDeleter>;
using GlTexture = GlHandle<GlTextureDeleter>;
using GlProgramName = GlHandle<GlProgramDeleter>;
using GlShaderName = GlHandle<GlShaderDeleter>;

inline GlBuffer MakeGlBuffer() {
    GLuint id = 0;
    glGenBuffers(1, &id);
    return GlBuffer(id);
}

inline GlVertexArray MakeGlVertexArray() {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    return GlVertexArray(id);
}

inline GlTexture MakeGlTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    return GlTexture(id);
}

}  // namespace frontend
