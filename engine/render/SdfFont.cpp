// Builds the distance-field atlas with stb_truetype (private copy, see ImageFile.cpp).
#include "engine/render/SdfFont.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/core/Error.h"
#include "engine/core/Files.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/FontAtlasFile.h"

#include <vector>

namespace Engine {

namespace {
// Fills a font's members, namely the distance texture, the glyph metrics and the kerning table,
// from a prepared atlas file or by rendering a TrueType file. Both ways store lengths as fractions
// of the line height, so Glyph, Kerning and MeasureWidth work the same after either. A load that
// returns false leaves the members as they were. SaveAtlasFile writes the fields that
// LoadAtlasFile reads, so a change to names, units or glyph order has to be made in both.
constexpr float kPixelHeight = 48.f;
// Texels of falling distance kept around each glyph. They also bound how wide an outline can get,
// since the stored distance runs out there.
constexpr int kPadding = 6;

// Shared by saving and loading, so the settings written to a file and those handed to its reader
// come from the same constants.
Json AtlasSettings() {
    return Json{{"pixelHeight", kPixelHeight},
                {"padding", kPadding},
                {"first", SdfFont::kFirst},
                {"last", SdfFont::kLast}};
}

Json Numbers(std::initializer_list<float> values) {
    Json list = Json::array();
    for (float v : values) {
        list.push_back(v);
    }
    return list;
}
} // namespace

bool SdfFont::LoadDefault(const std::filesystem::path& contentRoot, std::string& error) {
    if (LoadAtlasFile(contentRoot / kAtlasFile, error)) {
        return true;
    }
    Log::Warning("{0}; rendering the 3D text font from its TrueType file instead (slower start)", error);
    // A successful Load does not touch error, so without this the caller would get true together
    // with the message of the failed atlas.
    error.clear();
    return Load(kSystemFont, error);
}

bool SdfFont::LoadAtlasFile(const std::filesystem::path& file, std::string& error) {
    try {
        FontAtlasFile atlas = ReadFontAtlasFile(file, AtlasSettings());
        const FontAtlasFields f(file);
        const Json& d = atlas.description;
        const float ascent = f.Number(f.Member(d, "ascent", ""), "/ascent");
        const Json& glyphs = f.Member(d, "glyphs", "");
        // Entries carry no character code: entry i is character kFirst + i, so entry 33 is 'A'
        // (65). A list of another length could not be matched to characters.
        if (!glyphs.is_array() || glyphs.size() != _glyphs.size()) {
            f.Fail("/glyphs", Format("expected a list of {0} glyphs", _glyphs.size()));
        }
        // Everything is parsed into locals first, because a Fail further down must not leave half
        // of a new font mixed with the old one.
        std::array<SdfGlyph, kLast - kFirst + 1> read{};
        for (size_t i = 0; i < read.size(); ++i) {
            const std::string at = Format("/glyphs/{0}", i);
            const Json& g = glyphs[i];
            SdfGlyph& glyph = read[i];
            glyph.offset = f.Pair(f.Member(g, "offset", at), at + "/offset");
            glyph.size = f.Pair(f.Member(g, "size", at), at + "/size");
            glyph.uvMin = f.Pair(f.Member(g, "uvMin", at), at + "/uvMin");
            glyph.uvMax = f.Pair(f.Member(g, "uvMax", at), at + "/uvMax");
            glyph.advance = f.Number(f.Member(g, "advance", at), at + "/advance");
            if (glm::any(glm::lessThan(glyph.uvMin, Vec2(0.f))) ||
                glm::any(glm::greaterThan(glyph.uvMax, Vec2(1.f)))) {
                f.Fail(at, "outside the atlas");
            }
        }
        const size_t n = _glyphs.size();
        // The file lists only pairs that kern, so the full table starts at zero. If a pair is
        // listed twice, the later entry wins.
        std::vector<float> kerning(n * n, 0.f);
        const Json& pairs = f.Member(d, "kerning", "");
        if (!pairs.is_array()) {
            f.Fail("/kerning", "expected a list");
        }
        for (size_t i = 0; i < pairs.size(); ++i) {
            const std::string at = Format("/kerning/{0}", i);
            const Json& k = pairs[i];
            if (!k.is_array() || k.size() != 3) {
                f.Fail(at, "expected [first, second, advance]");
            }
            // These are character codes, not table indexes: [65, 86, k] is 'A' followed by 'V' and
            // lands at 33 * 95 + 54 = 3189.
            const int a = f.Integer(k[0], at + "/0"), b = f.Integer(k[1], at + "/1");
            if (a < kFirst || a > kLast || b < kFirst || b > kLast) {
                f.Fail(at, "a character outside the atlas");
            }
            kerning[size_t(a - kFirst) * n + size_t(b - kFirst)] = f.Number(k[2], at + "/2");
        }
        // Parsing is finished, so the members are replaced together from here on.
        _glyphs = read;
        _kerning = std::move(kerning);
        _ascent = ascent;
        _width = atlas.width;
        _height = atlas.height;
        _atlas = std::move(atlas.pixels);
        return true;
    } catch (const Error& e) {
        error = e.what();
        return false;
    }
}

bool SdfFont::SaveAtlasFile(const std::filesystem::path& file, const std::string& source,
                            std::string& error) const {
    if (!Loaded()) {
        error = Format("{0}: no font loaded to write", file.string());
        return false;
    }
    FontAtlasFile atlas;
    Json& d = atlas.description;
    d["source"] = source;
    d["settings"] = AtlasSettings();
    // The image name comes from the description file's own name: world-text.json records
    // world-text.png.
    d["atlas"] = file.stem().string() + ".png";
    d["ascent"] = _ascent;
    Json glyphs = Json::array();
    for (const SdfGlyph& g : _glyphs) {
        glyphs.push_back(Json{{"offset", Numbers({g.offset.x, g.offset.y})},
                              {"size", Numbers({g.size.x, g.size.y})},
                              {"uvMin", Numbers({g.uvMin.x, g.uvMin.y})},
                              {"uvMax", Numbers({g.uvMax.x, g.uvMax.y})},
                              {"advance", g.advance}});
    }
    d["glyphs"] = std::move(glyphs);
    Json kerning = Json::array();
    const size_t n = _glyphs.size();
    for (int a = kFirst; a <= kLast; ++a) {
        for (int b = kFirst; b <= kLast; ++b) {
            const float k = _kerning[size_t(a - kFirst) * n + size_t(b - kFirst)];
            // Zero pairs are left out to keep the file short; LoadAtlasFile fills them in again as
            // zero.
            if (k != 0.f) {
                kerning.push_back(Json{a, b, k});
            }
        }
    }
    d["kerning"] = std::move(kerning);
    atlas.width = _width;
    atlas.height = _height;
    atlas.pixels = _atlas;
    try {
        WriteFontAtlasFile(file, atlas);
    } catch (const Error& e) {
        error = e.what();
        return false;
    }
    return true;
}

bool SdfFont::Load(const std::filesystem::path& file, std::string& error) {
    std::string text;
    std::string readError;
    if (!ReadRegularFile(file, text, readError)) {
        error = readError + " (the font comes with the Debian package fonts-comfortaa)";
        return false;
    }
    // stbtt_fontinfo keeps a pointer into these bytes instead of a copy, so they have to live
    // until the last stbtt call below.
    const std::vector<unsigned char> bytes(text.begin(), text.end());
    stbtt_fontinfo info;
    if (bytes.empty() || !stbtt_InitFont(&info, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0))) {
        error = Format("{0}: not a TrueType font", file.string());
        return false;
    }
    // Distance steps per texel, chosen so that the value falls from 128 on the edge to 0 exactly
    // kPadding texels outside: 128 / 6 is about 21.3 a texel.
    constexpr float kDistScale = 128.f / float(kPadding);
    const float scale = stbtt_ScaleForPixelHeight(&info, kPixelHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float lineHeight = float(ascent - descent) * scale;
    // The font's descent is negative, so ascent - descent is the full height. With 900 and -300
    // the result is 900 / 1200 = 0.75.
    _ascent = float(ascent) * scale / lineHeight;

    struct Bitmap {
        unsigned char* pixels = nullptr;
        int w = 0, h = 0, xoff = 0, yoff = 0;
    };
    std::vector<Bitmap> bitmaps(_glyphs.size());
    _width = 512;
    int x = 0, y = 0, rowHeight = 0;
    std::vector<Vec2i> placement(_glyphs.size());
    for (int c = kFirst; c <= kLast; ++c) {
        Bitmap& b = bitmaps[size_t(c - kFirst)];
        // A character without an outline, such as the space, yields null and leaves w and h at 0.
        // It still gets a placement and, below, an advance.
        b.pixels =
            stbtt_GetCodepointSDF(&info, scale, c, kPadding, 128, kDistScale, &b.w, &b.h, &b.xoff, &b.yoff);
        // Glyphs are packed left to right in rows, with one empty texel after each so that linear
        // filtering does not pick up a neighbour. A row is as tall as its tallest glyph.
        if (x + b.w + 1 > _width) {
            x = 0;
            y += rowHeight + 1;
            rowHeight = 0;
        }
        placement[size_t(c - kFirst)] = {x, y};
        x += b.w + 1;
        rowHeight = std::max(rowHeight, b.h);
    }
    _height = 1;
    // Rounds up to a power of two: 200 rows in use give a height of 256.
    while (_height < y + rowHeight + 1) {
        _height *= 2;
    }
    // Zero means far outside a glyph, so the gaps between glyphs draw nothing.
    _atlas.assign(size_t(_width) * _height, 0);
    for (int c = kFirst; c <= kLast; ++c) {
        const size_t i = size_t(c - kFirst);
        Bitmap& b = bitmaps[i];
        const Vec2i at = placement[i];
        for (int row = 0; row < b.h; ++row) {
            for (int col = 0; col < b.w; ++col) {
                _atlas[size_t(at.y + row) * _width + size_t(at.x + col)] = b.pixels[row * b.w + col];
            }
        }
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, c, &advance, &bearing);
        SdfGlyph& g = _glyphs[i];
        g.advance = float(advance) * scale / lineHeight;
        // stb measures from the pen on the baseline with y down, so a glyph starting 36 texels
        // above it gets -36 / 48 = -0.75.
        g.offset = Vec2(float(b.xoff), float(b.yoff)) / lineHeight;
        g.size = Vec2(float(b.w), float(b.h)) / lineHeight;
        g.uvMin = Vec2(float(at.x), float(at.y)) / Vec2(float(_width), float(_height));
        g.uvMax = Vec2(float(at.x + b.w), float(at.y + b.h)) / Vec2(float(_width), float(_height));
        if (b.pixels) {
            stbtt_FreeSDF(b.pixels, nullptr);
        }
    }
    const size_t n = _glyphs.size();
    _kerning.assign(n * n, 0.f);
    for (int a = kFirst; a <= kLast; ++a) {
        for (int b = kFirst; b <= kLast; ++b) {
            // The order of the pair matters: 'A' before 'V' and 'V' before 'A' are separate
            // entries.
            const int k = stbtt_GetCodepointKernAdvance(&info, a, b);
            _kerning[size_t(a - kFirst) * n + size_t(b - kFirst)] = float(k) * scale / lineHeight;
        }
    }
    return true;
}

const SdfGlyph& SdfFont::Glyph(char c) const {
    // Through unsigned char, bytes from 128 up stay positive where char is signed. A UTF-8 letter
    // of two bytes therefore gives two '?' glyphs.
    const int code = static_cast<unsigned char>(c);
    if (code < kFirst || code > kLast) {
        return _glyphs[size_t('?' - kFirst)];
    }
    return _glyphs[size_t(code - kFirst)];
}

float SdfFont::Kerning(char a, char b) const {
    const int ca = static_cast<unsigned char>(a), cb = static_cast<unsigned char>(b);
    // The table is empty until a font is loaded. Characters outside the atlas get no kerning,
    // though Glyph shows them as '?'.
    if (_kerning.empty() || ca < kFirst || ca > kLast || cb < kFirst || cb > kLast) {
        return 0.f;
    }
    return _kerning[size_t(ca - kFirst) * _glyphs.size() + size_t(cb - kFirst)];
}

float SdfFont::MeasureWidth(const std::string& text) const {
    float width = 0.f;
    for (size_t i = 0; i < text.size(); ++i) {
        // Kerning is added between neighbours, not after the last character: advances 0.6 and 0.5
        // with kerning -0.05 give 1.05 line heights.
        width += Glyph(text[i]).advance + (i + 1 < text.size() ? Kerning(text[i], text[i + 1]) : 0.f);
    }
    return width;
}

} // namespace Engine
