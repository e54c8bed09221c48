// Lookups by type: a final type is answered by the exact type noted at attachment, every other
// query (a base class, an interface) by the class graph. Both must agree with what the object
// holds, however the component was made.
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace {

struct IShiny {
    virtual ~IShiny() = default;
    virtual std::string Shine() const = 0;
};

struct Gem : Component, IShiny {
    std::string Shine() const override { return "gem"; }
};
// Final leaves: one under the open base, one straight under Component with an interface.
struct Ruby final : Gem {
    std::string Shine() const override { return "ruby"; }
};
struct Lamp final : Component, IShiny {
    std::string Shine() const override { return "lamp"; }
};
struct Stone final : Component {};

template <class T> std::vector<std::string> Shines(const std::vector<T*>& found) {
    std::vector<std::string> out;
    for (const T* c : found) {
        out.push_back(c->Shine());
    }
    return out;
}

struct ComponentLookup : ::testing::Test {
    Services services;
    Scene scene{services, "s"};
};

} // namespace

TEST_F(ComponentLookup, FinalAndOpenTypesAreFoundByExactTypeBaseAndInterface) {
    GameObject& o = scene.CreateObject("o");
    o.AddComponent<Stone>();
    Ruby& ruby = o.AddComponent<Ruby>();
    Gem& gem = o.AddComponent<Gem>();
    // Made through a base pointer: the static type is not known where it is attached.
    auto& lamp = static_cast<Lamp&>(o.AddComponent(std::unique_ptr<Component>(std::make_unique<Lamp>())));

    EXPECT_EQ(o.GetComponent<Ruby>(), &ruby);
    EXPECT_EQ(o.GetComponent<Lamp>(), &lamp);
    EXPECT_EQ(o.GetComponent<Gem>(), static_cast<Gem*>(&ruby)) << "a base finds its first subclass";
    EXPECT_EQ(o.GetComponents<Gem>(), (std::vector<Gem*>{&ruby, &gem}));
    EXPECT_EQ(Shines(o.GetComponents<IShiny>()), (std::vector<std::string>{"ruby", "gem", "lamp"}));
    EXPECT_EQ(o.GetComponents<Component>().size(), 4u);
    EXPECT_EQ(o.GetComponent<const Lamp>(), &lamp);
    EXPECT_EQ(lamp.ExactType(), typeid(Lamp));
    EXPECT_EQ(ruby.ExactType(), typeid(Ruby));

    // A final type is not confused with another final type, nor with its own base.
    GameObject& bare = scene.CreateObject("bare");
    bare.AddComponent<Gem>();
    bare.AddComponent<Lamp>();
    EXPECT_EQ(bare.GetComponent<Ruby>(), nullptr);
    EXPECT_EQ(bare.GetComponent<Stone>(), nullptr);
    EXPECT_NE(bare.GetComponent<Lamp>(), nullptr);
}

TEST_F(ComponentLookup, SubtreeSearchesDropDestroyedAndFindLaterAdditions) {
    GameObject& root = scene.CreateObject("root");
    GameObject& child = scene.CreateObject("child", &root.GetTransform());
    Lamp& first = child.AddComponent<Lamp>();
    EXPECT_EQ(root.GetComponentInChildren<Lamp>(), &first);

    scene.Destroy(first);
    EXPECT_EQ(root.GetComponentInChildren<Lamp>(), &first) << "destruction waits for the end of the frame";
    scene.ProcessDestroyed();
    EXPECT_EQ(root.GetComponentInChildren<Lamp>(), nullptr);

    GameObject& later = scene.CreateObject("later", &child.GetTransform());
    Lamp& second = later.AddComponent<Lamp>();
    Ruby& ruby = root.AddComponent<Ruby>();
    EXPECT_EQ(scene.FindComponents<Lamp>(), (std::vector<Lamp*>{&second}));
    EXPECT_EQ(Shines(scene.FindComponents<IShiny>()), (std::vector<std::string>{"ruby", "lamp"}));
    EXPECT_EQ(later.GetComponentInParent<Ruby>(), &ruby);
}

TEST_F(ComponentLookup, RevisionOfATypeMovesOnlyWithThatTypeOrTheTreeOrder) {
    GameObject& level = scene.CreateObject("level");
    GameObject& holder = scene.CreateObject("holder", &level.GetTransform());
    holder.AddComponent<Lamp>();
    uint64_t seen = scene.RevisionOf<IShiny>();
    std::vector<IShiny*> kept = scene.FindComponents<IShiny>(true);
    // Like the bot's lists: kept while the revision stands, searched again when it moved; the
    // kept list must always equal a fresh search.
    const auto refresh = [&] {
        const uint64_t now = scene.RevisionOf<IShiny>();
        const bool moved = now != seen;
        if (moved) {
            kept = scene.FindComponents<IShiny>(true);
            seen = now;
        }
        EXPECT_EQ(kept, scene.FindComponents<IShiny>(true));
        return moved;
    };

    struct Step {
        const char* what;
        std::function<void()> change;
        bool moves;
    };
    GameObject* effect = nullptr;
    GameObject* late = nullptr;
    const Step steps[] = {
        {"an unrelated object with an unrelated component",
         [&] {
             effect = &scene.CreateObject("effect", &level.GetTransform());
             effect->AddComponent<Stone>();
         },
         false},
        {"activity",
         [&] {
             holder.SetActive(false);
             holder.SetActive(true);
         },
         false},
        {"a rename", [&] { holder.SetName("renamed"); }, false},
        {"the unrelated one destroyed",
         [&] {
             scene.Destroy(*effect);
             scene.ProcessDestroyed();
         },
         false},
        {"one added later, deep and hidden",
         [&] {
             late = &scene.CreateObject("late", &holder.GetTransform());
             late->SetActive(false);
             late->AddComponent<Ruby>();
         },
         true},
        {"a holder moved in the tree", [&] { late->GetTransform().SetParent(&level.GetTransform()); }, true},
        {"one destroyed",
         [&] {
             scene.Destroy(*late);
             scene.ProcessDestroyed();
         },
         true},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(refresh(), step.moves) << step.what;
    }
    EXPECT_EQ(Shines(kept), (std::vector<std::string>{"lamp"}));

    // Another type's revision is its own: a lamp-only change does not move the stones'.
    const uint64_t stones = scene.RevisionOf<Stone>();
    holder.AddComponent<Lamp>();
    EXPECT_EQ(scene.RevisionOf<Stone>(), stones);
    EXPECT_NE(scene.RevisionOf<IShiny>(), seen);
}
