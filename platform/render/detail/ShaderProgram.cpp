/*
 * Turns a pair of GLSL sources into a linked GL program, or throws with the driver's log.
 * LinkProgram compiles the vertex stage and then the fragment stage through Compile, so a broken
 * vertex shader is reported before the fragment source is looked at. Both stages are then
 * attached, linked and detached, and the link result is checked before the program is handed to
 * the caller.
 */
#include "platform/render/detail/ShaderProgram.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace render {

namespace {

template <class Shader>
Shader Compile(std::string_view name, const char* stage, std::string_view source) {
    Shader shader = Shader::Create();
    const char* text = source.data();
    // The length is passed explicitly because a string_view need not end in a null character.
    const GLint length = static_cast<GLint>(source.size());
    glShaderSource(shader.Id(), 1, &text, &length);
    glCompileShader(shader.Id());
    GLint ok = GL_FALSE;
    glGetShaderiv(shader.Id(), GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint size = 0;
        glGetShaderiv(shader.Id(), GL_INFO_LOG_LENGTH, &size);
        // At least one zeroed byte, so that log.data() is a valid empty string even when the
        // driver reports a length of 0.
        std::vector<char> log(static_cast<std::size_t>(std::max(size, 1)));
        glGetShaderInfoLog(shader.Id(), size, nullptr, log.data());
        throw std::runtime_error(std::string(name) + ": the " + stage + " shader does not compile: " + log.data());
    }
    return shader;
}

}  // namespace

GlProgram LinkProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource) {
    const auto vs = Compile<GlVertexShader>(name, "vertex", vertexSource);
    const auto fs = Compile<GlFragmentShader>(name, "fragment", fragmentSource);
    GlProgram program = GlProgram::Create();
    glAttachShader(program.Id(), vs.Id());
    glAttachShader(program.Id(), fs.Id());
    glLinkProgram(program.Id());
    // A linked program no longer needs its shaders; left attached, deleted ones would live on as
    // long as the program.
    glDetachShader(program.Id(), vs.Id());
    glDetachShader(program.Id(), fs.Id());
    GLint ok = GL_FALSE;
    glGetProgramiv(program.Id(), GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint size = 0;
        glGetProgramiv(program.Id(), GL_INFO_LOG_LENGTH, &size);
        std::vector<char> log(static_cast<std::size_t>(std::max(size, 1)));
        glGetProgramInfoLog(program.Id(), size, nullptr, log.data());
        throw std::runtime_error(std::string(name) + ": the program does not link: " + log.data());
    }
    return program;
}

}  // namespace render
