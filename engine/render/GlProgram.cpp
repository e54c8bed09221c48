// Shader compilation and linking with readable errors.
#include "engine/render/GlProgram.h"

#include "engine/core/Format.h"

#include <vector>

namespace Engine {

namespace {
// Builds a GL program from vertex and fragment source and looks up its uniforms. Build sends each
// source through Compile, which returns 0 and fills the log on failure, then links the two shaders
// and names the failing stage in the error. A failed link sets the handle back to 0, so the
// destructor has nothing to delete. A GL context must be current for all of this, including the
// destruction of a built program.
GLuint Compile(GLenum type, const char* source, std::string& log) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The extra zero byte keeps the text terminated even when the driver reports a log length
        // of 0.
        std::vector<char> text(size_t(length) + 1, '\0');
        glGetShaderInfoLog(shader, length, nullptr, text.data());
        log = text.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
} // namespace

GlProgram::~GlProgram() {
    if (_program) {
        glDeleteProgram(_program);
    }
}

bool GlProgram::Build(const char* name, const char* vertex, const char* fragment, std::string& error) {
    std::string log;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, log);
    if (!vs) {
        error = Format("shader '{0}' (vertex): {1}", name, log);
        return false;
    }
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, log);
    if (!fs) {
        // The vertex shader is not attached to a program yet, so it has to be deleted here or it
        // would leak.
        glDeleteShader(vs);
        error = Format("shader '{0}' (fragment): {1}", name, log);
        return false;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vs);
    glAttachShader(_program, fs);
    glLinkProgram(_program);
    // GL only marks an attached shader for deletion and frees it together with the program, so
    // this suits both a good and a failed link.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(_program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(size_t(length) + 1, '\0');
        glGetProgramInfoLog(_program, length, nullptr, text.data());
        error = Format("shader '{0}' (link): {1}", name, text.data());
        glDeleteProgram(_program);
        _program = 0;
        return false;
    }
    return true;
}

GLint GlProgram::Uniform(const char* name) {
    auto it = _uniforms.find(name);
    if (it != _uniforms.end()) {
        return it->second;
    }
    const GLint location = glGetUniformLocation(_program, name);
    // A name the program lacks gives -1, which is cached too, so the driver is asked once per
    // name. GL ignores uniform writes to location -1.
    _uniforms.emplace(name, location);
    return location;
}

} // namespace Engine
