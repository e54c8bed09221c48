// Atlas rendering with stb_truetype's distance fields, shelf packing, UTF-8 and line breaking.
#include "engine/ui/UiFont.h"

#include "engine/core/Error.h"
#include "engine/core/Files.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/FontAtlasFile.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Builds and serves a distance-field font: an atlas, glyph metrics and kerning. The data comes
// either from a prepared atlas file or from a TrueType file rendered by Load; LoadDefault tries
// them in that order. SaveAtlasFile writes the description LoadAtlasFile reads, and both take
// their settings from AtlasSettings. Stored measures are pixels at kAtlasPixelHeight, which Width
// scales to the wanted size. Layout decodes UTF-8 and breaks lines by Width, and Measure sums up
// its result. Kerning keys hold the first character in the upper 32 bits, so the order of a pair
// matters.
uint64_t PairKey(char32_t a, char32_t b) {
    return (uint64_t(a) << 32u) | uint64_t(b);
}

// What an atlas file must have been made with to draw like a font rendered here.
Json AtlasSettings() {
    Json charset = Json::array();
    for (char32_t c : UiFont::Charset()) {
        charset.push_back(uint32_t(c));
    }
    return Json{{"pixelHeight", UiFont::kAtlasPixelHeight},
                {"padding", UiFont::kPadding},
                {"distanceScale", UiFont::kDistanceScale},
                {"charset", charset}};
}

Json Numbers(std::initializer_list<float> values) {
    Json list = Json::array();
    for (float v : values) {
        list.push_back(v);
    }
    return list;
}
} // namespace

// Printable ASCII and the few extra signs the interface writes (×, •, …).
std::vector<char32_t> UiFont::Charset() {
    std::vector<char32_t> set;
    for (char32_t c = 32; c < 127; ++c) {
        set.push_back(c);
    }
    // The set is also part of AtlasSettings, so a sign added here changes what an atlas file must
    // have been made with.
    set.insert(set.end(), {U'\u00D7', U'\u2022', U'\u2026', U'\u00B0'});
    return set;
}

UiFont UiFont::LoadDefault(const std::filesystem::path& contentRoot) {
    const std::filesystem::path atlas = contentRoot / kAtlasFile;
    // Only an Error leads to the fallback. If that fails too, for example because no TrueType file
    // is found, its own Error reaches the caller.
    try {
        return LoadAtlasFile(atlas);
    } catch (const Error& e) {
        Log::Warning("{0}; rendering the interface font from its TrueType file instead (slower start)",
                     e.what());
    }
    return Load(FindDefault(contentRoot));
}

// Each value is read together with its path in the description, such as /glyphs/3/uv, so that a
// complaint can point at the exact entry.
UiFont UiFont::LoadAtlasFile(const std::filesystem::path& file) {
    FontAtlasFile atlas = ReadFontAtlasFile(file, AtlasSettings());
    const FontAtlasFields f(file);
    const Json& d = atlas.description;
    UiFont font;
    font._lineHeight = f.Number(f.Member(d, "lineHeight", ""), "/lineHeight");
    font._ascent = f.Number(f.Member(d, "ascent", ""), "/ascent");
    const Json& glyphs = f.Member(d, "glyphs", "");
    if (!glyphs.is_array()) {
        f.Fail("/glyphs", "expected a list");
    }
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const std::string at = Format("/glyphs/{0}", i);
        const Json& g = glyphs[i];
        const int code = f.Integer(f.Member(g, "code", at), at + "/code");
        // 0x10FFFF is the last Unicode code point.
        if (code < 0 || code > 0x10FFFF) {
            f.Fail(at + "/code", "not a character");
        }
        UiGlyph glyph;
        glyph.uv = f.Quad(f.Member(g, "uv", at), at + "/uv");
        glyph.offset = f.Pair(f.Member(g, "offset", at), at + "/offset");
        glyph.size = f.Pair(f.Member(g, "size", at), at + "/size");
        glyph.advance = f.Number(f.Member(g, "advance", at), at + "/advance");
        // The uv holds x, y, width and height, so the far edge is a sum: x 0.9 with width 0.2 ends
        // at 1.1 and is refused.
        if (glyph.uv.x < 0.f || glyph.uv.y < 0.f || glyph.uv.x + glyph.uv.z > 1.f ||
            glyph.uv.y + glyph.uv.w > 1.f) {
            f.Fail(at + "/uv", "outside the atlas");
        }
        // If a code is listed twice, the later entry replaces the earlier one.
        font._glyphs[char32_t(code)] = glyph;
    }
    const Json& kerning = f.Member(d, "kerning", "");
    if (!kerning.is_array()) {
        f.Fail("/kerning", "expected a list");
    }
    for (size_t i = 0; i < kerning.size(); ++i) {
        const std::string at = Format("/kerning/{0}", i);
        const Json& k = kerning[i];
        if (!k.is_array() || k.size() != 3) {
            f.Fail(at, "expected [first, second, advance]");
        }
        const int a = f.Integer(k[0], at + "/0"), b = f.Integer(k[1], at + "/1");
        font._kerning[PairKey(char32_t(a), char32_t(b))] = f.Number(k[2], at + "/2");
    }
    font._atlas.width = atlas.width;
    font._atlas.height = atlas.height;
    font._atlas.channels = 1;
    font._atlas.pixels = std::move(atlas.pixels);
    return font;
}

void UiFont::SaveAtlasFile(const std::filesystem::path& file, const std::string& source) const {
    FontAtlasFile atlas;
    Json& d = atlas.description;
    d["source"] = source;
    d["settings"] = AtlasSettings();
    // Just a file name without a folder: for fonts/ui.json this is "ui.png".
    d["atlas"] = file.stem().string() + ".png";
    d["lineHeight"] = _lineHeight;
    d["ascent"] = _ascent;
    // In charset order, so the file does not depend on the map's order.
    Json glyphs = Json::array();
    for (char32_t c : Charset()) {
        // Characters the font lacks are left out, so Glyph returns null for them after loading as
        // well.
        if (const UiGlyph* g = Glyph(c)) {
            glyphs.push_back(Json{{"code", uint32_t(c)},
                                  {"uv", Numbers({g->uv.x, g->uv.y, g->uv.z, g->uv.w})},
                                  {"offset", Numbers({g->offset.x, g->offset.y})},
                                  {"size", Numbers({g->size.x, g->size.y})},
                                  {"advance", g->advance}});
        }
    }
    d["glyphs"] = std::move(glyphs);
    Json kerning = Json::array();
    // Walks the charset pairs in order, again for a stable file. Pairs without an entry are not
    // written, since Kerning reads a missing pair as 0.
    for (char32_t a : Charset()) {
        for (char32_t b : Charset()) {
            auto it = _kerning.find(PairKey(a, b));
            if (it != _kerning.end()) {
                kerning.push_back(Json{uint32_t(a), uint32_t(b), it->second});
            }
        }
    }
    d["kerning"] = std::move(kerning);
    atlas.width = _atlas.width;
    atlas.height = _atlas.height;
    atlas.pixels = _atlas.pixels;
    WriteFontAtlasFile(file, atlas);
}

// Returns the first candidate that is a regular file, so a copy in the content folder wins over
// the system's.
std::filesystem::path UiFont::FindDefault(const std::filesystem::path& contentRoot) {
    const std::filesystem::path candidates[] = {
        contentRoot / "fonts" / "Comfortaa-Bold.ttf",
        "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf", // Debian fonts-comfortaa
    };
    for (const auto& candidate : candidates) {
        if (std::filesystem::is_regular_file(candidate)) {
            return candidate;
        }
    }
    throw Error(Format("The interface font Comfortaa-Bold.ttf was not found (looked in {0} and {1}); "
                       "install the Debian package fonts-comfortaa (scripts/install-deps)",
                       candidates[0].string(), candidates[1].string()));
}

// Renders the charset into one single-channel atlas and scales all metrics to kAtlasPixelHeight.
// Throws an Error if the file can't be read, is not a TrueType font or has glyphs that do not fit.
UiFont UiFont::Load(const std::filesystem::path& file) {
    std::string text;
    std::string error;
    if (!ReadRegularFile(file, text, error)) {
        throw Error(Format("Font '{0}': {1}", file.string(), error));
    }
    // stb_truetype keeps a pointer into this buffer instead of copying it, so data must live as
    // long as info is used.
    const std::vector<unsigned char> data(text.begin(), text.end());
    stbtt_fontinfo info;
    if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        throw Error(Format("Font '{0}': not a TrueType font", file.string()));
    }
    UiFont font;
    const float scale = stbtt_ScaleForPixelHeight(&info, kAtlasPixelHeight);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    font._ascent = float(ascent) * scale;
    // The descent is normally negative, being below the baseline, so subtracting it adds height:
    // 800 - (-200) + 0 = 1000 font units.
    font._lineHeight = float(ascent - descent + lineGap) * scale;

    constexpr int kAtlasSize = 1024;
    font._atlas.width = kAtlasSize;
    font._atlas.height = kAtlasSize;
    font._atlas.channels = 1;
    font._atlas.pixels.assign(size_t(kAtlasSize) * kAtlasSize, 0);
    // Glyphs are placed left to right in rows, with a pixel kept free around each so that
    // filtering does not pick up a neighbour.
    int penX = 1, penY = 1, rowHeight = 0;
    const std::vector<char32_t> charset = Charset();
    for (char32_t c : charset) {
        // The space is exempt, so it gets an entry and an advance in any case.
        if (stbtt_FindGlyphIndex(&info, int(c)) == 0 && c != U' ') {
            continue; // the font lacks it; Glyph() then returns null and the text skips it
        }
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, int(c), &advance, &bearing);
        UiGlyph glyph;
        glyph.advance = float(advance) * scale;
        int w = 0, h = 0, xoff = 0, yoff = 0;
        unsigned char* sdf =
            stbtt_GetCodepointSDF(&info, scale, int(c), kPadding, 128, kDistanceScale, &w, &h, &xoff, &yoff);
        // Null for characters without an outline, such as the space; they keep just their advance.
        if (sdf) {
            // At penX 1000 a glyph 30 wide would need 1031 of 1024 pixels, so it starts a new row
            // below the tallest glyph of this one.
            if (penX + w + 1 > kAtlasSize) {
                penX = 1;
                penY += rowHeight + 1;
                rowHeight = 0;
            }
            if (penY + h + 1 > kAtlasSize) {
                // The buffer belongs to stb_truetype and has no destructor, so it must be released
                // before the throw.
                stbtt_FreeSDF(sdf, nullptr);
                throw Error(Format("Font '{0}': the glyph atlas is full", file.string()));
            }
            for (int y = 0; y < h; ++y) {
                // Copied row by row, since a glyph row is w bytes long and an atlas row
                // kAtlasSize.
                std::copy_n(sdf + y * w, w, font._atlas.pixels.begin() + (penY + y) * kAtlasSize + penX);
            }
            stbtt_FreeSDF(sdf, nullptr);
            glyph.uv = Vec4(float(penX) / kAtlasSize, float(penY) / kAtlasSize, float(w) / kAtlasSize,
                            float(h) / kAtlasSize);
            // yoff counts from the baseline, negative upwards. Adding the ascent makes it count
            // from the top of the line: ascent 40 and yoff -30 give 10.
            glyph.offset = Vec2(float(xoff), float(yoff) + font._ascent);
            glyph.size = Vec2(float(w), float(h));
            penX += w + 1;
            rowHeight = std::max(rowHeight, h);
        }
        font._glyphs[c] = glyph;
    }
    for (char32_t a : charset) {
        for (char32_t b : charset) {
            const int k = stbtt_GetCodepointKernAdvance(&info, int(a), int(b));
            if (k != 0) {
                font._kerning[PairKey(a, b)] = float(k) * scale;
            }
        }
    }
    return font;
}

// The pointer leads into this font's own map, so it must not outlive the font. Null means the
// character is not available.
const UiGlyph* UiFont::Glyph(char32_t codepoint) const {
    auto it = _glyphs.find(codepoint);
    return it == _glyphs.end() ? nullptr : &it->second;
}

float UiFont::Kerning(char32_t a, char32_t b) const {
    auto it = _kerning.find(PairKey(a, b));
    return it == _kerning.end() ? 0.f : it->second;
}

float UiFont::OutlineToDistance(float outline, float size) {
    if (size <= 0.f) {
        return 0.f;
    }
    // Converts screen pixels to atlas pixels: text at half the atlas height turns an outline of 2
    // into 4. Each atlas pixel is kDistanceScale of the 255 distance steps, and the cap matches
    // the one in UiDrawBuilder::Glyph.
    const float atlasPixels = outline * kAtlasPixelHeight / size;
    return std::clamp(atlasPixels * kDistanceScale / 255.f, 0.f, 0.45f);
}

std::u32string UiFont::DecodeUtf8(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits tell how many bytes follow; -1 marks a byte that cannot start a
        // character.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // For a multi-byte character this catches text that ends too early. A single byte always
        // passes, because the limit is then one higher.
        if (extra < 0 || i + size_t(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(U'?'); // broken sequence: show something rather than drop text
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 following bytes.
        // For the bytes C3 97, C3 leaves 3, and 3 << 6 | 0x17 is 0xD7, the × sign.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(text[i + size_t(k)]);
            ok = ok && (n >> 6) == 0x2;
            cp = (cp << 6) | (n & 0x3F);
        }
        out.push_back(ok ? cp : U'?');
        i += size_t(extra) + 1;
    }
    return out;
}

float UiFont::Width(std::u32string_view text, float size) const {
    float width = 0.f;
    for (size_t i = 0; i < text.size(); ++i) {
        if (const UiGlyph* g = Glyph(text[i])) {
            width += g->advance;
        }
        // Kerning applies between neighbours, so the last character has none after it.
        if (i + 1 < text.size()) {
            width += Kerning(text[i], text[i + 1]);
        }
    }
    return width * size / kAtlasPixelHeight;
}

std::vector<UiTextLine> UiFont::Layout(std::string_view utf8, float size, float maxWidth) const {
    std::vector<UiTextLine> lines;
    const std::u32string text = DecodeUtf8(utf8);
    size_t start = 0;
    // With <=, an empty text still gives one empty line, and "a\n" gives two.
    while (start <= text.size()) {
        size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) {
            end = text.size();
        }
        std::u32string_view paragraph(text.data() + start, end - start);
        // A width of 0 or less turns wrapping off; only line breaks in the text count.
        if (maxWidth <= 0.f) {
            lines.push_back({std::u32string(paragraph), Width(paragraph, size)});
        } else {
            std::u32string current;
            size_t pos = 0;
            do {
                size_t wordEnd = paragraph.find(U' ', pos);
                if (wordEnd == std::u32string::npos) {
                    wordEnd = paragraph.size();
                }
                const std::u32string_view word = paragraph.substr(pos, wordEnd - pos);
                std::u32string candidate =
                    current.empty() ? std::u32string(word) : current + U' ' + std::u32string(word);
                // A word that is too wide by itself is not split but gets its own line; the check
                // for empty avoids a blank line before it. If two words fit, "aa bb cc" becomes
                // "aa bb" and "cc".
                if (!current.empty() && Width(candidate, size) > maxWidth) {
                    lines.push_back({current, Width(current, size)});
                    current = std::u32string(word);
                } else {
                    current = std::move(candidate);
                }
                pos = wordEnd + 1;
            } while (pos <= paragraph.size());
            // Adds what is left over. An empty paragraph ends up here with an empty line, so blank
            // lines keep their height.
            lines.push_back({current, Width(current, size)});
        }
        start = end + 1;
    }
    return lines;
}

// Takes the widest line and counts every line, blank ones included, so an empty text is still one
// line high.
Vec2 UiFont::Measure(std::string_view utf8, float size, float maxWidth) const {
    const std::vector<UiTextLine> lines = Layout(utf8, size, maxWidth);
    float width = 0.f;
    for (const UiTextLine& line : lines) {
        width = std::max(width, line.width);
    }
    return Vec2(width, LineHeight(size) * float(lines.size()));
}

} // namespace Engine
