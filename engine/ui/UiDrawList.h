// What the interface toolkit hands the renderer each frame: triangles in screen pixels (origin
// top left, y down) with texture coordinates and colours, cut into commands that share a
// texture and a clip rectangle. The renderer draws the commands in order, alpha-blended, on
// top of the 3D scene.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace Engine {

struct UiVertex {
    Vec2 position; // pixels
    Vec2 uv;
    uint32_t color; // RGBA8, r in the lowest byte
};

enum class UiTextureKind : uint8_t {
    Rgba,     // ordinary picture (a white 1x1 texture for flat shapes)
    SdfAlpha, // single-channel signed-distance font atlas; shader applies edge/outline
};

struct UiDrawCommand {
    uint32_t texture = 0; // renderer texture id from the toolkit's texture registry; 0 = white
    UiTextureKind kind = UiTextureKind::Rgba;
    Vec4 clip{0.f, 0.f, 1e9f, 1e9f}; // x, y, width, height in pixels
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    // SdfAlpha only: outline colour and width (in distance units 0..0.5), edge softness.
    uint32_t outlineColor = 0;
    float outlineWidth = 0.f;
    float softness = 0.05f;
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiDrawCommand> commands;
    Vec2 screenSize{0.f};

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

// Textures the interface uses (pictures, font atlases) are registered once; the renderer
// uploads them lazily and keys them by id.
struct UiTextureData {
    uint32_t id = 0;
    int width = 0;
    int height = 0;
    int channels = 4; // 1 (SDF atlas) or 4 (RGBA)
    std::vector<uint8_t> pixels;
    uint64_t version = 1; // bump when pixels change
};

inline uint32_t PackColor(const Color& c) {
    auto b = [](float v) { return uint32_t(Clamp01(v) * 255.f + 0.5f); };
    return b(c.r) | (b(c.g) << 8u) | (b(c.b) << 16u) | (b(c.a) << 24u);
}

} // namespace Engine
