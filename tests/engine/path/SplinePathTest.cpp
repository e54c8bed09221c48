// The level path: even samples along a Catmull-Rom curve and the projector's fraction, position,
// rotation and right vector on straight and curved paths, at the ends and far away.
#include "engine/path/PathComponents.h"
#include "engine/path/PathProjector.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Services.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

using namespace Engine;

namespace {
// Gives each test its own scene. The scene is built from services, so services must stay declared
// above it: members are constructed in that order and destroyed in reverse.
struct Fixture : ::testing::Test {
    Services services;
    Scene scene{services, "level"};
    SplinePath& MakePath(std::vector<Vec3> points, float spacing = 0.5f) {
        auto& path = scene.CreateObject("path").AddComponent<SplinePath>();
        path.SetPoints(std::move(points));
        path.SetSampleSpacing(spacing);
        return path;
    }
    // The projector is never handed a path. It has to find the SplinePath in its scene by itself,
    // so a hero may be made before or after the path.
    PathProjector& MakeHero(Vec3 at) {
        GameObject& hero = scene.CreateObject("hero");
        hero.GetTransform().SetPosition(at);
        return hero.AddComponent<PathProjector>();
    }
};
} // namespace

TEST_F(Fixture, StraightPathFractionIsTheDistanceShareClampedAtBothEnds) {
    // The path is 100 units long, so the expected fraction is simply z / 100, held to 0 and 1
    // beyond the ends.
    MakePath({{0, 0, 0}, {0, 0, 50}, {0, 0, 100}});
    PathProjector& hero = MakeHero({0, 0, 0});
    struct Case {
        Vec3 at;
        double percent;
    };
    const Case cases[] = {
        {{0, 0, 0}, 0.0},   {{3, 1, 25}, 0.25}, {{-5, 0, 70.1f}, 0.70},
        {{0, 0, -30}, 0.0}, {{0, 0, 130}, 1.0}, {{400, 90, 50}, 0.5}, // far off to the side
    };
    for (const Case& c : cases) {
        hero.GetTransform().SetPosition(c.at);
        // With samples 0.5 apart on 100 units, one sample step is a fraction of 0.005. The
        // tolerance is just above that, so snapping to a sample passes and missing by two steps
        // fails.
        EXPECT_NEAR(hero.Percent(), c.percent, 0.0051) << c.at.z;
    }
    hero.GetTransform().SetPosition({2, 0, 40});
    const PathSample& s = hero.Current();
    // Half the sample spacing is 0.25, so the nearest sample is close enough. The hero's own x of
    // 2 must not leak into the sample, which stays on the path at x = 0.
    EXPECT_NEAR(s.position.z, 40.f, 0.26f);
    EXPECT_NEAR(s.position.x, 0.f, 1e-4f);
    EXPECT_NEAR(s.right.x, 1.f, 1e-4f) << "running along +z, right is +x";
    EXPECT_NEAR(glm::dot(s.rotation * Vec3(0, 0, 1), Vec3(0, 0, 1)), 1.f, 1e-4f);
}

TEST_F(Fixture, CurvedPathIsEvenlySampledAndFollowsTheBend) {
    // A quarter circle of radius 20 through authored points; its length is 10 * pi.
    std::vector<Vec3> points;
    for (int i = 0; i <= 6; ++i) {
        const float a = 1.5707963f * static_cast<float>(i) / 6.f;
        points.push_back({20.f - 20.f * std::cos(a), 0.f, 20.f * std::sin(a)});
    }
    SplinePath& path = MakePath(points, 0.25f);
    // Six straight chords between these points would add up to only 31.33, so the tolerance also
    // proves that the length is measured along the curve.
    EXPECT_NEAR(path.Length(), 31.4159f, 0.05f);
    const auto& samples = path.Samples();
    for (size_t k = 1; k < samples.size(); ++k) {
        EXPECT_NEAR(glm::length(samples[k].position - samples[k - 1].position),
                    path.Length() / (samples.size() - 1), 0.01f);
    }
    PathProjector& hero = MakeHero({0, 0, 0});
    // Halfway round the bend, seen from outside the circle.
    hero.GetTransform().SetPosition({20.f - 25.f * std::cos(0.7853982f), 0.f, 25.f * std::sin(0.7853982f)});
    // The hero stands 5 units outside the arc at 45 degrees. The direction there is (sin 45, 0,
    // cos 45), and right is (forward.z, 0, -forward.x), hence the negative z below.
    const PathSample& s = hero.Current();
    EXPECT_NEAR(s.percent, 0.5, 0.005);
    const Vec3 forward = s.rotation * Vec3(0, 0, 1);
    EXPECT_NEAR(forward.x, 0.7071f, 0.01f);
    EXPECT_NEAR(forward.z, 0.7071f, 0.01f);
    EXPECT_NEAR(s.right.x, 0.7071f, 0.01f);
    EXPECT_NEAR(s.right.z, -0.7071f, 0.01f);
    // The hint only speeds things up: a projector that jumps far still finds the true nearest.
    hero.GetTransform().SetPosition({20, 0, 20});
    EXPECT_NEAR(hero.Percent(), 1.0, 0.01) << "the end of the arc is nearest to its centre's corner";
}

TEST_F(Fixture, DegenerateInputsGiveSaneAnswers) {
    PathProjector& hero = MakeHero({1, 2, 3});
    EXPECT_FALSE(hero.Current().valid) << "no path in the scene";
    // Without a usable path the sample carries the hero's own position.
    EXPECT_EQ(hero.Current().position, Vec3(1, 2, 3));
    SplinePath& path = MakePath({});
    EXPECT_FALSE(hero.Current().valid);
    // This path has a place but no length, so the fraction must come out as exactly 0 and not as 0
    // / 0.
    path.SetPoints({{0, 0, 5}, {0, 0, 5}, {0, 0, 5}}); // repeated points only
    EXPECT_TRUE(hero.Current().valid);
    EXPECT_EQ(hero.Percent(), 0.0);
    // Repeated neighbours make segments of zero length, where a division by the segment's length
    // would spread NaN into positions and right vectors. They must add nothing to the 20 units.
    path.SetPoints({{0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {0, 0, 10}, {0, 0, 20}});
    const auto& samples = path.Samples();
    for (const PathSample& s : samples) {
        ASSERT_TRUE(std::isfinite(s.position.x) && std::isfinite(s.position.z) && std::isfinite(s.right.x));
    }
    EXPECT_NEAR(path.Length(), 20.f, 1e-3f);
    // Every comparison with NaN is false, so a search for the smallest distance cannot rely on
    // finding a winner here.
    hero.GetTransform().SetPosition({NAN, 0, 0});
    EXPECT_EQ(hero.Percent(), 0.0) << "a broken position falls back to the start";
}

TEST_F(Fixture, PointsAreLocalToTheObjectAndComeFromSceneFiles) {
    ComponentRegistry registry;
    RegisterPathComponents(registry);
    SceneLoader loader(registry, std::filesystem::temp_directory_path());
    std::vector<std::string> errors;
    ASSERT_TRUE(loader.LoadSceneJson(scene, Json::parse(R"({"objects": [
        {"name": "track", "position": [10, 0, 0], "components": [
            {"$type": "SplinePath", "points": [[0, 0, 0], [0, 0, 40]], "sampleSpacing": 1}]},
        {"name": "hero", "position": [10, 0, 30], "components": [{"$type": "PathProjector"}]}]})"),
                                     "level.json", errors));
    PathProjector& hero = *scene.FindObject("hero")->GetComponent<PathProjector>();
    EXPECT_NEAR(hero.Percent(), 0.75, 1e-6);
    EXPECT_NEAR(hero.Current().position.x, 10.f, 1e-5f);
    // Only the transform changes and SetPoints is not called. The path now spans z = 20 to 60, so
    // the hero at 30 is 10 / 40 along it; before, it was 30 / 40.
    scene.FindObject("track")->GetTransform().SetPosition({10, 0, 20}); // the path moved
    EXPECT_NEAR(hero.Percent(), 0.25, 1e-6);

    Scene other(services, "bad");
    errors.clear();
    EXPECT_FALSE(loader.LoadSceneJson(other, Json::parse(R"({"objects": [{"name": "t", "components": [
        {"$type": "SplinePath", "points": [[0, 0]], "sampleSpacing": 0}]}]})"),
                                      "bad.json", errors));
    // One load reports both faults, in the order points, then sampleSpacing, instead of stopping
    // at the first. The list was cleared above so that the count covers this load alone.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("bad.json: /objects/0/components/0/points/0"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("/sampleSpacing"), std::string::npos) << errors[1];
}
