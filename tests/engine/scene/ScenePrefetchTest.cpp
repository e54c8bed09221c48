// Reading scene files and templates ahead on a worker thread: a load after a prefetch builds
// exactly what a cold load builds and reports exactly the same errors, whenever it comes.
#include "engine/scene/SceneManager.h"
#include "engine/scene/ScenePrefetcher.h"
#include "engine/scene/Services.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace Engine;
namespace fs = std::filesystem;

namespace {
// The component type these tests register and compare. A field the JSON leaves out keeps its
// default, so prefabs/Inner.json, which gives only a label, is described as Part(inner,0).
struct Part : Component {
    std::string label;
    int value = 0;
    template <class V> void Visit(V& v) {
        v("label", label);
        // The minimum makes a value of -1 a load error, which the bad field case below depends on.
        v("value", value, {.min = 0});
    }
};

// Threads of this process, from the kernel's list.
int ThreadCount() {
    // Stays 0 when the directory can't be opened.
    int count = 0;
    if (DIR* dir = ::opendir("/proc/self/task")) {
        while (const dirent* entry = ::readdir(dir)) {
            // Each thread has an entry named by its number; the skipped names starting with a dot
            // are "." and "..".
            count += entry->d_name[0] != '.' ? 1 : 0;
        }
        ::closedir(dir);
    }
    return count;
}

// Everything a load decides about the objects it built, in creation order.
std::string Describe(const Scene& scene) {
    // Turning a scene into text lets scenes from different loaders be compared with one string
    // comparison. A scene without objects gives an empty string, which the tests of bad files rely
    // on.
    std::ostringstream out;
    for (const auto& object : scene.Objects()) {
        const Transform& t = object->GetTransform();
        out << object->Name() << " parent=" << (t.Parent() ? t.Parent()->Object().Name() : "-")
            << " active=" << object->ActiveSelf() << " at=" << t.LocalPosition().x << ","
            << t.LocalPosition().y << "," << t.LocalPosition().z;
        for (const auto& component : object->Components()) {
            // Components of other types are passed over, so they neither show up in the text nor
            // affect a comparison.
            if (const auto* part = dynamic_cast<const Part*>(component.get())) {
                out << " Part(" << part->label << "," << part->value << ")";
            }
        }
        out << "\n";
    }
    return out.str();
}

// A content folder on disk that lives as long as this object. Tests declare it before their loader
// or prefetcher: locals are destroyed in reverse order, so the reader is gone before its files are
// deleted. The process id in the name keeps test programs running side by side apart.
struct Content {
    fs::path root;
    explicit Content(const std::string& name)
        : root(fs::temp_directory_path() /
               ("hatchling_prefetch_" + name + "_" + std::to_string(::getpid()))) {
        // Clears anything left under the same name, so a file a test expects to be missing really
        // is missing.
        fs::remove_all(root);
        fs::create_directories(root / "levels");
        fs::create_directories(root / "prefabs");
    }
    ~Content() { fs::remove_all(root); }
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // a load can ask for it. Writing a path again replaces its content.
    void Write(const std::string& path, const std::string& text) const { std::ofstream(root / path) << text; }
    // A template large enough that the worker is still reading it when a load comes.
    void WriteLarge(const std::string& path, int parts) const {
        std::ofstream out(root / path);
        out << R"({"name": "Big", "children": [)";
        for (int i = 0; i < parts; ++i) {
            // Pieces differ in name, position and value, so a lost or swapped one changes the
            // description: piece 9 sits at 9,0,1 with value 2. The remainder also keeps each value
            // at 0 or above, as Part requires.
            out << (i ? "," : "") << R"({"name": "piece)" << i << R"(", "position": [)" << i
                << R"(, 0, 1], "components": [{"$type": "Part", "label": "p", "value": )" << i % 7 << "}]}";
        }
        out << "]}";
    }
    // A level of three templates, one inside another, with overrides and a big one.
    void WriteLevel() const {
        // The level never names this file; only reading Outer.json reveals that it is needed. Its
        // id "in", after the id "inner" that Outer.json gives the child, forms the override path
        // "inner/in".
        Write("prefabs/Inner.json",
              R"({"name": "Inner", "id": "in", "components": [{"$type": "Part", "label": "inner"}]})");
        Write("prefabs/Outer.json", R"({"name": "Outer", "components": [{"$type": "Part", "value": 3}],
            "children": [{"template": "prefabs/Inner.json", "id": "inner", "position": [0, 2, 0]}]})");
        WriteLarge("prefabs/Big.json", 20000);
        // Outer.json is used twice, as A and as B, but only A carries the override, so the Inner
        // below A is inactive and the one below B is untouched.
        Write("levels/one.json", R"({"objects": [
            {"template": "prefabs/Outer.json", "name": "A", "position": [1, 0, 0],
             "overrides": {"inner/in": {"active": false}}},
            {"template": "prefabs/Big.json"},
            {"name": "Plain", "children": [{"template": "prefabs/Outer.json", "name": "B"}]}]})");
    }
};

struct ReadAhead : ::testing::Test {
    Services services;
    ComponentRegistry registry;
    ReadAhead() { registry.Register<Part>("Part"); }

    // Loads the file with a loader of its own; prefetch: read ahead first (and, when wait,
    // let the worker finish before the load asks).
    std::pair<std::string, std::vector<std::string>> Load(const fs::path& root, const fs::path& file,
                                                          bool prefetch, bool wait) {
        // A new loader for each call means no template kept from an earlier load can help, so a
        // load without prefetch is truly cold.
        SceneLoader loader(registry, root);
        if (prefetch) {
            loader.Prefetch({file});
            // Without the wait, the load may meet the worker at any stage: before it starts, in
            // the middle of a file or after it is done.
            if (wait) {
                loader.Prefetcher()->WaitUntilIdle();
            }
        }
        Scene scene(services, "s");
        std::vector<std::string> errors;
        loader.LoadSceneFile(scene, file, errors);
        return {Describe(scene), errors};
    }
};
} // namespace

TEST_F(ReadAhead, APrefetchedLevelIsBuiltExactlyAsAColdOne) {
    Content content("same");
    content.WriteLevel();
    const fs::path file = content.root / "levels/one.json";
    const auto cold = Load(content.root, file, false, false);
    ASSERT_TRUE(cold.second.empty()) << cold.second[0];
    // Checks the reference itself, since two equally wrong loads would still match. The line
    // combines three files: parent name and active flag from the level, position from Outer.json,
    // label from Inner.json.
    ASSERT_NE(cold.first.find("Inner parent=A active=0 at=0,2,0 Part(inner,0)"), std::string::npos)
        << cold.first.substr(0, 300);
    // Read ahead completely, and asked for at once while the worker is still at it.
    for (bool wait : {true, false}) {
        const auto prefetched = Load(content.root, file, true, wait);
        EXPECT_EQ(prefetched.first, cold.first) << "waited: " << wait;
        EXPECT_TRUE(prefetched.second.empty()) << "waited: " << wait;
    }
}

TEST_F(ReadAhead, BadAndMissingFilesGiveTheSameErrorsWhenTheLevelIsAskedFor) {
    struct Case {
        const char* what;
        // Empty means that no level file is written, just as for the template.
        std::string level;
        std::string outer; // prefabs/Outer.json; empty: no such file
    };
    const std::vector<Case> cases{
        {"a missing template", R"({"objects": [{"template": "prefabs/Outer.json"}]})", ""},
        {"a template that is not JSON", R"({"objects": [{"template": "prefabs/Outer.json"}]})",
         R"({"name": )"},
        {"a bad field in a template", R"({"objects": [{"template": "prefabs/Outer.json"}]})",
         R"({"components": [{"$type": "Part", "value": -1}]})"},
        {"a template with an unknown field", R"({"objects": [{"template": "prefabs/Outer.json"}]})",
         R"({"nmae": "typo"})"},
        {"a level that is not JSON", R"({"objects": [)", ""},
        {"a missing level", "", ""},
        {"an unsafe template path", R"({"objects": [{"template": "../outside.json"}]})", ""},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so an Outer.json from the case before can't stand in for a
        // missing one.
        Content content("errors");
        if (!c.level.empty()) {
            content.Write("levels/one.json", c.level);
        }
        if (!c.outer.empty()) {
            content.Write("prefabs/Outer.json", c.outer);
        }
        const fs::path file = content.root / "levels/one.json";
        const auto cold = Load(content.root, file, false, false);
        // If the cold load reported nothing, the comparison below would pass on two empty lists.
        ASSERT_FALSE(cold.second.empty()) << c.what;
        for (bool wait : {true, false}) {
            const auto prefetched = Load(content.root, file, true, wait);
            // Compares the whole list, so the wording, number and order of the errors must all
            // match.
            EXPECT_EQ(prefetched.second, cold.second) << c.what << ", waited: " << wait;
            EXPECT_EQ(prefetched.first, "") << c.what << ": a file with errors builds nothing";
        }
    }
}

TEST_F(ReadAhead, EveryTemplateIsReadOnceBySomeone) {
    Content content("once");
    content.WriteLevel();
    ScenePrefetcher prefetcher(content.root);
    prefetcher.Prefetch({content.root / "levels/one.json"});
    // The loader claims the big one straight away: the worker must not read it too.
    prefetcher.TakeTemplate("prefabs/Big.json");
    // Gives the worker time to finish everything queued; only then does finding no template show
    // that it left the claimed one alone.
    prefetcher.WaitUntilIdle();
    EXPECT_FALSE(prefetcher.TakeTemplate("prefabs/Big.json"))
        << "read after the loader claimed it, or handed over twice";
    // Nobody claimed the other two: the worker read them, and hands each over once.
    for (const char* path : {"prefabs/Outer.json", "prefabs/Inner.json"}) {
        // Needs both an entry and parsed JSON inside it.
        const auto first = prefetcher.TakeTemplate(path);
        ASSERT_TRUE(first && first->json) << path;
        EXPECT_FALSE(prefetcher.TakeTemplate(path)) << path << ": handed over twice";
    }
    EXPECT_TRUE(prefetcher.TakeScene(content.root / "levels/one.json")) << "the scene was read ahead";
    EXPECT_FALSE(prefetcher.TakeScene(content.root / "levels/one.json")) << "and handed over once";
}

TEST_F(ReadAhead, TemplatesTheLoaderHoldsAreNotReadAgain) {
    Content content("held");
    content.WriteLevel();
    const fs::path file = content.root / "levels/one.json";
    SceneLoader loader(registry, content.root);
    Scene first(services, "first");
    std::vector<std::string> errors;
    ASSERT_TRUE(loader.LoadSceneFile(first, file, errors)); // before there is a worker
    loader.Prefetch({file});                                // the level again, as after a loss
    loader.Prefetcher()->WaitUntilIdle();
    for (const char* path : {"prefabs/Big.json", "prefabs/Outer.json", "prefabs/Inner.json"}) {
        // The worker has finished, so an empty answer means that the loader's own templates from
        // the first load were left out of the reading.
        EXPECT_FALSE(loader.Prefetcher()->TakeTemplate(path)) << path << ": read a second time";
    }
    Scene second(services, "second");
    ASSERT_TRUE(loader.LoadSceneFile(second, file, errors));
    EXPECT_EQ(Describe(second), Describe(first));
}

TEST_F(ReadAhead, ALevelUnloadedAndAnotherLoadedWhileTheWorkerReads) {
    Content content("unload");
    content.WriteLevel();
    content.Write("levels/two.json", R"({"objects": [{"name": "Solo", "components": [{"$type": "Part"}]}]})");
    SceneLoader loader(registry, content.root);
    SceneManager scenes(services, loader);
    scenes.RegisterSceneFile("one", content.root / "levels/one.json");
    scenes.RegisterSceneFile("two", content.root / "levels/two.json");
    // Declared before the subscription, whose callback refers to it, and therefore destroyed after
    // it.
    std::vector<std::string> failures;
    auto subscription = scenes.SceneLoadFailed.Subscribe(
        [&](const std::string& name, const std::vector<std::string>&) { failures.push_back(name); });
    scenes.LoadSceneAdditive("two");
    // Scene "two" has to be loaded first, or the unload below would have nothing to do.
    scenes.ProcessRequests();
    // The name without a registered file must be passed over without a failure being reported.
    scenes.PrefetchScenes({"one", "unregistered"});
    scenes.UnloadSceneAsync("two");
    scenes.LoadSceneAdditive("one");
    // One call handles both the unload of "two" and the load of "one", while the worker may still
    // be reading for the latter.
    scenes.ProcessRequests();
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(scenes.GetScene("two"), nullptr);
    ASSERT_NE(scenes.GetScene("one"), nullptr);
    const auto cold = Load(content.root, content.root / "levels/one.json", false, false);
    EXPECT_EQ(Describe(*scenes.GetScene("one")), cold.first);
}

TEST_F(ReadAhead, ANewContentFolderDropsWhatWasReadAhead) {
    Content first("first");
    Content second("second");
    for (const Content* c : {&first, &second}) {
        c->WriteLevel();
    }
    // The folders now differ in this file alone, under the same relative path. A copy kept from
    // the first folder would therefore show up as "Inner" in place of "Other". The id is
    // unchanged, so the level's override still finds its target.
    second.Write("prefabs/Inner.json",
                 R"({"name": "Other", "id": "in", "components": [{"$type": "Part", "label": "new"}]})");
    const fs::path level = second.root / "levels/one.json";
    SceneLoader loader(registry, first.root);
    loader.Prefetch({first.root / "levels/one.json"});
    loader.SetContentRoot(second.root); // while the worker is reading the first folder
    Scene scene(services, "s");
    std::vector<std::string> errors;
    ASSERT_TRUE(loader.LoadSceneFile(scene, level, errors));
    EXPECT_EQ(Describe(scene), Load(second.root, level, false, false).first);
    EXPECT_NE(scene.FindObject("Other"), nullptr);
}

TEST_F(ReadAhead, NoThreadOutlivesTheLoader) {
    Content content("threads");
    content.WriteLevel();
    // Counted before any loader exists. Both rounds compare with this number, so a thread left by
    // the first would also be noticed in the second.
    const int before = ThreadCount();
    for (bool wait : {true, false}) {
        {
            SceneLoader loader(registry, content.root);
            loader.Prefetch({content.root / "levels/one.json"});
            // Without a worker actually started, an unchanged thread count would prove nothing.
            EXPECT_TRUE(loader.Prefetcher()->HasWorker());
            if (wait) {
                loader.Prefetcher()->WaitUntilIdle();
            }
        } // destroyed while the worker may be reading the big template
        // Read right after the closing brace, so the loader's destructor has to end the thread
        // before it returns, even with reading unfinished.
        EXPECT_EQ(ThreadCount(), before) << "waited: " << wait;
    }
}
