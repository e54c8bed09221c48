// The nearest-object search enemies use to find the hero.
#include "game/utilities/PhysicsExtensions.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"

#include <gtest/gtest.h>

using namespace Engine;
using Game::Utilities::GetClosestSphereOverlapedTransform;

namespace {
// Places sphere colliders in a real scene and physics world and asks the search which object is
// nearest to the origin. The tests vary distance, size, layer, creation order and activity.
struct Fixture : ::testing::Test {
    Services services;
    PhysicsWorld physics{services};
    Scene scene{services, "s"};
    GameObject& Place(const char* name, Vec3 position, float radius, int layer = 0) {
        GameObject& o = scene.CreateObject(name);
        o.GetTransform().SetPosition(position);
        o.SetLayer(layer);
        o.AddComponent<SphereCollider>().SetRadius(radius);
        return o;
    }
};
} // namespace

TEST_F(Fixture, NothingInRangeGivesNone) {
    Place("far", {10, 0, 0}, 0.5f);
    // The sphere's surface is 9.5 from the origin, well outside the radius of 3.
    EXPECT_EQ(GetClosestSphereOverlapedTransform(physics, Vec3(0.f), 3.f, kAllLayers), nullptr);
}

TEST_F(Fixture, NearestByObjectPositionOnTheMaskFirstOnTies) {
    // The big one's surface is nearest, but its object is farther: object positions decide.
    Place("big", {4, 0, 0}, 3.5f);
    // Both overlap the query of radius 2: "big" has its surface at 0.5 but its position at 4,
    // while "small" is at 2 and wins.
    GameObject& small = Place("small", {0, 0, 2}, 0.5f);
    // At distance 1 it would win if the mask did not exclude layer 5.
    Place("other layer", {0, 0, 1}, 0.5f, 5);
    EXPECT_EQ(GetClosestSphereOverlapedTransform(physics, Vec3(0.f), 2.f, LayerBit(0)), &small);
    GameObject& twin = Place("twin", {0, 0, -2}, 0.5f); // as near as "small", created later
    EXPECT_EQ(GetClosestSphereOverlapedTransform(physics, Vec3(0.f), 2.f, LayerBit(0)), &small);
    // An inactive object drops out of the search, which leaves the tie to "twin".
    small.SetActive(false);
    EXPECT_EQ(GetClosestSphereOverlapedTransform(physics, Vec3(0.f), 2.f, LayerBit(0)), &twin);
    EXPECT_EQ(GetClosestSphereOverlapedTransform(physics, Vec3(0.f), 2.f, LayerBit(5))->Name(),
              "other layer");
}
