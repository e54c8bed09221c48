// Particle emission, lifetime, duration, looping and groups.
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Services.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {
// Builds particle systems from JSON through the scene loader and steps them by hand, so results
// depend on the given time steps and not on a clock. The fixture registers the render world with
// the services and the component types with the registry before any object is made. Its members
// are declared in dependency order: the loader refers to the registry and the scene to the
// services. Tests then count particles, read their looks, or compare a system advanced normally
// with a twin advanced unseen.
struct Particles : ::testing::Test {
    Services services;
    RenderWorld world;
    ComponentRegistry registry;
    SceneLoader loader{registry, std::filesystem::temp_directory_path()};
    Scene scene{services, "Test"};
    Particles() {
        services.Register(world);
        RegisterRenderComponents(registry);
    }
    // The text is spliced in after the "$type" entry, so it must be a comma-separated list of JSON
    // fields without outer braces. The returned reference belongs to an object in the fixture's
    // scene.
    ParticleSystem& Make(const std::string& fields, Transform* parent = nullptr) {
        std::vector<std::string> errors;
        Json json =
            Json::parse(R"({"name": "Fx", "components": [{"$type": "ParticleSystem", )" + fields + "}]}");
        GameObject* object = loader.InstantiateJson(scene, json, "fx.json", parent, errors);
        // The streamed message is evaluated only when the check fails, so the first element is
        // read just when there is one.
        EXPECT_TRUE(errors.empty()) << errors[0];
        return *object->GetComponent<ParticleSystem>();
    }
    static void Run(ParticleSystem& system, float seconds, float step = 1.f / 60.f) {
        // The slack of 0.0001 keeps rounding in the summed time from adding a step: half a second
        // at 1/60 is 30 steps, not 31.
        for (float t = 0.f; t < seconds - 1e-4f; t += step) {
            system.Advance(step);
        }
    }
};
} // namespace

TEST_F(Particles, BurstParticlesLiveTheirLifetimeThenGo) {
    ParticleSystem& fx =
        Make(R"("duration": 0.5, "bursts": [{"time": 0, "count": 12}], "lifetime": [0.5, 0.5])");
    fx.Advance(1.f / 60.f);
    EXPECT_EQ(fx.ParticleCount(), 12u);
    // 27 more steps make 28 in all, about 0.467 s, just short of the 0.5 s life. The six after
    // that reach about 0.567 s, past both life and duration.
    Run(fx, 0.45f);
    EXPECT_EQ(fx.ParticleCount(), 12u);
    Run(fx, 0.1f);
    EXPECT_EQ(fx.ParticleCount(), 0u);
    EXPECT_FALSE(fx.IsPlaying()) << "the duration has passed";
    EXPECT_FALSE(fx.IsAlive());
}

TEST_F(Particles, ContinuousRateEmitsForTheDurationOnly) {
    ParticleSystem& fx =
        Make(R"("duration": 1, "rate": 30, "bursts": [], "lifetime": [5, 5], "maxParticles": 1000)");
    Run(fx, 2.f);
    // 30 per second for 1 second gives 30, although two seconds were run. The life of 5 s means
    // none has died, so the count equals what was emitted; one either way is allowed for the step
    // at the end.
    EXPECT_NEAR(double(fx.ParticleCount()), 30.0, 1.0);
}

TEST_F(Particles, LoopingRepeatsBurstsAndTheCapHolds) {
    ParticleSystem& fx = Make(
        R"("duration": 0.5, "loop": true, "bursts": [{"time": 0.1, "count": 10}], "lifetime": [9, 9], "maxParticles": 25)");
    // Bursts fall at 0.1 and 0.6 s, giving 20. The next second brings those at 1.1 and 1.6, which
    // would make 40, but the cap holds the count at 25. A life of 9 s keeps deaths out of the sum.
    Run(fx, 1.02f);
    EXPECT_EQ(fx.ParticleCount(), 20u);
    Run(fx, 1.f);
    EXPECT_EQ(fx.ParticleCount(), 25u);
    EXPECT_TRUE(fx.IsPlaying());
}

TEST_F(Particles, StopEndsEmissionAndClearRemovesEverything) {
    ParticleSystem& fx = Make(R"("duration": 5, "rate": 100, "bursts": [], "lifetime": [0.3, 0.3])");
    Run(fx, 0.2f);
    EXPECT_GT(fx.ParticleCount(), 0u);
    fx.Stop();
    // Stopping leaves living particles alone; they run out because 0.35 s exceeds their life of
    // 0.3 s. Clearing, further down, empties the system without any time passing.
    Run(fx, 0.35f);
    EXPECT_EQ(fx.ParticleCount(), 0u);
    fx.Play();
    Run(fx, 0.1f);
    EXPECT_GT(fx.ParticleCount(), 0u);
    fx.Clear();
    EXPECT_EQ(fx.ParticleCount(), 0u);
}

TEST_F(Particles, ColourAndSizeFollowTheLife) {
    ParticleSystem& fx = Make(R"("bursts": [{"time": 0, "count": 1}], "lifetime": [1, 1], "size": [2, 2],
        "sizeOverLife": [1, 0], "colorStart": [1, 0, 0, 1], "colorEnd": [0, 0, 1, 0], "gravity": 10, "speed": [0, 0])");
    // A tiny first step fires the burst, so the following half second brings the particle to the
    // middle of its 1 s life. Size is then 2 * 0.5 = 1, and red and alpha are halfway from 1 to 0.
    fx.Advance(0.001f);
    Run(fx, 0.5f);
    ASSERT_EQ(fx.ParticleCount(), 1u);
    const Particle& p = fx.Particles()[0];
    EXPECT_NEAR(fx.SizeOf(p), 1.f, 0.05f);
    EXPECT_NEAR(fx.ColorOf(p).x, 0.5f, 0.03f);
    EXPECT_NEAR(fx.ColorOf(p).w, 0.5f, 0.03f);
    // Starting at rest, it falls about 0.5 * 10 * 0.5 * 0.5 = 1.25 units, which clears the limit
    // of 1.
    EXPECT_LT(p.position.y, -1.f) << "gravity pulls it down";
}

TEST_F(Particles, GroupPlaysItsSystemsTogetherAndReportsTheLongestDuration) {
    std::vector<std::string> errors;
    Json json = Json::parse(R"({"name": "Group", "components": [{"$type": "ParticleGroup"}], "children": [
        {"name": "A", "components": [{"$type": "ParticleSystem", "playOnAwake": false, "duration": 0.4}]},
        {"name": "B", "components": [{"$type": "ParticleSystem", "playOnAwake": false, "duration": 1.5}]}]})");
    GameObject* root = loader.InstantiateJson(scene, json, "group.json", nullptr, errors);
    ASSERT_TRUE(root);
    auto& group = *root->GetComponent<ParticleGroup>();
    EXPECT_FLOAT_EQ(group.Duration(), 1.5f);
    // Both children have playOnAwake off, so nothing is alive until the group starts them.
    EXPECT_FALSE(group.IsAlive());
    group.Play();
    for (ParticleSystem* s : group.Systems()) {
        EXPECT_TRUE(s->IsPlaying());
    }
    EXPECT_EQ(world.ParticleSystems().size(), 2u);
}

TEST_F(Particles, BadFieldsAreReportedWithTheirPointer) {
    std::vector<std::string> errors;
    Json json =
        Json::parse(R"({"name": "Fx", "components": [{"$type": "ParticleSystem", "maxParticles": -3}]})");
    // A bad field makes the whole object fail: the loader returns null and explains itself through
    // the error list.
    EXPECT_FALSE(loader.InstantiateJson(scene, json, "fx.json", nullptr, errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("fx.json"), std::string::npos);
    EXPECT_NE(errors[0].find("maxParticles"), std::string::npos) << errors[0];
}

TEST_F(Particles, UnseenSystemsMakeNoParticlesButKeepTheClockAndLifeOfDrawnOnes) {
    // Headless runs advance systems unseen: what the game can read (playing, play time, alive)
    // must match a drawn twin frame by frame, through bursts, loops, a stop and a replay.
    const std::string cases[] = {
        R"("duration": 0.5, "bursts": [{"time": 0, "count": 12}], "lifetime": [0.5, 0.7])",
        R"("duration": 1, "rate": 30, "bursts": [], "lifetime": [0.2, 0.4])",
        R"("duration": 0.5, "loop": true, "bursts": [{"time": 0.1, "count": 10}], "lifetime": [0.3, 0.3])",
        R"("duration": 0.3, "bursts": [{"time": 0.5, "count": 4}], "lifetime": [1, 1])",
        R"("duration": 2, "playOnAwake": false, "rate": 5, "bursts": [], "lifetime": [0.5, 0.5])",
    };
    for (const std::string& fields : cases) {
        ParticleSystem& drawn = Make(fields);
        ParticleSystem& unseen = Make(fields);
        const float step = 1.f / 60.f;
        for (int frame = 0; frame < 240; ++frame) {
            // At 60 steps a second the stop comes after about 1.17 s and the replay after about
            // 1.67 s, within a run of 4 s. The replay also starts the case that does not play by
            // itself.
            if (frame == 70) {
                drawn.Stop();
                unseen.Stop();
            }
            if (frame == 100) {
                drawn.Play();
                unseen.Play();
            }
            drawn.Advance(step);
            unseen.AdvanceUnseen(step);
            ASSERT_EQ(unseen.ParticleCount(), 0u) << fields;
            ASSERT_EQ(unseen.IsPlaying(), drawn.IsPlaying()) << fields << " frame " << frame;
            // Exact comparison of floats is intended: both twins must add the same steps in the
            // same way.
            ASSERT_EQ(unseen.PlayTime(), drawn.PlayTime()) << fields << " frame " << frame;
            // Unseen, a system counts as alive for the longest life its particles could have.
            if (drawn.IsAlive()) {
                // Checked in one direction only, because the unseen twin may stay alive longer
                // than the drawn one, whose particles can draw shorter lives.
                ASSERT_TRUE(unseen.IsAlive()) << fields << " frame " << frame;
            }
        }
        // Long after everything ended both are done.
        for (int frame = 0; frame < 200; ++frame) {
            drawn.Stop();
            unseen.Stop();
            drawn.Advance(step);
            unseen.AdvanceUnseen(step);
        }
        EXPECT_FALSE(drawn.IsAlive()) << fields;
        EXPECT_FALSE(unseen.IsAlive()) << fields;
    }
}

TEST_F(Particles, AWorldThatDrawsNothingAdvancesItsSystemsUnseen) {
    ParticleSystem& fx =
        Make(R"("duration": 1, "bursts": [{"time": 0, "count": 5}], "lifetime": [0.5, 0.5])");
    // The second argument says whether the systems are drawn; left out, as further down, they are.
    world.AdvanceParticles(1.f / 60.f, false);
    EXPECT_EQ(fx.ParticleCount(), 0u);
    EXPECT_TRUE(fx.IsAlive());
    EXPECT_GT(fx.PlayTime(), 0.f);
    // Playing again rewinds the clock, so the burst at time 0 fires a second time, now with real
    // particles.
    fx.Play();
    world.AdvanceParticles(1.f / 60.f);
    EXPECT_EQ(fx.ParticleCount(), 5u) << "drawn again, it makes particles";
}
