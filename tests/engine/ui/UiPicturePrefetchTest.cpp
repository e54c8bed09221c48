// Pictures decoded ahead on workers: the same pixels, sizes, atlas places and errors as pictures
// decoded on the main thread, and no worker left behind.
#include "engine/ui/UiPicturePrefetch.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

const std::filesystem::path kContent = HATCHLING_DEFAULT_CONTENT_DIR;

// A content folder with a scene naming good, damaged, missing and outside pictures.
struct Folder {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 (std::string("hatchling_picture_prefetch_test_") +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::path scene = path / "scenes/first.json";
    Folder() {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path / "scenes");
        std::filesystem::create_directories(path / "pictures");
        for (const char* name :
             {"ui/icons/coin.png", "ui/icons/lock.png", "images/settings/jungle_background.png"}) {
            std::filesystem::copy_file(kContent / name,
                                       path / "pictures" / std::filesystem::path(name).filename());
        }
        Write(path / "pictures/damaged.png", "\x89PNG but no more");
        Write(scene, R"({"objects": [
            {"components": [{"type": "UiImage", "sprite": "pictures/coin.png"}]},
            {"children": [{"components": [{"type": "UiImage", "sprite": "pictures/jungle_background.png"}]},
                          {"components": [{"type": "UiImage", "sprite": "pictures/damaged.png"}]}]},
            {"components": [{"type": "UiImage", "sprite": "pictures/missing.png"},
                            {"type": "UiImage", "sprite": "../outside.png"},
                            {"type": "UiImage", "sprite": "pictures/lock.png"},
                            {"type": "UiImage", "sprite": "pictures/coin.png"}]}]})");
    }
    ~Folder() { std::filesystem::remove_all(path); }
    static void Write(const std::filesystem::path& file, const std::string& text) {
        std::string error;
        ASSERT_TRUE(WriteFileAtomically(file, text, error)) << error;
    }
};

const std::vector<std::string> kNamed = {"pictures/coin.png",    "pictures/jungle_background.png",
                                         "pictures/damaged.png", "pictures/missing.png",
                                         "../outside.png",       "pictures/lock.png"};

size_t ThreadCount() {
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        ++count;
    }
    return count;
}

} // namespace

// Each named picture, taken from the workers, is what the main thread reads itself: pixels,
// size, or the error; a name is handed over once, and one the scene does not name not at all.
TEST(UiPicturePrefetch, GivesWhatTheMainThreadReads) {
    Folder folder;
    UiPicturePrefetch prefetch(folder.path, folder.scene, 3);
    EXPECT_EQ(prefetch.Names(), kNamed) << "every sprite once, in the file's order";
    for (const std::string& name : kNamed) {
        SCOPED_TRACE(name);
        UiPicture expected;
        std::string expectedError;
        const bool expectedOk = ReadUiPicture(folder.path, name, true, expected, expectedError);
        const std::optional<UiPicturePrefetch::Result> taken = prefetch.Take(name);
        ASSERT_TRUE(taken.has_value());
        EXPECT_EQ(taken->ok, expectedOk);
        EXPECT_EQ(taken->error, expectedError);
        EXPECT_EQ(taken->picture.width, expected.width);
        EXPECT_EQ(taken->picture.height, expected.height);
        EXPECT_TRUE(taken->picture.rgba == expected.rgba) << "pixels differ";
        EXPECT_FALSE(prefetch.Take(name).has_value()) << "handed over twice";
    }
    EXPECT_FALSE(prefetch.Take("pictures/unnamed.png").has_value());
    UiPicture sink;
    std::string error;
    EXPECT_FALSE(ReadUiPicture(folder.path, "pictures/damaged.png", true, sink, error));
    EXPECT_NE(error.find("cannot load"), std::string::npos) << error;
    EXPECT_FALSE(ReadUiPicture(folder.path, "pictures/missing.png", true, sink, error));
    EXPECT_NE(error.find((folder.path / "pictures/missing.png").string()), std::string::npos) << error;
}

// Through the interface system: the atlas and the separate textures hold the same pixels at the
// same places with and without the workers, and the failures are logged naming the picture.
TEST(UiPicturePrefetch, TheInterfaceBuildsTheSameAtlasAndNamesTheSameFailures) {
    Folder folder;
    UiSystem plain(folder.path);
    UiSystem ahead(folder.path);
    ahead.PrefetchPictures(folder.scene);
    // Not the scene's order: the interface takes them as it draws them.
    const std::vector<std::string> order = {"pictures/lock.png",    "pictures/jungle_background.png",
                                            "pictures/coin.png",    "pictures/damaged.png",
                                            "pictures/missing.png", "../outside.png"};
    for (const std::string& name : order) {
        SCOPED_TRACE(name);
        std::vector<std::string> plainLines, aheadLines;
        const UiSprite* a = nullptr;
        const UiSprite* b = nullptr;
        {
            ScopedLogCapture log;
            a = plain.LoadSprite(name);
            for (const auto& line : log.Lines()) {
                plainLines.push_back(line.text);
            }
        }
        {
            ScopedLogCapture log;
            b = ahead.LoadSprite(name);
            for (const auto& line : log.Lines()) {
                aheadLines.push_back(line.text);
            }
        }
        ASSERT_EQ(a == nullptr, b == nullptr);
        EXPECT_EQ(aheadLines, plainLines);
        if (!a) {
            ASSERT_EQ(aheadLines.size(), 1u);
            EXPECT_NE(aheadLines[0].find(name), std::string::npos) << aheadLines[0];
            continue;
        }
        EXPECT_EQ(a->size, b->size);
        EXPECT_EQ(a->uv, b->uv);
        const UiTextureData* ta = plain.Textures().Find(a->texture);
        const UiTextureData* tb = ahead.Textures().Find(b->texture);
        ASSERT_TRUE(ta && tb);
        EXPECT_EQ(ta->width, tb->width);
        EXPECT_TRUE(ta->pixels == tb->pixels) << "pixels differ";
    }
}

// The workers are gone with their owner, whether it took anything or its scene file could be
// read at all (then nothing is decoded ahead and nothing waits).
TEST(UiPicturePrefetch, LeavesNoThreadBehind) {
    Folder folder;
    const size_t before = ThreadCount();
    for (const std::filesystem::path& scene : {folder.scene, folder.path / "scenes/none.json"}) {
        SCOPED_TRACE(scene.string());
        { UiPicturePrefetch untouched(folder.path, scene); }
        {
            UiPicturePrefetch used(folder.path, scene);
            const auto coin = used.Take("pictures/coin.png");
            EXPECT_EQ(coin.has_value(), scene == folder.scene);
        }
        EXPECT_EQ(ThreadCount(), before);
    }
}
