/*
 * Turns two shader sources into a linked GL program; on failure it logs the driver's message,
 * deletes what it had created and returns 0. A GL context must be current on the calling thread.
 */
#include "platform/render/GlProgram.h"

#include "platform/log/Log.h"

#include <string>

namespace wb {

namespace {

GLuint compile(GLenum type, const char* source, std::string_view what) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        glGetShaderInfoLog(shader, sizeof text, nullptr, text);
        log::error(std::string(what) + ": a shader does not compile: " + text);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GLuint linkGlProgram(const char* vertexSource, const char* fragmentSource, std::string_view what) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, what);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, what);
    // Both shaders are compiled before either result is checked, so one run logs the errors of
    // both.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader just marks it; GL frees it once the program goes, which leaves
    // the caller a single handle to delete.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        glGetProgramInfoLog(program, sizeof text, nullptr, text);
        log::error(std::string(what) + ": a shader program does not link: " + text);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

} // namespace wb
