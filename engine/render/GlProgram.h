// A linked GL program with its uniform locations cached by name. Only the renderer uses it.
#pragma once

#include <GLES3/gl3.h>

#include <string>
#include <unordered_map>

namespace Engine {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; on failure returns false with the driver's log in error.
    bool Build(const char* name, const char* vertex, const char* fragment, std::string& error);
    void Use() const { glUseProgram(_program); }
    GLint Uniform(const char* name);
    GLuint Handle() const { return _program; }

private:
    GLuint _program = 0;
    std::unordered_map<std::string, GLint> _uniforms;
};

} // namespace Engine
