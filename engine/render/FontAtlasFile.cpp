// Reading and writing the font atlas files, with errors that name the file and the field.
#include "engine/render/FontAtlasFile.h"

#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/render/ImageFile.h"

#include <cmath>

namespace Engine {

namespace {
// Loads and saves a font atlas as a JSON description plus a grey PNG in the same directory.
// Reading checks the format, settings, picture name and size in the JSON before it decodes the
// PNG, then compares the decoded size with the stated one. Writing takes format and size from the
// constant and the struct, whatever the description says, and saves the picture before the JSON.
// FontAtlasFields gives checked access to fields, and its errors carry a path such as "/width".
constexpr int kFormat = 1;
constexpr int kLargestSide = 8192;
} // namespace

// An empty path means the root object and is shown as "/".
void FontAtlasFields::Fail(const std::string& at, const std::string& what) const {
    throw Error(Format("Font atlas '{0}': {1}: {2} (run hatchling-fonts to make it again)", _file.string(),
                       at.empty() ? std::string("/") : at, what));
}

// The result refers into parent, so parent must outlive it. The slash is added here, so callers
// pass "" for the root and a missing key is reported as "/format".
const Json& FontAtlasFields::Member(const Json& parent, const char* key, const std::string& at) const {
    if (!parent.is_object()) {
        Fail(at, "expected an object");
    }
    auto it = parent.find(key);
    if (it == parent.end()) {
        Fail(at + "/" + key, "missing");
    }
    return *it;
}

// Whole numbers pass too, since is_number covers integers and floating-point values.
float FontAtlasFields::Number(const Json& value, const std::string& at) const {
    if (!value.is_number() || !std::isfinite(value.get<double>())) {
        Fail(at, "expected a number");
    }
    return value.get<float>();
}

// A value written as 64.0 is floating-point to the JSON library and is refused, even though it has
// no fraction.
int FontAtlasFields::Integer(const Json& value, const std::string& at) const {
    if (!value.is_number_integer()) {
        Fail(at, "expected a whole number");
    }
    return value.get<int>();
}

Vec2 FontAtlasFields::Pair(const Json& value, const std::string& at) const {
    // The size is checked first, so both elements exist when they are indexed. A bad second
    // element of "/x" is reported as "/x/1".
    if (!value.is_array() || value.size() != 2) {
        Fail(at, "expected 2 numbers");
    }
    return Vec2(Number(value[0], at + "/0"), Number(value[1], at + "/1"));
}

Vec4 FontAtlasFields::Quad(const Json& value, const std::string& at) const {
    if (!value.is_array() || value.size() != 4) {
        Fail(at, "expected 4 numbers");
    }
    return Vec4(Number(value[0], at + "/0"), Number(value[1], at + "/1"), Number(value[2], at + "/2"),
                Number(value[3], at + "/3"));
}

FontAtlasFile ReadFontAtlasFile(const std::filesystem::path& file, const Json& settings) {
    const FontAtlasFields fields(file);
    std::string error;
    std::optional<Json> json = LoadJsonFile(file, error);
    if (!json) {
        throw Error(Format("Font atlas: {0} (run hatchling-fonts to make it)", error));
    }
    FontAtlasFile atlas;
    atlas.description = std::move(*json);
    // Bound after the move, because the contents of json now live in atlas.description.
    const Json& d = atlas.description;
    // Comes before the other fields, so a file of another format is reported as that and not as a
    // missing field further down.
    if (fields.Integer(fields.Member(d, "format", ""), "/format") != kFormat) {
        fields.Fail("/format",
                    Format("format {0} is not the one this game reads ({1})", d["format"].dump(), kFormat));
    }
    // The two values are compared whole: one parameter that differs, is missing or is extra
    // refuses the file. Indexing the const d in the message needs the key to exist, which Member
    // has just established.
    if (fields.Member(d, "settings", "") != settings) {
        fields.Fail("/settings",
                    Format("made with {0}, the game draws with {1}", d["settings"].dump(), settings.dump()));
    }
    const Json& name = fields.Member(d, "atlas", "");
    // The name is joined to the JSON file's directory below, so one with a directory part, such as
    // "sub/a.png" or "../a.png", is refused.
    if (!name.is_string() || name.get<std::string>().empty() ||
        std::filesystem::path(name.get<std::string>()).has_parent_path()) {
        fields.Fail("/atlas", "expected the file name of the picture beside this file");
    }
    const int width = fields.Integer(fields.Member(d, "width", ""), "/width");
    const int height = fields.Integer(fields.Member(d, "height", ""), "/height");
    // A side of 8192 still passes; 0 and 8193 do not. A bad height is reported under "/width" as
    // well, with both numbers in the message.
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) {
        fields.Fail("/width", Format("{0}x{1} is not an atlas size", width, height));
    }
    const std::filesystem::path picture = file.parent_path() / name.get<std::string>();
    if (!LoadGreyPng(picture, atlas.width, atlas.height, atlas.pixels, error)) {
        fields.Fail("/atlas", error);
    }
    // LoadGreyPng filled atlas.width and atlas.height from the picture itself, so this catches a
    // PNG that does not belong to the JSON.
    if (atlas.width != width || atlas.height != height) {
        fields.Fail("/atlas", Format("{0} is {1}x{2}, the file says {3}x{4}", picture.string(), atlas.width,
                                     atlas.height, width, height));
    }
    return atlas;
}

void WriteFontAtlasFile(const std::filesystem::path& file, const FontAtlasFile& atlas) {
    // A copy, so the fields set below do not change the caller's atlas.
    Json description = atlas.description;
    description["format"] = kFormat;
    description["width"] = atlas.width;
    description["height"] = atlas.height;
    // Checked before anything is written, so this failure leaves both files as they were.
    if (!description.contains("atlas") || !description["atlas"].is_string()) {
        throw Error(Format("Font atlas '{0}': no picture name to write", file.string()));
    }
    std::string error;
    const std::filesystem::path picture = file.parent_path() / description["atlas"].get<std::string>();
    // If the picture cannot be written, the throw comes before the JSON is touched.
    if (!WriteGreyPng(picture, atlas.width, atlas.height, atlas.pixels, error)) {
        throw Error(Format("Font atlas: {0}", error));
    }
    // Keys in a fixed order, so a file made again from the same font is the same file.
    Json ordered = Json::object();
    for (const char* key : {"format", "source", "settings", "atlas", "width", "height"}) {
        if (description.contains(key)) {
            ordered[key] = description[key];
        }
    }
    // Adds the keys not listed above and leaves those already copied alone.
    for (auto& [key, value] : description.items()) {
        if (!ordered.contains(key)) {
            ordered[key] = value;
        }
    }
    // One line per glyph and per kerning pair: small, and a changed glyph is a one-line diff.
    std::string text = "{\n";
    size_t keyIndex = 0;
    for (auto& [key, value] : ordered.items()) {
        text += "  " + Json(key).dump() + ": ";
        // The first element decides the layout for the whole array: [[1,2],[3,4]] gets a line for
        // each pair, [1,2] stays on one line. The empty test must come before front(), which needs
        // an element.
        if (value.is_array() && !value.empty() && value.front().is_structured()) {
            text += "[\n";
            for (size_t i = 0; i < value.size(); ++i) {
                text += "    " + value[i].dump() + (i + 1 < value.size() ? ",\n" : "\n");
            }
            text += "  ]";
        } else {
            text += value.dump();
        }
        // JSON allows no comma after the last member. With three keys the counter reaches 1, 2 and
        // 3, and only 1 and 2 are below the size.
        text += ++keyIndex < ordered.size() ? ",\n" : "\n";
    }
    text += "}\n";
    if (!WriteFileAtomically(file, text, error)) {
        throw Error(Format("Font atlas: {0}", error));
    }
}

} // namespace Engine
