// A signed-distance font: glyphs of a TrueType file rendered by stb_truetype into a
// single-channel atlas, so text stays sharp at every size and can carry outlines. The game reads
// the atlas that hatchling-fonts made and shipped (content/fonts/), rendering the TTF itself only
// when that file is missing or damaged. Measures and lays out text (alignment, wrapping) without
// any GPU, so layout tests run headless.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UiDrawList.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

struct UiGlyph {
    Vec4 uv{0.f};        // x, y, width, height in the atlas (0..1)
    Vec2 offset{0.f};    // top-left of the bitmap from the pen position, atlas pixels (y down)
    Vec2 size{0.f};      // bitmap size, atlas pixels
    float advance = 0.f; // atlas pixels
};

struct UiTextLine {
    std::u32string text;
    float width = 0.f; // at the requested size
};

class UiFont {
public:
    // Size at which glyphs are rendered into the atlas, and the distance range around edges.
    static constexpr float kAtlasPixelHeight = 64.f;
    static constexpr int kPadding = 8;
    static constexpr float kDistanceScale = 16.f; // atlas value steps per pixel (of 255)

    // The shipped atlas of the display font, under the content folder.
    static constexpr const char* kAtlasFile = "fonts/interface.json";

    // Loads and renders the atlas; throws Error naming the file when it cannot.
    static UiFont Load(const std::filesystem::path& file);
    // The project's display font: content/fonts/ first, then the Debian package's location.
    static std::filesystem::path FindDefault(const std::filesystem::path& contentRoot);
    // The shipped atlas (kAtlasFile); when it is missing or damaged, a warning naming the file
    // and the fault, then the TTF rendered here (slower, same text). Throws when neither works.
    static UiFont LoadDefault(const std::filesystem::path& contentRoot);
    // An atlas file written by SaveAtlasFile; throws Error naming the file and the field.
    static UiFont LoadAtlasFile(const std::filesystem::path& file);
    // Writes the atlas file and its PNG beside it; source names the TTF it came from.
    void SaveAtlasFile(const std::filesystem::path& file, const std::string& source) const;
    // The characters the atlas holds (where the font has them).
    static std::vector<char32_t> Charset();

    const UiTextureData& Atlas() const { return _atlas; }
    UiTextureData TakeAtlasCopy() const { return _atlas; }
    // Where nothing draws, only the glyph metrics are used.
    void ReleaseAtlasPixels() { std::vector<uint8_t>().swap(_atlas.pixels); }

    // Line height, ascent and widths at a size in the caller's units (font size = line em).
    float LineHeight(float size) const { return _lineHeight * size / kAtlasPixelHeight; }
    float Ascent(float size) const { return _ascent * size / kAtlasPixelHeight; }
    float Width(std::u32string_view text, float size) const;
    Vec2 Measure(std::string_view utf8, float size, float maxWidth = 0.f) const;
    // Breaks at newlines and, with maxWidth > 0, at spaces so that lines fit (a word longer
    // than the width stays whole on its own line).
    std::vector<UiTextLine> Layout(std::string_view utf8, float size, float maxWidth) const;

    const UiGlyph* Glyph(char32_t codepoint) const;
    float Kerning(char32_t a, char32_t b) const; // atlas pixels

    // Converts an outline width in the caller's units at a size to distance units (0..0.5).
    static float OutlineToDistance(float outline, float size);

    static std::u32string DecodeUtf8(std::string_view text);

private:
    std::unordered_map<char32_t, UiGlyph> _glyphs;
    std::unordered_map<uint64_t, float> _kerning;
    UiTextureData _atlas;
    float _lineHeight = 0.f;
    float _ascent = 0.f;
};

} // namespace Engine
