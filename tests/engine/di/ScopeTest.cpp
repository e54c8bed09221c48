// Scope binding forms, lookup through enclosing scopes, visibility, initialisation order and
// disposal.
#include "engine/di/Scope.h"
#include "engine/di/ObjectContext.h"
#include "engine/di/SceneContext.h"
#include "engine/di/ScopeDirectory.h"
#include "engine/scene/Services.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {
std::vector<std::string> g_calls;

struct IGreeter {
    virtual ~IGreeter() = default;
    virtual std::string Hello() = 0;
};

template <int N> struct Service : IGreeter, IInitializable, IDisposable {
    std::string Hello() override { return "s" + std::to_string(N); }
    void Initialize() override { g_calls.push_back("init" + std::to_string(N)); }
    void Dispose() override { g_calls.push_back("dispose" + std::to_string(N)); }
};

struct Needy : IInitializable {
    explicit Needy(IGreeter& g) : greeter(g) {}
    IGreeter& greeter;
    void Initialize() override { g_calls.push_back("needy:" + greeter.Hello()); }
};

struct Secret {
    int value = 0;
};
struct Insider {
    int seen = 0;
};
} // namespace

TEST(Scope, InitialisesInExecutionOrderThenBindOrderAndDisposesInReverse) {
    g_calls.clear();
    {
        Scope scope("app");
        scope.SetExecutionOrder<Service<2>>(20).SetExecutionOrder<Service<1>>(10);
        scope.BindInterfaces<Service<2>, IGreeter>();
        scope.BindInterfaces<Service<1>, IGreeter>();
        scope.BindInterfaces<Service<3>, IGreeter>();
        scope.BindInterfaces<Service<4>, IGreeter>();
        scope.Initialize();
        EXPECT_EQ(g_calls, (std::vector<std::string>{"init3", "init4", "init1", "init2"}));
        g_calls.clear();
    }
    EXPECT_EQ(g_calls, (std::vector<std::string>{"dispose2", "dispose1", "dispose4", "dispose3"}));
}

TEST(Scope, ChildResolvesThroughParentAndParentOutlivesChild) {
    g_calls.clear();
    Scope app("app");
    app.BindInterfaces<Service<1>, IGreeter>();
    app.Initialize();
    {
        Scope level("level", &app);
        level.BindInterfaces<Needy, Needy>(
            [](Scope& s) { return std::make_unique<Needy>(s.Resolve<IGreeter>()); });
        level.Initialize();
    }
    EXPECT_EQ(g_calls, (std::vector<std::string>{"init1", "needy:s1"}));
}

TEST(Scope, ParentDisposesChildScopesFirst) {
    g_calls.clear();
    Scope app("app");
    app.BindInterfaces<Service<1>, IGreeter>();
    Scope level("level", &app);
    level.BindInterfaces<Service<2>, IGreeter>();
    app.Initialize();
    level.Initialize();
    app.Dispose();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"init1", "init2", "dispose2", "dispose1"}));
}

TEST(Scope, ByClassIsNotReachableThroughInterfacesAndMisuseNamesTheType) {
    Scope scope("level");
    scope.BindClass<Service<1>>();
    EXPECT_NE(scope.TryResolve<Service<1>>(), nullptr);
    EXPECT_EQ(scope.TryResolve<IGreeter>(), nullptr);
    try {
        scope.Resolve<IGreeter>();
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Scope 'level': nothing is bound for (anonymous namespace)::IGreeter");
    }
}

TEST(Scope, VisibilityLimitedInstanceReachesOnlyItsConsumer) {
    Scope scope("app");
    scope.BindInstance(Secret{42}).WhenInjectedInto<Insider>();
    scope.BindClass<Insider>([](Scope& s) {
        auto insider = std::make_unique<Insider>();
        insider->seen = s.Resolve<Secret>().value;
        return insider;
    });
    EXPECT_EQ(scope.Resolve<Insider>().seen, 42);
    EXPECT_EQ(scope.TryResolve<Secret>(), nullptr);
}

TEST(Scope, SingleInstancePerScope) {
    Scope scope("app");
    scope.BindInterfacesAndSelf<Service<1>, IGreeter>();
    EXPECT_EQ(&scope.Resolve<IGreeter>(), static_cast<IGreeter*>(&scope.Resolve<Service<1>>()));
}

namespace {
struct LevelInstaller : Component, IInstaller {
    void InstallBindings(Scope& scope) override { scope.BindInterfaces<Service<7>, IGreeter>(); }
    void OnScopeInitialized(Scope&) override { g_calls.push_back("ready"); }
};
struct HeroInstaller : Component, IInstaller {
    void InstallBindings(Scope& scope) override {
        scope.BindInterfaces<Needy, Needy>(
            [](Scope& s) { return std::make_unique<Needy>(s.Resolve<IGreeter>()); });
    }
};
struct Consumer : Component, IInjectable {
    IGreeter* greeter = nullptr;
    void Inject(Scope& scope) override { greeter = &scope.Resolve<IGreeter>(); }
};
} // namespace

TEST(SceneContext, BuildsSceneScopeThenSubScopesInjectsAndInitialisesParentFirst) {
    g_calls.clear();
    Services services;
    Scope app("app");
    app.Initialize();
    ScopeDirectory directory;
    directory.SetDefaultParent(&app);
    services.Register(directory);
    {
        Scene scene(services, "Level");
        scene.BeginBatch();
        GameObject& root = scene.CreateObject("root");
        root.AddComponent<SceneContext>();
        root.AddComponent<LevelInstaller>();
        GameObject& hero = scene.CreateObject("hero", &root.GetTransform());
        hero.AddComponent<ObjectContext>();
        hero.AddComponent<HeroInstaller>();
        GameObject& inactive = scene.CreateObject("inactive", &hero.GetTransform());
        inactive.SetActive(false);
        Consumer& consumer = inactive.AddComponent<Consumer>();
        scene.EndBatch();
        EXPECT_NE(consumer.greeter, nullptr) << "inactive components are injected too";
        scene.Update();
        EXPECT_EQ(g_calls, (std::vector<std::string>{"init7", "needy:s7", "ready"}));
        g_calls.clear();
    }
    EXPECT_EQ(g_calls, (std::vector<std::string>{"dispose7"}));
}
