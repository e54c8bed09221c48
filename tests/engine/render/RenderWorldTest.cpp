// Membership of the render world: components join when enabled and leave when disabled, in
// constant time, and keep the order they came in for the renderer's tie-breaks.
#include "engine/render/RenderWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace Engine;

namespace {
struct World : ::testing::Test {
    Services services;
    RenderWorld world;
    std::unique_ptr<Scene> scene;
    void SetUp() override {
        services.Register(world);
        scene = std::make_unique<Scene>(services, "Test");
    }
    MeshRenderer& Renderer(const std::string& name) {
        return scene->CreateObject(name).AddComponent<MeshRenderer>();
    }
    std::set<MeshRenderer*> Listed() const {
        return {world.MeshRenderers().begin(), world.MeshRenderers().end()};
    }
};
} // namespace

TEST_F(World, LeavingFromAnywhereKeepsEveryOtherMemberListedOnce) {
    std::vector<MeshRenderer*> renderers;
    for (int i = 0; i < 6; ++i) {
        renderers.push_back(&Renderer("R" + std::to_string(i)));
    }
    ASSERT_EQ(world.MeshRenderers().size(), 6u);
    // The first, a middle one and the last leave; leaving twice changes nothing.
    for (int i : {0, 3, 5, 3}) {
        renderers[size_t(i)]->SetEnabled(false);
    }
    EXPECT_EQ(Listed(), (std::set<MeshRenderer*>{renderers[1], renderers[2], renderers[4]}));
    EXPECT_EQ(world.MeshRenderers().size(), 3u);
    EXPECT_EQ(world.MeshRemovals(), 3u);
    // Coming back lists it once more, and only once, with a later join order than everyone.
    renderers[0]->SetEnabled(true);
    world.Add(*renderers[0]);
    EXPECT_EQ(world.MeshRenderers().size(), 4u);
    for (MeshRenderer* r : {renderers[1], renderers[2], renderers[4]}) {
        EXPECT_LT(r->JoinOrder(), renderers[0]->JoinOrder());
    }
    // Removing what was never listed is harmless.
    MeshRenderer& stranger = Renderer("Stranger");
    stranger.SetEnabled(false);
    world.Remove(stranger);
    EXPECT_EQ(world.MeshRenderers().size(), 4u);
}

TEST_F(World, JoinOrderFollowsEnablingAcrossKinds) {
    MeshRenderer& first = Renderer("A");
    TextLabel& label = scene->CreateObject("L").AddComponent<TextLabel>();
    MeshRenderer& second = Renderer("B");
    EXPECT_LT(first.JoinOrder(), label.JoinOrder());
    EXPECT_LT(label.JoinOrder(), second.JoinOrder());
    EXPECT_EQ(world.TextLabels().size(), 1u);
    scene->Destroy(first.Object());
    scene->ProcessDestroyed();
    EXPECT_EQ(world.MeshRenderers(), (std::vector<MeshRenderer*>{&second}));
}
