// The shipped font atlases: what the tool writes reads back the same, the shipped files are
// what the TrueType file makes today, and damaged files are refused naming file and field (the
// game then renders from the TrueType file).
#include "engine/core/Error.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/render/SdfFont.h"
#include "engine/ui/UiFont.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>

using namespace Engine;

namespace {

// Renders the interface font and the world-text font from TrueType, saves them as atlas files in a
// temporary folder and compares what is read back, and then the shipped files, with the rendered
// originals. The two ExpectSame helpers do those comparisons with exact equality, so a changed
// rounding or packing shows up as well as a wrong glyph. Later tests damage or leave out the files
// and expect either an Error naming file and field or the fallback to the TrueType font. The last
// one moves the reading to a worker thread and checks result, log and thread count.
const std::filesystem::path kContent = HATCHLING_DEFAULT_CONTENT_DIR;

// The folder is named after the running test, so an object of this type can only be made inside a
// test body: outside one, current_test_info() is null.
struct TempFolder {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 (std::string("hatchling_font_atlas_test_") +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TempFolder() {
        // A run that was killed never reached the destructor, so leftovers are cleared before the
        // folder is made anew.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
};

// An ASSERT in here returns from this helper only; the calling test carries on with its next line.
void ExpectSameUiFont(const UiFont& a, const UiFont& b) {
    EXPECT_EQ(a.LineHeight(64.f), b.LineHeight(64.f));
    EXPECT_EQ(a.Ascent(64.f), b.Ascent(64.f));
    const std::vector<char32_t> charset = UiFont::Charset();
    for (char32_t c : charset) {
        const UiGlyph* ga = a.Glyph(c);
        const UiGlyph* gb = b.Glyph(c);
        // Both fonts must have the glyph or both must lack it. This has to be an ASSERT, because
        // gb is dereferenced below on the strength of ga alone.
        ASSERT_EQ(ga == nullptr, gb == nullptr) << uint32_t(c);
        if (ga) {
            EXPECT_EQ(ga->uv, gb->uv) << uint32_t(c);
            EXPECT_EQ(ga->offset, gb->offset) << uint32_t(c);
            EXPECT_EQ(ga->size, gb->size) << uint32_t(c);
            EXPECT_EQ(ga->advance, gb->advance) << uint32_t(c);
        }
        // Kerning depends on the order of the pair, so (c, d) and (d, c) are both visited. ASSERT
        // stops at the first difference instead of printing one line for thousands of pairs.
        for (char32_t d : charset) {
            ASSERT_EQ(a.Kerning(c, d), b.Kerning(c, d)) << uint32_t(c) << " " << uint32_t(d);
        }
    }
    EXPECT_EQ(a.Atlas().width, b.Atlas().width);
    EXPECT_EQ(a.Atlas().height, b.Atlas().height);
    EXPECT_EQ(a.Atlas().channels, 1);
    // Compared inside EXPECT_TRUE so that a mismatch prints this short text and not the contents
    // of two pixel buffers.
    EXPECT_TRUE(a.Atlas().pixels == b.Atlas().pixels) << "atlas pixels differ";
}

void ExpectSameSdfFont(const SdfFont& a, const SdfFont& b) {
    ASSERT_TRUE(a.Loaded() && b.Loaded());
    EXPECT_EQ(a.Ascent(), b.Ascent());
    // An int counter makes the failure messages show the character code as a number.
    for (int c = SdfFont::kFirst; c <= SdfFont::kLast; ++c) {
        const SdfGlyph& ga = a.Glyph(char(c));
        const SdfGlyph& gb = b.Glyph(char(c));
        EXPECT_EQ(ga.offset, gb.offset) << c;
        EXPECT_EQ(ga.size, gb.size) << c;
        EXPECT_EQ(ga.uvMin, gb.uvMin) << c;
        EXPECT_EQ(ga.uvMax, gb.uvMax) << c;
        EXPECT_EQ(ga.advance, gb.advance) << c;
        for (int d = SdfFont::kFirst; d <= SdfFont::kLast; ++d) {
            ASSERT_EQ(a.Kerning(char(c), char(d)), b.Kerning(char(c), char(d))) << c << " " << d;
        }
    }
    EXPECT_EQ(a.AtlasWidth(), b.AtlasWidth());
    EXPECT_EQ(a.AtlasHeight(), b.AtlasHeight());
    EXPECT_TRUE(a.Atlas() == b.Atlas()) << "atlas pixels differ";
}

// EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns a
// value. After a failed read the test is marked failed and goes on with whatever text holds.
std::string Read(const std::filesystem::path& file) {
    std::string text, error;
    EXPECT_TRUE(ReadRegularFile(file, text, error)) << error;
    return text;
}

void Write(const std::filesystem::path& file, const std::string& text) {
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(file, text, error)) << error;
}

// The threads of this process now.
size_t ThreadCount() {
    size_t count = 0;
    // Linux lists one entry per live thread under /proc/self/task, so counting the entries counts
    // the threads.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        ++count;
    }
    return count;
}

// Log lines from any thread (the font is read on a worker).
struct LogCapture {
    std::mutex mutex;
    std::vector<std::string> lines;
    Log::Sink previous;
    LogCapture() {
        // The sink holds a pointer to this object, so the capture must stay where it was built
        // until the destructor has put the previous sink back.
        previous = Log::SetSink([this](LogLevel, std::string_view text) {
            std::lock_guard lock(mutex);
            lines.emplace_back(text);
        });
    }
    ~LogCapture() { Log::SetSink(previous); }
};

} // namespace

// The tool's output read back is the font the TrueType file makes, bit for bit, and the files
// in the content folder are that output: a font or setting changed without running
// hatchling-fonts fails here.
TEST(FontAtlasFile, InterfaceAtlasRoundTripsAndTheShippedOneIsCurrent) {
    const UiFont rendered = UiFont::Load(UiFont::FindDefault(kContent));
    TempFolder folder;
    const auto file = folder.path / "interface.json";
    rendered.SaveAtlasFile(file, "Comfortaa-Bold.ttf");
    // The fresh copy is checked before the shipped one: if only the second comparison fails,
    // writing and reading work and the shipped file is out of date.
    ExpectSameUiFont(UiFont::LoadAtlasFile(file), rendered);
    ExpectSameUiFont(UiFont::LoadAtlasFile(kContent / UiFont::kAtlasFile), rendered);
}

TEST(FontAtlasFile, WorldTextAtlasRoundTripsAndTheShippedOneIsCurrent) {
    SdfFont rendered;
    std::string error;
    // SdfFont reports failure through its return value and the error string, where UiFont throws
    // Error.
    ASSERT_TRUE(rendered.Load(SdfFont::kSystemFont, error)) << error;
    TempFolder folder;
    const auto file = folder.path / "world-text.json";
    ASSERT_TRUE(rendered.SaveAtlasFile(file, "Comfortaa-Bold.ttf", error)) << error;
    SdfFont read, shipped;
    ASSERT_TRUE(read.LoadAtlasFile(file, error)) << error;
    ExpectSameSdfFont(read, rendered);
    ASSERT_TRUE(shipped.LoadAtlasFile(kContent / SdfFont::kAtlasFile, error)) << error;
    ExpectSameSdfFont(shipped, rendered);
}

TEST(FontAtlasFile, DamagedFilesAreRefusedNamingFileAndField) {
    TempFolder folder;
    const auto file = folder.path / "interface.json";
    const auto picture = folder.path / "interface.png";
    // The damaged variants start from the shipped pair, so a case differs from a good atlas only
    // in the place it names.
    const std::string goodJson = Read(kContent / UiFont::kAtlasFile);
    const std::string goodPicture = Read(kContent / "fonts/interface.png");
    // Changes the first occurrence only. The EXPECT matters: if the shipped JSON were laid out
    // differently, the search would miss and the case would test an undamaged file.
    auto replace = [](std::string text, const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    struct Case {
        const char* what;
        std::string json;
        std::string picture; // empty: no picture file
        const char* mentions;
    };
    // The number in a field path counts from zero: code 33 is the second entry of the glyph list,
    // hence /glyphs/1/uv. Both glyph cases push an extra first element into uv, once a string and
    // once the coordinate 3.0.
    const Case cases[] = {
        {"cut short", goodJson.substr(0, goodJson.size() / 2), goodPicture, "invalid JSON"},
        {"no picture", goodJson, "", "/atlas"},
        {"not a picture", goodJson, "PNG? no", "/atlas"},
        {"picture cut short", goodJson, goodPicture.substr(0, goodPicture.size() / 3), "/atlas"},
        {"other settings", replace(goodJson, "\"pixelHeight\":64.0", "\"pixelHeight\":48.0"), goodPicture,
         "/settings"},
        {"other size", replace(goodJson, "\"width\": 1024", "\"width\": 512"), goodPicture, "/atlas"},
        {"bad glyph", replace(goodJson, "{\"code\":33,\"uv\":[", "{\"code\":33,\"uv\":[\"x\","), goodPicture,
         "/glyphs/1/uv"},
        {"glyph outside", replace(goodJson, "{\"code\":33,\"uv\":[", "{\"code\":33,\"uv\":[3.0,"),
         goodPicture, "/glyphs/1/uv"},
        {"picture elsewhere", replace(goodJson, "\"atlas\": \"interface.png\"", "\"atlas\": \"../x.png\""),
         goodPicture, "/atlas"},
        {"no kerning", replace(goodJson, "\"kerning\"", "\"kernel\""), goodPicture, "/kerning"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The picture of the previous round has to go, or the "no picture" case would find a good
        // one left behind.
        std::filesystem::remove(picture);
        Write(file, c.json);
        if (!c.picture.empty()) {
            Write(picture, c.picture);
        }
        try {
            UiFont::LoadAtlasFile(file);
            // Reached only when the damaged file loaded without a throw. An exception of another
            // type than Error is not caught below and fails the test too.
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(file.string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
        }
    }
}

// Without a usable atlas the game still has its text: rendered from the TrueType file.
TEST(FontAtlasFile, AMissingAtlasFallsBackToTheTrueTypeFile) {
    TempFolder folder;
    // The folder is empty, so there is no atlas to find. Comparing with the shipped atlas is
    // enough, as the round-trip tests tie that one to the TrueType rendering.
    const UiFont font = UiFont::LoadDefault(folder.path);
    ExpectSameUiFont(font, UiFont::LoadAtlasFile(kContent / UiFont::kAtlasFile));
    SdfFont world;
    std::string error;
    ASSERT_TRUE(world.LoadDefault(folder.path, error)) << error;
    SdfFont shipped;
    ASSERT_TRUE(shipped.LoadAtlasFile(kContent / SdfFont::kAtlasFile, error)) << error;
    ExpectSameSdfFont(world, shipped);
}

// The interface font read on a worker while the window starts is the font read on the main
// thread, a damaged atlas still says which file and falls back to the TrueType file, and no
// worker outlives the interface system, whether or not the font was ever asked for.
TEST(FontAtlasFile, TheFontReadInTheBackgroundIsTheOneReadInTheForeground) {
    const UiFont foreground = UiFont::LoadDefault(kContent);
    {
        UiSystem ui(kContent);
        ui.LoadFontInBackground();
        // The font is asked for directly after the start, so Font() has to give the finished font
        // even if the worker is still reading.
        ExpectSameUiFont(ui.Font(), foreground);
    }

    TempFolder folder;
    std::filesystem::create_directories(folder.path / "fonts");
    const std::filesystem::path file = folder.path / UiFont::kAtlasFile;
    // The JSON is a good copy and only the picture beside it is damaged, so the log line must name
    // the picture.
    Write(file, Read(kContent / UiFont::kAtlasFile));
    Write(folder.path / "fonts/interface.png", "not a picture");
    {
        // Declared before the UiSystem and therefore destroyed after it, so the sink is still in
        // place for whatever the system or its worker logs while shutting down.
        LogCapture log;
        UiSystem ui(folder.path);
        ui.LoadFontInBackground();
        ExpectSameUiFont(ui.Font(), foreground);
        std::lock_guard lock(log.mutex);
        // One damaged atlas gives exactly one line. ASSERT guards the access to lines[0] below.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find((folder.path / "fonts/interface.png").string()), std::string::npos)
            << log.lines[0];
    }

    const size_t before = ThreadCount();
    {
        UiSystem ui(kContent);
        // The font is never asked for here, so the destructor alone has to see the worker finished
        // before the threads are counted again.
        ui.LoadFontInBackground();
    }
    EXPECT_EQ(ThreadCount(), before);
}
