// A signed-distance glyph atlas of the printable ASCII range, built from a TrueType file with
// stb_truetype. Text drawn from it stays sharp at any size and takes an outline for free. The
// game reads the atlas hatchling-fonts made and shipped (content/fonts/); building it from the
// TTF is the tool's way, and the game's only when that file is missing or damaged.
#pragma once

#include "engine/core/Math.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

struct SdfGlyph {
    Vec2 offset{0.f}; // of the quad's top-left from the pen, in line-height units, y down
    Vec2 size{0.f};   // in line-height units
    Vec2 uvMin{0.f};
    Vec2 uvMax{0.f};
    float advance = 0.f;
};

class SdfFont {
public:
    // The Debian fonts-comfortaa file, used when the content has no font of its own.
    static constexpr const char* kSystemFont = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";

    // The shipped atlas, under the content folder.
    static constexpr const char* kAtlasFile = "fonts/world-text.json";

    // Renders the atlas from a TrueType file.
    bool Load(const std::filesystem::path& file, std::string& error);
    // The shipped atlas (kAtlasFile); when it is missing or damaged, a warning naming the file
    // and the fault, then the TTF (kSystemFont) rendered here.
    bool LoadDefault(const std::filesystem::path& contentRoot, std::string& error);
    // An atlas file written by SaveAtlasFile; false with an error naming the file and the field.
    bool LoadAtlasFile(const std::filesystem::path& file, std::string& error);
    // Writes the atlas file and its PNG beside it; source names the TTF it came from.
    bool SaveAtlasFile(const std::filesystem::path& file, const std::string& source,
                       std::string& error) const;
    bool Loaded() const { return _width > 0; }

    // Glyph of a character; characters outside the atlas use '?'.
    const SdfGlyph& Glyph(char c) const;
    float Kerning(char a, char b) const;
    float Ascent() const { return _ascent; } // line-height units
    float MeasureWidth(const std::string& text) const;

    int AtlasWidth() const { return _width; }
    int AtlasHeight() const { return _height; }
    const std::vector<uint8_t>& Atlas() const { return _atlas; } // one byte per texel
    // The distance value at the glyph edge (0..1) and how much one unit of distance per
    // line-height changes it: shaders turn this into edges and outlines.
    static constexpr float kEdgeValue = 128.f / 255.f;

    static constexpr int kFirst = 32;
    static constexpr int kLast = 126;

private:
    std::array<SdfGlyph, kLast - kFirst + 1> _glyphs{};
    std::vector<float> _kerning; // pairs, (kLast-kFirst+1)^2
    std::vector<uint8_t> _atlas;
    int _width = 0;
    int _height = 0;
    float _ascent = 0.8f;
};

} // namespace Engine
