// The interface shader (pictures, signed-distance text with outline, analytic rounded shapes)
// and the draw loop.
#include "engine/ui/UiRenderer.h"

#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/render/DriverTime.h"
#include "engine/ui/DriverAllocations.h"
#include "engine/ui/UiOpaqueCover.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <string>

namespace Engine {

namespace {

const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aOutlineColor;
layout(location = 6) in float aMode;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vShape;
out vec4 vOutlineColor;
flat out int vMode;
void main() {
    vec2 ndc = aPosition / uScreen * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    vOutlineColor = aOutlineColor;
    vMode = int(aMode + 0.5);
}
)";

// Output is premultiplied. Edge widths come from fwidth, so edges are about one pixel soft at
// every scale.
const char* kFragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D uTexture;
uniform int uKind;
uniform vec4 uOutlineColor;
uniform float uOutlineWidth;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vShape;
in vec4 vOutlineColor;
flat in int vMode;
out vec4 fragColor;
vec4 Premultiply(vec4 c) { return vec4(c.rgb * c.a, c.a); }
void main() {
    int mode = vMode;
    if (mode == 0) {
        mode = uKind == 1 ? 2 : 1;
    }
    if (mode == 1) {
        fragColor = Premultiply(texture(uTexture, vUv) * vColor);
    } else if (mode == 2) {
        float d = texture(uTexture, vUv).r;
        float outline = vMode == 0 ? uOutlineWidth : vShape.y;
        vec4 outlineColor = vMode == 0 ? uOutlineColor : vOutlineColor;
        float w = max(fwidth(d) * 0.7, 0.001);
        float fill = smoothstep(0.5 - w, 0.5 + w, d);
        float around = outline > 0.0 ? smoothstep(0.5 - outline - w, 0.5 - outline + w, d) : 0.0;
        vec4 f = Premultiply(vColor) * fill;
        fragColor = f + Premultiply(outlineColor) * around * (1.0 - f.a);
    } else {
        vec2 halfSize = vShape.xy;
        float radius = vShape.z;
        vec2 q = abs(vLocal) - halfSize + radius;
        float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        float aa = max(fwidth(dist), 0.0001);
        float coverage = clamp(0.5 - dist / aa, 0.0, 1.0);
        float inner = vShape.w > 0.0 ? clamp(0.5 - (dist + vShape.w) / aa, 0.0, 1.0) : coverage;
        fragColor = Premultiply(vColor) * inner + Premultiply(vOutlineColor) * (coverage - inner);
    }
}
)";

GLuint Compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw Error(Format("UI shader does not compile: {0}", log));
    }
    return shader;
}

} // namespace

UiRenderer::~UiRenderer() {
    Release();
}

void UiRenderer::Create() {
    DriverAllocations driver;
    const GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    _program = glCreateProgram();
    glAttachShader(_program, vs);
    glAttachShader(_program, fs);
    glLinkProgram(_program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(_program, sizeof log, nullptr, log);
        throw Error(Format("UI shader does not link: {0}", log));
    }
    _uScreen = glGetUniformLocation(_program, "uScreen");
    _uTexture = glGetUniformLocation(_program, "uTexture");
    _uKind = glGetUniformLocation(_program, "uKind");
    _uOutlineColor = glGetUniformLocation(_program, "uOutlineColor");
    _uOutlineWidth = glGetUniformLocation(_program, "uOutlineWidth");

    GLuint names[2];
    glGenVertexArrays(1, &_vao);
    glGenBuffers(2, names);
    _vbo = names[0];
    _ibo = names[1];
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    const auto stride = GLsizei(sizeof(UiVertex));
    auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, local)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(UiVertex, shape)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(UiVertex, outlineColor)));
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 1, GL_UNSIGNED_BYTE, GL_FALSE, stride, at(offsetof(UiVertex, mode)));
    glBindVertexArray(0);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    _created = true;
}

void UiRenderer::Release() {
    if (!_created) {
        return;
    }
    for (auto& [id, texture] : _textures) {
        glDeleteTextures(1, &texture.glName);
    }
    _textures.clear();
    glDeleteTextures(1, &_white);
    const GLuint buffers[2] = {_vbo, _ibo};
    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &_vao);
    glDeleteProgram(_program);
    _created = false;
}

uint32_t UiRenderer::TextureFor(uint32_t id, const UiTextures& textures) {
    const UiTextureData* data = id ? textures.Find(id) : nullptr;
    if (!data || data->pixels.empty()) {
        return _white;
    }
    Texture& texture = _textures[id];
    if (texture.glName != 0 && texture.version == data->version) {
        return texture.glName;
    }
    // A changed picture gets a fresh texture object: specifying the old one again while queued
    // draws still read it would make the driver finish all of them first. The old name is
    // deleted at once; the driver keeps its storage until those draws are done.
    if (texture.glName != 0) {
        glDeleteTextures(1, &texture.glName);
    }
    glGenTextures(1, &texture.glName);
    glBindTexture(GL_TEXTURE_2D, texture.glName);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool single = data->channels == 1;
    glTexImage2D(GL_TEXTURE_2D, 0, single ? GL_R8 : GL_RGBA8, data->width, data->height, 0,
                 single ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, data->pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    texture.version = data->version;
    return texture.glName;
}

void UiRenderer::FreeRemoved(const UiTextures& textures) {
    if (textures.Removals() == _seenRemovals) {
        return;
    }
    _seenRemovals = textures.Removals();
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (!textures.Find(it->first)) {
            glDeleteTextures(1, &it->second.glName);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void UiRenderer::Draw(const UiDrawList& list, const UiTextures& textures, Vec2i drawableSize,
                      uint32_t firstIndex) {
    _lastDrawCalls = 0;
    if (_created) {
        FreeRemoved(textures);
    }
    if (list.commands.empty() || list.indices.empty()) {
        return;
    }
    if (!_created) {
        Create();
        _seenRemovals = textures.Removals();
    }
    // Hands the list to the driver: its time is told apart from ours (see DriverTime).
    DriverTime::Scope driverTime;
    glViewport(0, 0, drawableSize.x, drawableSize.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(_program);
    // The list is laid out for its own screen size; a different drawable stretches it.
    const Vec2 screen = list.screenSize.x > 0.f ? list.screenSize : Vec2(drawableSize);
    glUniform2f(_uScreen, screen.x, screen.y);
    glUniform1i(_uTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.vertices.size() * sizeof(UiVertex)), list.vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.indices.size() * sizeof(uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
    const Vec2 toPixels = Vec2(drawableSize) / screen;
    for (const UiDrawCommand& command : list.commands) {
        const uint32_t end = command.firstIndex + command.indexCount;
        const uint32_t first = std::max(command.firstIndex, firstIndex);
        if (first >= end) {
            continue;
        }
        glBindTexture(GL_TEXTURE_2D, TextureFor(command.texture, textures));
        glUniform1i(_uKind, command.kind == UiTextureKind::SdfAlpha ? 1 : 0);
        const Color outline =
            Color(float(command.outlineColor & 0xFFu), float((command.outlineColor >> 8u) & 0xFFu),
                  float((command.outlineColor >> 16u) & 0xFFu), float(command.outlineColor >> 24u)) /
            255.f;
        glUniform4f(_uOutlineColor, outline.x, outline.y, outline.z, outline.w);
        glUniform1f(_uOutlineWidth, command.outlineWidth);
        const bool clipped =
            command.clip.x > 0.f || command.clip.y > 0.f || command.clip.z < 1e8f || command.clip.w < 1e8f;
        if (clipped) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(GLint(command.clip.x * toPixels.x),
                      GLint(float(drawableSize.y) - (command.clip.y + command.clip.w) * toPixels.y),
                      GLsizei(command.clip.z * toPixels.x), GLsizei(command.clip.w * toPixels.y));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        DriverAllocations driver; // llvmpipe compiles shader variants on first use
        glDrawElements(GL_TRIANGLES, GLsizei(end - first), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(size_t(first) * sizeof(uint32_t)));
        ++_lastDrawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
}

void UiRenderer::DrawOverCover(const UiDrawList& list, const UiTextures& textures, Vec2i drawableSize,
                               uint32_t coverIndex) {
    const std::optional<uint32_t> flat = FlatCoverColor(list, coverIndex);
    if (!flat) {
        Draw(list, textures, drawableSize, coverIndex);
        return;
    }
    {
        // Blended with (ONE, ONE_MINUS_SRC_ALPHA) an opaque colour replaces what is there, so
        // clearing to it leaves the same bytes; 8-bit channels convert back exactly.
        DriverTime::Scope driverTime;
        const uint32_t c = *flat;
        glViewport(0, 0, drawableSize.x, drawableSize.y);
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(float(c & 0xFFu) / 255.f, float((c >> 8u) & 0xFFu) / 255.f,
                     float((c >> 16u) & 0xFFu) / 255.f, float(c >> 24u) / 255.f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    Draw(list, textures, drawableSize, coverIndex + 6);
}

} // namespace Engine
