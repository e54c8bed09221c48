// Component lifecycle order, activity, end-of-frame destruction and additive scene loading.
#include "engine/scene/ObjectRef.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <unistd.h>

using namespace Engine;

namespace {
// Points at the log of the fixture that is running, which sets it when built and clears it when
// destroyed. Probes write through it without a check, so no scene holding one may outlive its
// fixture; scenes local to a test body satisfy this.
std::vector<std::string>* g_log = nullptr;

// Writes "label:callback" for each lifecycle call, so a test can compare the whole sequence as a
// list of strings. The label is read at the moment of the call, which means it has to be set
// before the first callback a test wants to recognise.
struct Probe : Component {
    // The scene calls Update only on types that declare it here; without this line the Update
    // entries would be missing from every log.
    static constexpr Engine::FrameHooks UsedFrameHooks = Engine::FrameHooks::Update;
    std::string label = "p";
    int value = 0;
    template <class V> void Visit(V& v) {
        v("label", label);
        // The minimum is what makes the values -1 and -4 in the tests below fail to load, with
        // this field's path in the message.
        v("value", value, {.min = 0});
    }
    void Say(const char* what) { g_log->push_back(label + ":" + what); }
    void Awake() override { Say("Awake"); }
    void OnEnable() override { Say("OnEnable"); }
    void Start() override { Say("Start"); }
    void Update() override { Say("Update"); }
    void OnDisable() override { Say("OnDisable"); }
    void OnDestroy() override { Say("OnDestroy"); }
};

// Notes, in its OnEnable and OnDisable, whether another object is active in the hierarchy.
struct ActivityWatcher : Component {
    // Keeps plain pointers to both arguments and owns neither, so the list of notes has to outlive
    // the scene.
    ActivityWatcher(const GameObject& watchedObject, std::vector<std::string>& notes)
        : watched(&watchedObject), seen(&notes) {}
    const GameObject* watched;
    std::vector<std::string>* seen;
    // Asks for the activity inside the callback rather than afterwards, which is how a test can
    // tell whether the new state was in place before the callbacks began.
    void Note(const char* when) {
        seen->push_back(std::string(when) + (watched->ActiveInHierarchy() ? " active" : " inactive"));
    }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
};

// In a scene file the target is written as an object id. An id inside a template instance is
// reached through the id of the instance, as in "chunk-1/water".
struct Linker : Component {
    ObjectRef target;
    template <class V> void Visit(V& v) { v("target", target); }
};

// Each entry gives a name and its value. Scene files use the name: "size": "Large" loads as
// ESize::Large.
#define TEST_ESIZE(X) X(Small, 0) X(Large, 1)
HATCHLING_ENUM(ESize, TEST_ESIZE)

struct Part {
    std::string mesh;
    // May be left out of a file: the first part in the Kinds template gives only a mesh and still
    // loads.
    Vec3 offset{0.f};
    template <class V> void Visit(V& v) {
        v("mesh", mesh);
        v("offset", offset);
    }
};

// A field of every kind a component can have.
struct Sampler : Component {
    bool flag = false;
    int count = 0;
    // Tested with 18446744073709551615, the largest 64-bit unsigned value. It fits neither a
    // signed 64-bit integer nor, exactly, a double, so a loader that passed it through either
    // would change it.
    uint64_t big = 0;
    float speed = 0.f;
    double precise = 0.0;
    std::string label;
    ESize size = ESize::Small;
    Vec3 at{0.f};
    // Held as a quaternion but written in files as three angles in degrees, such as [0, 90, 0].
    Quat turn{1.f, 0.f, 0.f, 0.f};
    std::vector<float> weights;
    std::map<std::string, int> counts;
    // A null in the file leaves this empty, while a number fills it.
    std::optional<int> limit;
    std::vector<Part> parts;
    ObjectRef other;
    // Takes whatever JSON the file has, without a fixed shape, and has to give it back with its
    // members in the order they were written.
    Json extra;
    // The names given here are the keys used in the file. A new field needs a line here as well as
    // a member, or the loader cannot fill it.
    template <class V> void Visit(V& v) {
        v("flag", flag);
        v("count", count);
        v("big", big);
        v("speed", speed);
        v("precise", precise);
        v("label", label);
        v("size", size);
        v("at", at);
        v("turn", turn);
        v("weights", weights);
        v("counts", counts);
        v("limit", limit);
        v("parts", parts);
        v("other", other);
        v("extra", extra);
    }
};

struct Fixture : ::testing::Test {
    std::vector<std::string> log;
    Services services;
    ComponentRegistry registry;
    // Built from the registry, so it must stay declared after it. The temporary folder is only a
    // starting content root: tests that use templates set their own.
    SceneLoader loader{registry, std::filesystem::temp_directory_path()};
    // These names are what "$type" refers to in the scenes below. "Nope" must stay unregistered,
    // since a rejected file depends on it being unknown.
    Fixture() {
        g_log = &log;
        registry.Register<Probe>("Probe");
        registry.Register<Linker>("Linker");
        registry.Register<Sampler>("Sampler");
    }
    ~Fixture() override { g_log = nullptr; }
};
} // namespace

TEST_F(Fixture, LifecycleRunsInOrderAndDestructionWaitsForFrameEnd) {
    Scene scene(services, "s");
    GameObject& o = scene.CreateObject("o");
    o.AddComponent<Probe>();
    scene.Update();
    // Only asks for destruction. The object can still be found and still gets its next Update;
    // OnDisable and OnDestroy come with ProcessDestroyed.
    scene.Destroy(o);
    EXPECT_NE(scene.FindObject("o"), nullptr) << "destruction is deferred";
    scene.Update(); // the rest of the frame still runs for it
    scene.ProcessDestroyed();
    EXPECT_EQ(scene.FindObject("o"), nullptr);
    // Start comes just before the first Update and is not repeated by the second, so the two
    // Update calls of the scene give one Start and two Update entries.
    const std::vector<std::string> expected{"p:Awake",  "p:OnEnable",  "p:Start",    "p:Update",
                                            "p:Update", "p:OnDisable", "p:OnDestroy"};
    EXPECT_EQ(log, expected);
}

TEST_F(Fixture, InactiveObjectsWakeWhenActivatedAndChildrenFollowParents) {
    Scene scene(services, "s");
    GameObject& parent = scene.CreateObject("parent");
    parent.SetActive(false);
    GameObject& child = scene.CreateObject("child", &parent.GetTransform());
    // The label is set after the component is attached. Had Awake run during AddComponent, it
    // would have been logged under the default label "p"; since it waits for the parent, it
    // appears as "c:Awake".
    child.AddComponent<Probe>().label = "c";
    EXPECT_TRUE(log.empty()) << "no Awake while the parent is inactive";
    EXPECT_NE(scene.FindComponent<Probe>(true), nullptr) << "inactive objects are still found when asked";
    EXPECT_EQ(scene.FindComponent<Probe>(false), nullptr);
    parent.SetActive(true);
    parent.SetActive(false);
    // There is no Start in the list: activation alone brings Awake and OnEnable, and the scene is
    // never updated here.
    EXPECT_EQ(log, (std::vector<std::string>{"c:Awake", "c:OnEnable", "c:OnDisable"}));
}

TEST_F(Fixture, ActivityFollowsEveryFlagAndParentChangeAndCallbacksSeeItAlready) {
    // Outlives the scene: its teardown still tells the watcher it is disabled.
    std::vector<std::string> seen;
    Scene scene(services, "s");
    GameObject& top = scene.CreateObject("top");
    GameObject& middle = scene.CreateObject("middle", &top.GetTransform());
    GameObject& leaf = scene.CreateObject("leaf", &middle.GetTransform());
    GameObject& other = scene.CreateObject("other");
    top.AddComponent<ActivityWatcher>(leaf, seen);
    // The steps build on each other: each starts from the tree the previous one left, so they
    // cannot be reordered or removed singly. The three flags are the activity expected of each
    // object after the change, counting its ancestors.
    const struct {
        const char* what;
        std::function<void()> change;
        bool top, middle, leaf;
    } steps[] = {
        {"middle off", [&] { middle.SetActive(false); }, true, false, false},
        {"top off", [&] { top.SetActive(false); }, false, false, false},
        {"middle on under an inactive top", [&] { middle.SetActive(true); }, false, false, false},
        {"top on again", [&] { top.SetActive(true); }, true, true, true},
        {"other off", [&] { other.SetActive(false); }, true, true, true},
        {"leaf moved under the inactive other", [&] { leaf.GetTransform().SetParent(&other.GetTransform()); },
         true, true, false},
        {"other on", [&] { other.SetActive(true); }, true, true, true},
        {"other off again", [&] { other.SetActive(false); }, true, true, false},
        {"leaf made a root", [&] { leaf.GetTransform().SetParent(nullptr); }, true, true, true},
        {"leaf back under middle, top off",
         [&] {
             // The leaf is a root and active before this step. Moving it under the active middle
             // keeps it active, so it is switching top off that turns all three inactive, and the
             // watcher must already see the leaf that way.
             leaf.GetTransform().SetParent(&middle.GetTransform());
             top.SetActive(false);
         },
         false, false, false},
    };
    for (const auto& step : steps) {
        step.change();
        EXPECT_EQ(top.ActiveInHierarchy(), step.top) << step.what;
        EXPECT_EQ(middle.ActiveInHierarchy(), step.middle) << step.what;
        EXPECT_EQ(leaf.ActiveInHierarchy(), step.leaf) << step.what;
    }
    top.SetActive(true);
    // The watcher on top runs before the walk reaches the leaf: the leaf's activity is already
    // the new one.
    const std::vector<std::string> expected{"OnEnable active", "OnDisable inactive", "OnEnable active",
                                            "OnDisable inactive", "OnEnable active"};
    // One entry comes from attaching the watcher, then one for each time top itself goes off or
    // on: off, on, off, on. The changes to middle, leaf and other leave top's activity alone and
    // add nothing.
    EXPECT_EQ(seen, expected);
}

TEST_F(Fixture, LookupsWalkDepthFirstAndSkipWhatAnInactiveAncestorHides) {
    Scene scene(services, "s");
    GameObject& a = scene.CreateObject("a");
    GameObject& hidden = scene.CreateObject("hidden", &a.GetTransform());
    GameObject& deep = scene.CreateObject("deep", &hidden.GetTransform());
    GameObject& shown = scene.CreateObject("shown", &a.GetTransform());
    GameObject& b = scene.CreateObject("b");
    // The object "hidden" gets no probe, so any result from a search that starts there has to come
    // from below it.
    for (GameObject* o : {&a, &deep, &shown, &b}) {
        o->AddComponent<Probe>().label = o->Name();
    }
    hidden.SetActive(false);
    const auto labels = [](const std::vector<Probe*>& found) {
        std::vector<std::string> out;
        for (const Probe* p : found) {
            out.push_back(p->label);
        }
        return out;
    };
    EXPECT_EQ(labels(scene.FindComponents<Probe>()), (std::vector<std::string>{"a", "shown", "b"}));
    EXPECT_EQ(labels(scene.FindComponents<Probe>(true)),
              (std::vector<std::string>{"a", "deep", "shown", "b"}));
    // The search includes the object it starts from, then goes down in child order; "deep" is left
    // out because its parent is inactive.
    EXPECT_EQ(labels(a.GetComponentsInChildren<Probe>()), (std::vector<std::string>{"a", "shown"}));
    EXPECT_EQ(deep.GetComponentInChildren<Probe>(), nullptr) << "inactive through its parent";
    EXPECT_EQ(hidden.GetComponentInChildren<Probe>(true)->label, "deep");
    // Destroys only the component, so the object "a" and its children stay. The next probe in
    // depth-first order is "deep", but it is hidden, so the answer becomes "shown".
    scene.Destroy(*a.GetComponent<Probe>());
    scene.ProcessDestroyed();
    EXPECT_EQ(scene.FindComponent<Probe>()->label, "shown");
}

TEST_F(Fixture, RevisionMovesWithStructureOnlyAndDiffersBetweenScenes) {
    Scene scene(services, "s");
    Scene other(services, "other");
    // Two scenes with the same empty structure still differ, so a revision remembered from one
    // scene does not pass for the current one of the other.
    EXPECT_NE(scene.Revision(), other.Revision());
    uint64_t seen = scene.Revision();
    // Also takes the current revision as the new baseline, so each call reports only what changed
    // since the call before it.
    const auto moved = [&] {
        const bool changed = scene.Revision() != seen;
        seen = scene.Revision();
        return changed;
    };
    GameObject& parent = scene.CreateObject("parent");
    EXPECT_TRUE(moved()) << "object created";
    GameObject& child = scene.CreateObject("child");
    // The result is dropped on purpose: this call absorbs the creation of the child, so that the
    // next check speaks for the added component alone.
    moved();
    child.AddComponent<Probe>();
    EXPECT_TRUE(moved()) << "component added";
    child.SetActive(false);
    child.SetActive(true);
    scene.Update();
    scene.ProcessDestroyed();
    EXPECT_FALSE(moved()) << "activity and frames leave the structure alone";
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    EXPECT_TRUE(moved()) << "new parent";
    scene.Destroy(parent);
    scene.ProcessDestroyed();
    EXPECT_TRUE(moved()) << "objects destroyed";
}

TEST_F(Fixture, BatchWakesEveryComponentBeforeAnyIsEnabled) {
    Scene scene(services, "s");
    // While the batch is open no callback runs, which leaves time to set the labels after the
    // components are attached.
    scene.BeginBatch();
    scene.CreateObject("a").AddComponent<Probe>().label = "a";
    scene.CreateObject("b").AddComponent<Probe>().label = "b";
    EXPECT_TRUE(log.empty());
    scene.EndBatch();
    // Ending the batch makes two passes, all Awake calls and then all OnEnable calls. A component
    // can therefore rely, in OnEnable, on the others of its batch having been woken.
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "b:Awake", "a:OnEnable", "b:OnEnable"}));
}

TEST_F(Fixture, LoadCompletesOnALaterFrameAndUnloadRequestCountsAsNotLoaded) {
    // The process id keeps test processes that run at the same time from writing to the same file.
    const auto file = std::filesystem::temp_directory_path() /
                      ("hatchling_scene_test_" + std::to_string(::getpid()) + ".json");
    std::ofstream(file)
        << R"({"objects": [{"name": "root", "components": [{"$type": "Probe", "label": "r", "value": 3}],
        "children": [{"name": "kid", "position": [1, 2, 3]}]}]})";
    SceneManager scenes(services, loader);
    scenes.RegisterSceneFile("Level", file);
    // Only queues the load. The scene is built in ProcessRequests, so until then GetScene has
    // nothing to return even though the scene counts as loaded.
    scenes.LoadSceneAdditive("Level");
    EXPECT_TRUE(scenes.IsSceneLoaded("Level")) << "a pending load counts, so it is not requested twice";
    EXPECT_EQ(scenes.GetScene("Level"), nullptr);
    scenes.ProcessRequests();
    Scene* level = scenes.GetScene("Level");
    ASSERT_NE(level, nullptr);
    Probe* probe = level->FindComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->value, 3);
    // The root gives no position and so sits at the origin, which makes the child's world position
    // equal to the local one in the file.
    EXPECT_EQ(level->FindObject("kid")->GetTransform().Position(), Vec3(1, 2, 3));

    probe->value = 99; // what a fresh copy from the file cannot have
    scenes.UnloadSceneAsync("Level");
    EXPECT_FALSE(scenes.IsSceneLoaded("Level"));
    scenes.LoadSceneAdditive("Level"); // a restart: unload and load in one go
    EXPECT_TRUE(scenes.IsSceneLoaded("Level"));
    // Carries out both queued requests, the unload and then the load. The scene and probe pointers
    // fetched earlier must not be used after this call; both are looked up again.
    scenes.ProcessRequests();
    ASSERT_NE(scenes.GetScene("Level"), nullptr);
    // Not compared by address: the new copy may well be built where the old one was freed.
    Probe* reloaded = scenes.GetScene("Level")->FindComponent<Probe>();
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->value, 3) << "a fresh copy was loaded";
    std::filesystem::remove(file);
}

TEST_F(Fixture, BadSceneFilesReportFileAndPointerAndBuildNothing) {
    struct Case {
        const char* json;
        const char* error;
    };
    // The messages give the place in the document as a path of member names and list indexes. The
    // misspelt "positon" is intended: spelled correctly, that row would load.
    const Case cases[] = {
        {R"({"objects": [{"name": "a", "components": [{"$type": "Nope"}]}]})",
         "bad.json: /objects/0/components/0/$type: unknown component type 'Nope'"},
        {R"({"objects": [{"name": "a", "components": [{"$type": "Probe", "value": -1}]}]})",
         "bad.json: /objects/0/components/0/value: value -1 is below the minimum 0"},
        {R"({"objects": [{"name": "a", "positon": [0, 0, 0]}]})",
         "bad.json: /objects/0/positon: unknown field"},
        {R"({"objects": [{"template": "../secret.json"}]})",
         "bad.json: /objects/0/template: template path '../secret.json' must be relative"},
        {R"({"objects": [{"template": "missing/thing.json"}]})",
         "bad.json: /objects/0/template: missing/thing.json: template not found"},
        {R"({"things": []})", "bad.json: /objects: a scene file needs a list of objects"},
    };
    for (const auto& c : cases) {
        Scene scene(services, "s");
        std::vector<std::string> errors;
        // "bad.json" is only the name put in front of the messages; the document comes from the
        // string and no such file is needed.
        EXPECT_FALSE(loader.LoadSceneJson(scene, Json::parse(c.json), "bad.json", errors));
        ASSERT_FALSE(errors.empty()) << c.json;
        // Passes only if the message begins with the expected text. More may follow it, so details
        // can be added at the end of a message without touching these rows.
        EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
        EXPECT_TRUE(scene.RootObjects().empty());
    }
    EXPECT_TRUE(log.empty()) << "nothing of a rejected file was woken";
}

// Kept templates are held in a compact form: the document must stay as written.
TEST_F(Fixture, KeptTemplatesAreTheirFilesAsWritten) {
    loader.SetContentRoot(HATCHLING_DEFAULT_CONTENT_DIR);
    for (const char* path : {"prefabs/environment/Jungle.json", "prefabs/bosses/Raptormon.json"}) {
        std::string error;
        const Engine::JsonDocument* kept = loader.Template(path, error);
        ASSERT_NE(kept, nullptr) << error;
        // Reads the same file again without going through the loader, to have something
        // independent to compare with.
        const auto read = LoadJsonFile(std::filesystem::path(HATCHLING_DEFAULT_CONTENT_DIR) / path, error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(kept->Root().ToJson(), *read) << path;
        // The comparison above is between values; this one is between texts, so it also notices
        // members written out in another order.
        EXPECT_EQ(kept->Root().ToJson().dump(), read->dump()) << path << ": member order";
        // The same pointer must come back, which shows that the second request was answered from
        // the kept document.
        EXPECT_EQ(loader.Template(path, error), kept) << path << ": parsed once";
    }
}

TEST_F(Fixture, TemplatesInstantiateWithOverrides) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("hatchling_templates_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "prefabs");
    std::ofstream(dir / "prefabs" / "Thing.json")
        << R"({"name": "Thing", "components": [{"$type": "Probe", "label": "t", "value": 1}],
              "children": [{"name": "Part", "position": [0, 1, 0]}]})";
    loader.SetContentRoot(dir);
    Scene scene(services, "s");
    std::vector<std::string> errors;
    // The first instance names the component type again with a new value. That changes the
    // template's own component instead of adding a second one, which is why two instances give two
    // probes and not three.
    ASSERT_TRUE(loader.LoadSceneJson(scene, Json::parse(R"({"objects": [
        {"template": "prefabs/Thing.json", "name": "A", "position": [5, 0, 0],
         "components": [{"$type": "Probe", "value": 7}]},
        {"template": "prefabs/Thing.json"}]})"),
                                     "level.json", errors));
    auto probes = scene.FindComponents<Probe>();
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_EQ(probes[0]->value, 7);
    EXPECT_EQ(probes[0]->label, "t") << "fields not overridden keep the template's values";
    EXPECT_EQ(probes[1]->value, 1);
    // The instance stands at (5, 0, 0) and its child at (0, 1, 0) relative to it, so the world
    // position is (5, 1, 0).
    EXPECT_EQ(scene.FindObject("A")->GetTransform().Find("Part")->Position(), Vec3(5, 1, 0));
    std::filesystem::remove_all(dir);
}

TEST_F(Fixture, InstanceOverridesAndReferencesReachInsideTemplates) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("hatchling_refs_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "chunks");
    std::ofstream(dir / "chunks" / "Trap.json")
        << R"({"name": "Chunk", "children": [{"name": "Saw", "id": "saw"}, {"name": "Water", "id": "water"}]})";
    loader.SetContentRoot(dir);
    Scene scene(services, "s");
    std::vector<std::string> errors;
    // Override keys are the ids from the template, "saw" here, and not the object names such as
    // "Saw".
    ASSERT_TRUE(loader.LoadSceneJson(scene, Json::parse(R"({"objects": [
        {"template": "chunks/Trap.json", "id": "chunk-1", "overrides": {"saw": {"rotation": [0, 90, 0]}}},
        {"name": "Setter", "components": [{"$type": "Linker", "target": "chunk-1/water"}]}]})"),
                                     "level.json", errors))
        << errors[0];
    auto* linker = scene.FindComponent<Linker>();
    ASSERT_NE(linker->target.Get(), nullptr);
    EXPECT_EQ(linker->target.Get()->Name(), "Water");
    // Compared with a tolerance, because the angle is turned into a rotation and back.
    EXPECT_NEAR(scene.FindObject("Saw")->GetTransform().LocalEulerAngles().y, 90.f, 1e-3f);

    Scene other(services, "o");
    errors.clear();
    EXPECT_FALSE(loader.LoadSceneJson(other, Json::parse(R"({"objects": [
        {"template": "chunks/Trap.json", "overrides": {"rope": {"active": false}}},
        {"name": "Setter", "components": [{"$type": "Linker", "target": "nowhere/water"}]}]})"),
                                      "bad.json", errors));
    // Loading goes on after the first problem: the bad override in the first object and the bad
    // reference in the second are both reported by one call, in document order.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "bad.json: /objects/0/overrides/rope: no object with id 'rope' in the template");
    EXPECT_EQ(errors[1], "bad.json: /objects/1/components/0/target: unknown object id 'nowhere/water'");
    std::filesystem::remove_all(dir);
}

TEST_F(Fixture, BrokenTemplatesAreReportedOnceHoweverOftenTheyAreUsed) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("hatchling_broken_templates_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "prefabs");
    std::ofstream(dir / "prefabs" / "Bad.json")
        << R"({"name": "Bad", "components": [{"$type": "Probe", "value": -4}]})";
    // Nested far beyond the limit, so reading has to stop at the limit instead of following the
    // brackets all the way down.
    std::ofstream(dir / "prefabs" / "Deep.json") << std::string(300'000, '[') + std::string(300'000, ']');
    // Has no mistake of its own and fails only through the template it uses, so Bad.json is
    // reached both directly and from inside another template.
    std::ofstream(dir / "prefabs" / "Wrapper.json")
        << R"({"name": "W", "children": [{"template": "prefabs/Bad.json"}]})";
    loader.SetContentRoot(dir);
    struct Case {
        const char* name;
        std::string scene;
        std::vector<std::string> errors; // exactly these
    };
    std::string many = R"({"objects": [)";
    // Each round adds one direct use and one through the wrapper, so 50 rounds make 100 uses of
    // the same broken template.
    for (int i = 0; i < 50; ++i) {
        many += std::string(i ? ", " : "") +
                R"({"template": "prefabs/Bad.json"}, {"template": "prefabs/Wrapper.json"})";
    }
    many += "]}";
    std::string deepPointer;
    // The expected path has one "/0" for each permitted level, the first element of each nested
    // list. It follows the constant, but the "100 levels" in the messages is fixed text and has to
    // be changed along with it.
    for (int i = 0; i < Engine::MaxJsonDepth; ++i) {
        deepPointer += "/0";
    }
    // The two rows differ in how often an error appears. A wrong value inside a readable template
    // is reported once under the template's own name, while a template that cannot be read is
    // reported at every place that uses it, here twice.
    const Case cases[] = {
        {"UsedOneHundredTimes",
         many,
         {"prefabs/Bad.json: /components/0/value: value -4 is below the minimum 0"}},
        {"NestedTooDeep",
         R"({"objects": [{"template": "prefabs/Deep.json"}, {"template": "prefabs/Deep.json"}]})",
         {"bad.json: /objects/0/template: prefabs/Deep.json: " + deepPointer +
              ": nested deeper than 100 levels",
          "bad.json: /objects/1/template: prefabs/Deep.json: " + deepPointer +
              ": nested deeper than 100 levels"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene(services, "s");
        std::vector<std::string> errors;
        EXPECT_FALSE(loader.LoadSceneJson(scene, Json::parse(c.scene), "bad.json", errors));
        // Compares the whole list, so a repeated or additional message fails as well.
        EXPECT_EQ(errors, c.errors);
        EXPECT_TRUE(scene.RootObjects().empty());
    }
    std::filesystem::remove_all(dir);
}

// Templates are kept in a compact form and read in place: every kind of value, nesting,
// instance overrides of components and objects, and references into an instance come out as
// written, whether the scene is a file or a document made in code.
TEST_F(Fixture, TemplatesKeepEveryKindOfValueNestingAndOverrides) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("hatchling_kinds_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "prefabs");
    std::ofstream(dir / "prefabs" / "Kinds.json") << R"({"name": "Kinds", "$comment": "every kind",
        "components": [{"$type": "Sampler", "flag": true, "count": -7, "big": 18446744073709551615,
            "speed": 2.5, "precise": 0.1, "label": "caf\u00e9 \"q\"", "size": "Large",
            "at": [1, -2.5, 1e-3], "turn": [0, 90, 0], "weights": [0.25, 1, -3],
            "counts": {"b": 2, "a": 1}, "limit": null, "parts": [{"mesh": "m1"}, {"mesh": "m2", "offset": [0, 1, 0]}],
            "other": "deep", "extra": {"z": [1, {"y": null}], "a": "kept"}}],
        "children": [{"name": "Mid", "id": "mid", "position": [0, 1, 0], "children": [
            {"name": "Deep", "id": "deep", "scale": [2, 2, 2], "active": true, "children": [
                {"name": "Leaf", "id": "leaf", "layer": 3, "tag": "leafy"}]}]}]})";
    struct Case {
        const char* name;
        bool fromFile;
    };
    // One instance is left as it is, one changes component fields and inner objects at two depths,
    // and a separate object refers into the changed one. Only the changed instance has an id,
    // which the reference needs to reach it.
    const std::string sceneText = R"({"objects": [
        {"template": "prefabs/Kinds.json", "name": "Plain"},
        {"template": "prefabs/Kinds.json", "name": "Changed", "id": "changed",
         "components": [{"$type": "Sampler", "count": 3, "weights": [], "limit": 9, "size": "Small"}],
         "overrides": {"deep": {"position": [4, 0, 0], "rotation": [0, 0, 90], "active": false},
                       "leaf": {"scale": [3, 3, 3]}}},
        {"name": "Pointer", "components": [{"$type": "Linker", "target": "changed/mid"}]}]})";
    std::ofstream(dir / "level.json") << sceneText;
    loader.SetContentRoot(dir);
    for (const Case& c : {Case{"file", true}, Case{"document", false}}) {
        SCOPED_TRACE(c.name);
        // Drops the kept templates, so the second round reads them again and does not lean on what
        // the first one left.
        loader.ClearCache();
        Scene scene(services, "s");
        std::vector<std::string> errors;
        const bool loaded = c.fromFile
                                ? loader.LoadSceneFile(scene, dir / "level.json", errors)
                                : loader.LoadSceneJson(scene, Json::parse(sceneText), "level.json", errors);
        ASSERT_TRUE(loaded) << errors[0];
        // Found in scene order, so the plain instance comes first and the changed one second. Both
        // samplers sit on the instance roots and stay visible although an object inside the second
        // is inactive.
        const auto samplers = scene.FindComponents<Sampler>();
        ASSERT_EQ(samplers.size(), 2u);
        const Sampler& plain = *samplers[0];
        EXPECT_TRUE(plain.flag);
        EXPECT_EQ(plain.count, -7);
        EXPECT_EQ(plain.big, 18446744073709551615ull);
        EXPECT_EQ(plain.speed, 2.5f);
        // Exact equality is meant: reading "0.1" must give the same double as the literal, which a
        // detour through float would not.
        EXPECT_EQ(plain.precise, 0.1);
        EXPECT_EQ(plain.label, "caf\u00e9 \"q\"");
        EXPECT_EQ(plain.size, ESize::Large);
        EXPECT_EQ(plain.at, Vec3(1.f, -2.5f, 1e-3f));
        EXPECT_NEAR(EulerDegreesFromQuat(plain.turn).y, 90.f, 1e-3f);
        EXPECT_EQ(plain.weights, (std::vector<float>{0.25f, 1.f, -3.f}));
        // The map sorts its keys, so the order in the file is lost here; keeping the order is
        // checked on the free-form JSON field below.
        EXPECT_EQ(plain.counts, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
        EXPECT_FALSE(plain.limit);
        ASSERT_EQ(plain.parts.size(), 2u);
        EXPECT_EQ(plain.parts[1].mesh, "m2");
        EXPECT_EQ(plain.parts[1].offset, Vec3(0.f, 1.f, 0.f));
        EXPECT_EQ(plain.extra.dump(), R"({"z":[1,{"y":null}],"a":"kept"})") << "kept as written, in order";
        const Transform& plainRoot = plain.Object().GetTransform();
        ASSERT_NE(plainRoot.Find("Mid/Deep/Leaf"), nullptr) << "three levels of children";
        const GameObject& leaf = plainRoot.Find("Mid/Deep/Leaf")->Object();
        EXPECT_EQ(leaf.Layer(), 3);
        EXPECT_EQ(leaf.Tag(), "leafy");
        EXPECT_EQ(plainRoot.Find("Mid/Deep")->LocalScale(), Vec3(2.f));
        EXPECT_EQ(plainRoot.Find("Mid")->LocalPosition(), Vec3(0.f, 1.f, 0.f));
        EXPECT_EQ(plain.other.Get(), &plainRoot.Find("Mid/Deep")->Object())
            << "a reference inside a template reaches its own instance";

        const Sampler& changed = *samplers[1];
        EXPECT_EQ(changed.count, 3);
        // An empty list in the override replaces the template's three weights; the two lists are
        // not merged.
        EXPECT_TRUE(changed.weights.empty());
        EXPECT_EQ(changed.limit, 9);
        EXPECT_EQ(changed.size, ESize::Small);
        EXPECT_EQ(changed.label, plain.label) << "fields not overridden keep the template's values";
        EXPECT_EQ(changed.parts.size(), 2u);
        const Transform& changedRoot = changed.Object().GetTransform();
        // Both instances contain an object with the id "deep". The reference has to find the one
        // in its own instance, even though the scene holds another.
        EXPECT_EQ(changed.other.Get(), &changedRoot.Find("Mid/Deep")->Object());
        const Transform& deep = *changedRoot.Find("Mid/Deep");
        EXPECT_EQ(deep.LocalPosition(), Vec3(4.f, 0.f, 0.f));
        EXPECT_NEAR(deep.LocalEulerAngles().z, 90.f, 1e-3f);
        EXPECT_EQ(deep.LocalScale(), Vec3(2.f)) << "what an override leaves out stays";
        EXPECT_FALSE(deep.Object().ActiveSelf());
        // An override reaches the leaf directly by its id, although its parent is overridden too
        // and made inactive.
        EXPECT_EQ(changedRoot.Find("Mid/Deep/Leaf")->LocalScale(), Vec3(3.f));
        EXPECT_TRUE(plainRoot.Find("Mid/Deep")->Object().ActiveSelf()) << "the other instance is untouched";

        const auto* linker = scene.FindComponent<Linker>();
        ASSERT_NE(linker, nullptr);
        // Resolved from "changed/mid": the first part picks the instance and the second the object
        // inside it, so the plain instance's own "mid" is not taken.
        EXPECT_EQ(linker->target.Get(), &changedRoot.Find("Mid")->Object());
    }
    std::filesystem::remove_all(dir);
}
