#pragma once
// A linked vertex + fragment shader program with its uniforms looked up by name once.
#include <string>
#include <string_view>

#include "frontend/gl_handle.h"

namespace frontend {

class GlProgram {
public:
    // Compiles and links; on failure the program is empty and error() says why.
    GlProgram(std::string_view name, const char* vertexSource, const char* fragmentSource);

    bool ok() const { return static_cast<bool>(program_); }
    const std::string& error() const { return error_; }
    GLuint id() const { return program_.get(); }
    void Use() const { glUseProgram(program_.get()); }
    // -1 for a uniform the compiler dropped; GL ignores writes to -1.
    GLint Uniform(const char* name) const;

private:
    GlProgramName program_;
    std::string error_;
};

}  // namespace frontend
