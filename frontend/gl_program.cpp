/*
 * Builds a program from two shader sources and stops at the first stage that fails, keeping the
 * driver's log under the program's name. Temporary handles own the shaders and the unfinished
 * program, so an early return frees them. Only a program that linked is moved into the member,
 * which is why ok() needs nothing but a look at the handle.
 */
#include "frontend/gl_program.h"

#include <vector>

namespace frontend {
namespace {

// The reported length includes the closing zero byte and is 0 when there is no log. A buffer of at
// least one zeroed char keeps data() a valid string in that case.
std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

// On failure the log is read before Reset deletes the shader, and the caller sees an empty handle.
GlShaderName Compile(GLenum stage, const char* source, std::string& error) {
    GlShaderName shader(glCreateShader(stage));
    glShaderSource(shader.get(), 1, &source, nullptr);
    glCompileShader(shader.get());
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        error = ShaderLog(shader.get());
        shader.Reset();
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(std::string_view name, const char* vertexSource, const char* fragmentSource) {
    std::string why;
    GlShaderName vertex = Compile(GL_VERTEX_SHADER, vertexSource, why);
    if (!vertex) {
        error_ = std::string(name) + " vertex shader: " + why;
        return;
    }
    GlShaderName fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, why);
    if (!fragment) {
        error_ = std::string(name) + " fragment shader: " + why;
        return;
    }
    GlProgramName program(glCreateProgram());
    glAttachShader(program.get(), vertex.get());
    glAttachShader(program.get(), fragment.get());
    glLinkProgram(program.get());
    GLint linked = GL_FALSE;
    glGetProgramiv(program.get(), GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        error_ = std::string(name) + " link: " + ProgramLog(program.get());
        return;
    }
    // A deleted shader lives on while it is attached, so detaching lets the two handles really
    // free them on return.
    glDetachShader(program.get(), vertex.get());
    glDetachShader(program.get(), fragment.get());
    program_ = std::move(program);
}

// The name is looked up on each call, so callers should keep the location.
GLint GlProgram::Uniform(const char* name) const {
    return glGetUniformLocation(program_.get(), name);
}

}  // namespace frontend
