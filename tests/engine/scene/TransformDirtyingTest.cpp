// World poses and change versions stay right now that dirtying stops at subtrees already dirty
// and skips values set again unchanged.
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {
void ExpectNear(const Vec3& a, const Vec3& b, const char* what) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(a[i], b[i], 1e-4f) << what << " axis " << i;
    }
}

struct Chain {
    Services services;
    Scene scene{services, "s"};
    Transform& root = scene.CreateObject("root").GetTransform();
    Transform& middle = scene.CreateObject("middle", &root).GetTransform();
    Transform& leaf = scene.CreateObject("leaf", &middle).GetTransform();
    Chain() {
        middle.SetLocalPosition({0.f, 1.f, 0.f});
        leaf.SetLocalPosition({0.f, 0.f, 2.f});
    }
};
} // namespace

TEST(TransformDirtying, RepeatedMovesWithoutAReadStillReachEveryDescendant) {
    Chain c;
    ExpectNear(c.leaf.Position(), {0.f, 1.f, 2.f}, "start");
    const uint64_t before = c.leaf.Version();
    // The first move dirties the subtree; the second finds it dirty and stops at once: the
    // leaf must still report the change and end up at the last pose.
    c.root.SetLocalPosition({5.f, 0.f, 0.f});
    const uint64_t afterFirst = c.leaf.Version();
    c.root.SetLocalPosition({7.f, 0.f, 0.f});
    EXPECT_NE(c.leaf.Version(), before);
    EXPECT_NE(c.leaf.Version(), afterFirst)
        << "a cache that read the version in between must see the second move";
    c.middle.SetLocalScale(Vec3(2.f));
    ExpectNear(c.leaf.Position(), {7.f, 1.f, 4.f}, "after the moves");
    // Reading the leaf cleans the chain above it; a later move of the root still reaches it.
    c.root.SetLocalRotation(QuatFromEulerDegrees({0.f, 90.f, 0.f}));
    ExpectNear(c.leaf.Position(), {11.f, 1.f, 0.f}, "after the turn");
}

TEST(TransformDirtying, SettingTheSameValueIsNoChange) {
    Chain c;
    c.leaf.Position();
    const uint64_t before = c.leaf.Version();
    c.root.SetLocalPosition(c.root.LocalPosition());
    c.root.SetLocalRotation(c.root.LocalRotation());
    c.root.SetLocalScale(c.root.LocalScale());
    c.leaf.SetPositionAndRotation(c.leaf.Position(), c.leaf.Rotation());
    EXPECT_EQ(c.leaf.Version(), before);
    c.root.SetLocalPosition({0.f, 0.f, 1e-3f});
    EXPECT_NE(c.leaf.Version(), before);
}

TEST(TransformDirtying, PositionAndRotationTogetherMatchSettingThemInTurn) {
    const struct {
        Vec3 parentPosition, parentEuler, parentScale, position, euler;
    } cases[] = {
        {{0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, {1.f, 2.f, 3.f}, {0.f, 45.f, 0.f}},
        {{3.f, -1.f, 8.f}, {10.f, 70.f, -20.f}, {1.f, 1.f, 1.f}, {-4.f, 0.5f, 2.f}, {30.f, 0.f, 90.f}},
        {{-2.f, 4.f, 0.f}, {0.f, -135.f, 0.f}, {2.f, 0.5f, 3.f}, {6.f, 6.f, -6.f}, {-60.f, 15.f, 5.f}},
    };
    for (const auto& k : cases) {
        Chain together, inTurn;
        for (Chain* c : {&together, &inTurn}) {
            c->middle.SetLocalPosition(k.parentPosition);
            c->middle.SetLocalEulerAngles(k.parentEuler);
            c->middle.SetLocalScale(k.parentScale);
        }
        const Quat q = QuatFromEulerDegrees(k.euler);
        together.leaf.SetPositionAndRotation(k.position, q);
        inTurn.leaf.SetPosition(k.position);
        inTurn.leaf.SetRotation(q);
        EXPECT_EQ(together.leaf.LocalPosition(), inTurn.leaf.LocalPosition());
        EXPECT_EQ(together.leaf.LocalRotation(), inTurn.leaf.LocalRotation());
        ExpectNear(together.leaf.Position(), k.position, "world position");
    }
}
