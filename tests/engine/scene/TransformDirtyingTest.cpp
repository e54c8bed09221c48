// World poses and change versions stay right now that dirtying stops at subtrees already dirty
// and skips values set again unchanged, and the world values a transform keeps follow every
// change above it.
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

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

namespace {
// The world values a transform keeps must be what the parent chain gives when worked out again
// from the local values (in the order Rotation and LossyScale multiply them).
Quat ChainRotation(const Transform& t) {
    return t.Parent() ? ChainRotation(*t.Parent()) * t.LocalRotation() : t.LocalRotation();
}
Vec3 ChainScale(const Transform& t) {
    return t.Parent() ? ChainScale(*t.Parent()) * t.LocalScale() : t.LocalScale();
}
template <class T> bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
void ExpectKeptValuesFollowTheChain(const Transform& t, const std::string& what) {
    EXPECT_TRUE(SameBits(t.Rotation(), ChainRotation(t))) << what << ": rotation";
    EXPECT_TRUE(SameBits(t.LossyScale(), ChainScale(t))) << what << ": scale";
    // Position may come before the matrix exists; it must be the matrix's translation exactly.
    const Vec3 position = t.Position();
    EXPECT_TRUE(SameBits(position, Vec3(t.LocalToWorld()[3]))) << what << ": position";
}
} // namespace

TEST(TransformDirtying, KeptWorldValuesFollowEveryChangeAbove) {
    Chain c;
    Transform& elsewhere = c.scene.CreateObject("elsewhere").GetTransform();
    elsewhere.SetLocalPosition({-3.f, 2.f, 9.f});
    elsewhere.SetLocalEulerAngles({0.f, -90.f, 30.f});
    elsewhere.SetLocalScale({1.f, -2.f, 0.5f});
    ExpectKeptValuesFollowTheChain(c.leaf, "start");
    const struct {
        const char* what;
        std::function<void(Chain&)> change;
    } changes[] = {
        {"root turned",
         [](Chain& k) {
             k.root.SetLocalRotation(QuatFromEulerDegrees({0.f, 90.f, 0.f}));
         }},
        {"root moved only",
         [](Chain& k) {
             k.root.SetLocalPosition({4.f, -1.f, 0.5f});
         }},
        {"middle scaled",
         [](Chain& k) {
             k.middle.SetLocalScale({2.f, 3.f, -1.f});
         }},
        {"middle turned and moved",
         [](Chain& k) {
             k.middle.SetPositionAndRotation({1.f, 1.f, 1.f}, QuatFromEulerDegrees({45.f, 0.f, 10.f}));
         }},
        {"leaf at minus zero",
         [](Chain& k) {
             k.leaf.SetLocalPosition({-0.f, 0.f, -0.f});
         }},
        {"root at minus zero",
         [](Chain& k) {
             k.root.SetLocalPosition({-0.f, -0.f, -0.f});
         }},
        {"middle moved to another parent", [&](Chain& k) { k.middle.SetParent(&elsewhere, false); }},
        {"middle moved keeping its world pose", [](Chain& k) { k.middle.SetParent(&k.root, true); }},
        {"middle made a root", [](Chain& k) { k.middle.SetParent(nullptr, false); }},
    };
    for (const auto& step : changes) {
        // Read in between or not: a kept value must notice the change either way.
        const uint64_t before = c.leaf.Version();
        step.change(c);
        EXPECT_NE(c.leaf.Version(), before) << step.what;
        ExpectKeptValuesFollowTheChain(c.leaf, step.what);
        ExpectKeptValuesFollowTheChain(c.middle, step.what);
    }
}

TEST(TransformDirtying, PositionBeforeTheMatrixIsTheMatrixTranslationToTheBit) {
    // Values where a different order of operations would round differently, and zeros of both
    // signs under turned and mirrored parents.
    const struct {
        Vec3 parentPosition, parentEuler, parentScale, position, euler, scale;
    } cases[] = {
        {{0.1f, 0.2f, 0.3f},
         {33.f, 47.f, 61.f},
         {1.1f, 0.7f, 1.3f},
         {0.7f, -0.3f, 1e-3f},
         {5.f, 6.f, 7.f},
         {1.f, 1.f, 1.f}},
        {{-0.f, 0.f, -0.f},
         {0.f, 180.f, 0.f},
         {-1.f, 1.f, -1.f},
         {-0.f, -0.f, 0.f},
         {90.f, 0.f, 0.f},
         {2.f, -2.f, 2.f}},
        {{1e6f, -1e-6f, 3.f},
         {-120.f, 15.f, 200.f},
         {1e-3f, 1e3f, 1.f},
         {123.456f, -7.89f, 0.001f},
         {0.f, 0.f, 0.f},
         {0.f, 1.f, 1.f}},
        {{5.f, 5.f, 5.f},
         {0.f, 0.f, 0.f},
         {1.f, 1.f, 1.f},
         {0.f, 0.f, 0.f},
         {10.f, 20.f, 30.f},
         {-1.f, -1.f, -1.f}},
    };
    for (const auto& k : cases) {
        Chain early, late;
        for (Chain* c : {&early, &late}) {
            c->middle.SetLocalPosition(k.parentPosition);
            c->middle.SetLocalEulerAngles(k.parentEuler);
            c->middle.SetLocalScale(k.parentScale);
            c->leaf.SetLocalPosition(k.position);
            c->leaf.SetLocalEulerAngles(k.euler);
            c->leaf.SetLocalScale(k.scale);
        }
        const Vec3 beforeMatrix = early.leaf.Position();
        const Vec3 fromMatrix = Vec3(late.leaf.LocalToWorld()[3]);
        EXPECT_TRUE(SameBits(beforeMatrix, fromMatrix))
            << beforeMatrix.x << " " << beforeMatrix.y << " " << beforeMatrix.z << " against " << fromMatrix.x
            << " " << fromMatrix.y << " " << fromMatrix.z;
        EXPECT_TRUE(SameBits(early.leaf.Position(), late.leaf.Position())) << "asked again";
    }
}
