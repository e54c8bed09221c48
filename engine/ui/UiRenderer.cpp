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
#include <cmath>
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
// every scale. One program per way of colouring (pictures, text, shapes, and shapes whose edge
// lies off screen), chosen per run of triangles: a software rasteriser runs every branch of a
// shader for every pixel, masked, so one program holding all of them paid for two texture
// reads, the text's edge and the shape's distance on every pixel of every quad. Where a shape's
// edge cannot reach the screen (a dimmer or the veil over the whole screen) every pixel it
// reaches is fully inside it, where the shape's expression comes to its colour exactly
// (coverage and inner are 1, the outline's share 0), so its own program gives just that.
const char* kFragmentShader = R"(
precision highp float;
uniform sampler2D uTexture;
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
#if UI_MODE == 1
    fragColor = Premultiply(texture(uTexture, vUv) * vColor);
#elif UI_MODE == 4
    fragColor = Premultiply(vColor);
#elif UI_MODE == 2
    float d = texture(uTexture, vUv).r;
    float outline = vMode == 0 ? uOutlineWidth : vShape.y;
    vec4 outlineColor = vMode == 0 ? uOutlineColor : vOutlineColor;
    float w = max(fwidth(d) * 0.7, 0.001);
    float fill = smoothstep(0.5 - w, 0.5 + w, d);
    float around = outline > 0.0 ? smoothstep(0.5 - outline - w, 0.5 - outline + w, d) : 0.0;
    vec4 f = Premultiply(vColor) * fill;
    fragColor = f + Premultiply(outlineColor) * around * (1.0 - f.a);
#else
    vec2 halfSize = vShape.xy;
    float radius = vShape.z;
    vec2 q = abs(vLocal) - halfSize + radius;
    float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    float aa = max(fwidth(dist), 0.0001);
    float coverage = clamp(0.5 - dist / aa, 0.0, 1.0);
    float inner = vShape.w > 0.0 ? clamp(0.5 - (dist + vShape.w) / aa, 0.0, 1.0) : coverage;
    fragColor = Premultiply(vColor) * inner + Premultiply(vOutlineColor) * (coverage - inner);
#endif
}
)";

GLuint Compile(GLenum type, const char* source, const char* prefix = "") {
    const GLuint shader = glCreateShader(type);
    const char* parts[2] = {prefix, source};
    glShaderSource(shader, 2, parts, nullptr);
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

// Whether every pixel on screen that the triangle reaches lies fully inside its shape: one flat
// colour (a gradient is left to the shape's own program), unturned (the local frame is the
// screen's, moved), the soft edge, the corners and the outline all beyond the screen.
bool EdgeOffScreen(const UiDrawList& list, uint32_t triangle, Vec2 screen, float pixel) {
    const UiVertex* v[3];
    for (int i = 0; i < 3; ++i) {
        const uint32_t index = list.indices[triangle + i];
        if (index >= list.vertices.size()) {
            return false;
        }
        v[i] = &list.vertices[index];
    }
    const Vec2 centre = v[0]->position - v[0]->local;
    for (const UiVertex* vertex : v) {
        if (vertex->mode != UiVertexMode::Shape || vertex->color != v[0]->color ||
            vertex->shape != v[0]->shape) {
            return false;
        }
        const Vec2 d = vertex->position - vertex->local - centre;
        if (std::abs(d.x) > 0.01f || std::abs(d.y) > 0.01f) {
            return false;
        }
    }
    const Vec4& shape = v[0]->shape; // half width, half height, corner radius, outline width
    const float margin = shape.z + shape.w + 2.f * pixel;
    return centre.x - shape.x <= -margin && centre.y - shape.y <= -margin &&
           centre.x + shape.x >= screen.x + margin && centre.y + shape.y >= screen.y + margin;
}

} // namespace

UiRenderer::~UiRenderer() {
    Release();
}

void UiRenderer::Create() {
    DriverAllocations driver;
    const GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
    for (int mode = 0; mode < kColourings; ++mode) {
        const std::string prefix = Format("#version 300 es\n#define UI_MODE {0}\n", mode + 1);
        const GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader, prefix.c_str());
        Program& program = _programs[mode];
        program.name = glCreateProgram();
        glAttachShader(program.name, vs);
        glAttachShader(program.name, fs);
        glLinkProgram(program.name);
        glDeleteShader(fs);
        GLint ok = 0;
        glGetProgramiv(program.name, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[1024] = {};
            glGetProgramInfoLog(program.name, sizeof log, nullptr, log);
            glDeleteShader(vs);
            throw Error(Format("UI shader does not link: {0}", log));
        }
        program.screen = glGetUniformLocation(program.name, "uScreen");
        program.texture = glGetUniformLocation(program.name, "uTexture");
        program.outlineColor = glGetUniformLocation(program.name, "uOutlineColor");
        program.outlineWidth = glGetUniformLocation(program.name, "uOutlineWidth");
    }
    glDeleteShader(vs);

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
    for (Program& program : _programs) {
        glDeleteProgram(program.name);
        program = Program{};
    }
    _created = false;
}

void UiRenderer::WaitUntilDrawn() {
    DriverTime::Scope driverTime;
    glFinish();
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
    // The list is laid out for its own screen size; a different drawable stretches it.
    const Vec2 screen = list.screenSize.x > 0.f ? list.screenSize : Vec2(drawableSize);
    for (Program& program : _programs) {
        glUseProgram(program.name);
        glUniform2f(program.screen, screen.x, screen.y);
        glUniform1i(program.texture, 0);
    }
    int bound = -1;
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.vertices.size() * sizeof(UiVertex)), list.vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.indices.size() * sizeof(uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
    const Vec2 toPixels = Vec2(drawableSize) / screen;
    // One pixel of the drawable in the list's units: the shape's soft edge is about this wide.
    const float pixel = std::max({1.f, 1.f / toPixels.x, 1.f / toPixels.y});
    for (const UiDrawCommand& command : list.commands) {
        const uint32_t end =
            std::min<uint32_t>(command.firstIndex + command.indexCount, uint32_t(list.indices.size()));
        const uint32_t first = std::max(command.firstIndex, firstIndex);
        if (first >= end) {
            continue;
        }
        glBindTexture(GL_TEXTURE_2D, TextureFor(command.texture, textures));
        const Color outline =
            Color(float(command.outlineColor & 0xFFu), float((command.outlineColor >> 8u) & 0xFFu),
                  float((command.outlineColor >> 16u) & 0xFFu), float(command.outlineColor >> 24u)) /
            255.f;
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
        // Runs of triangles coloured the same way, each drawn with its own program. A
        // triangle's way is its last vertex's (the one a flat input is taken from).
        const int commandColouring = command.kind == UiTextureKind::SdfAlpha ? 1 : 0;
        auto colouring = [&](uint32_t triangle) {
            const uint32_t vertex = list.indices[triangle + 2];
            const UiVertexMode mode =
                vertex < list.vertices.size() ? list.vertices[vertex].mode : UiVertexMode::AsCommand;
            if (mode == UiVertexMode::Shape && EdgeOffScreen(list, triangle, screen, pixel)) {
                return kFlatShape;
            }
            return mode == UiVertexMode::AsCommand ? commandColouring : int(mode) - 1;
        };
        for (uint32_t run = first; run + 3 <= end;) {
            const int way = colouring(run);
            uint32_t runEnd = run + 3;
            while (runEnd + 3 <= end && colouring(runEnd) == way) {
                runEnd += 3;
            }
            Program& program = _programs[std::clamp(way, 0, kColourings - 1)];
            if (bound != way) {
                glUseProgram(program.name);
                bound = way;
            }
            glUniform4f(program.outlineColor, outline.x, outline.y, outline.z, outline.w);
            glUniform1f(program.outlineWidth, command.outlineWidth);
            DriverAllocations driver; // llvmpipe compiles shader variants on first use
            glDrawElements(GL_TRIANGLES, GLsizei(runEnd - run), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(size_t(run) * sizeof(uint32_t)));
            ++_lastDrawCalls;
            run = runEnd;
        }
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
