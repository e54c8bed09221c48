// A distance-field font atlas as shipped content: a JSON file with the glyph metrics and the
// settings they were made with, and beside it a grey PNG of the atlas (named by its "atlas"
// field). The tool hatchling-fonts writes both from the TrueType file; the game reads them at
// start instead of rasterising every glyph again (a fifth of a second on each start).
#pragma once

#include "engine/core/Json.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

struct FontAtlasFile {
    Json description = Json::object(); // everything but the pixels
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // one byte per texel, rows top to bottom
};

// Reads the JSON and the PNG it names, checks that the file was made with `settings` (the
// maker's parameters: a file made with others would draw wrongly) and that the picture has the
// size the JSON gives. Throws Error naming the file and the field.
FontAtlasFile ReadFontAtlasFile(const std::filesystem::path& file, const Json& settings);
// Writes the PNG (beside file, named by description["atlas"]) and then the JSON. Throws Error.
void WriteFontAtlasFile(const std::filesystem::path& file, const FontAtlasFile& atlas);

// Field access for the readers of the description: every failure names the file and the field.
class FontAtlasFields {
public:
    explicit FontAtlasFields(std::filesystem::path file) : _file(std::move(file)) {}

    const Json& Member(const Json& parent, const char* key, const std::string& at) const;
    float Number(const Json& value, const std::string& at) const;
    int Integer(const Json& value, const std::string& at) const;
    Vec2 Pair(const Json& value, const std::string& at) const;
    Vec4 Quad(const Json& value, const std::string& at) const;
    [[noreturn]] void Fail(const std::string& at, const std::string& what) const;

private:
    std::filesystem::path _file;
};

} // namespace Engine
