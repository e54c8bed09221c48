// The small effect components: a stand-alone particle effect announces its end, a rotator
// turns at its speed, a loop mover bobs to its target's height and back, a chest opens on a win.
#include "engine/anim/Animator.h"
#include "engine/di/Scope.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Services.h"
#include "engine/time/Time.h"
#include "engine/time/Timers.h"
#include "engine/tween/Tweens.h"
#include "game/core/LevelEvents.h"
#include "game/effects/BaseParticleEffect.h"
#include "game/installers/GameComponents.h"

#include <gtest/gtest.h>

namespace Game::Effects {
namespace {

using Engine::Json;

// Members are destroyed from the bottom up, so the scope and the events go before the scene, and
// the scene before the loader, tweens and timers it works with.
struct Bench {
    Engine::Services services;
    Engine::Time time;
    Engine::Timers timers;
    Engine::Tweens tweens{&services};
    Engine::ComponentRegistry registry;
    Engine::SceneLoader loader{registry, HATCHLING_TEST_DATA_DIR};
    Engine::Scene scene{services, "small-effects"};
    Core::LevelEvents events;
    Engine::Scope scope{"level"};
    Bench() {
        services.Register(time);
        services.Register(timers);
        services.Register(loader);
        Installers::RegisterGameComponents(registry);
        // Bound by reference, so an event fired on the bench's own member reaches the components
        // that were injected with it.
        scope.BindReference(events);
    }
    // Injection follows instantiation and comes before any frame runs, so components have their
    // dependencies by their first update. Call it before Seconds.
    Engine::GameObject& Build(const Json& object) {
        std::vector<std::string> errors;
        Engine::GameObject* built = loader.InstantiateJson(scene, object, "test", nullptr, errors);
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0]);
        // The check above only records a failure and carries on, so this one has to stop the test
        // before a null object is dereferenced.
        HATCHLING_ASSERT(built, "the test object did not build");
        scope.InjectHierarchy(*built);
        return *built;
    }
    // Timers and tweens advance after the scene's update and late update, so a tween's value for a
    // frame is written last. The count is rounded to whole frames: 0.25 s is 15 and 0.05 s is 3.
    void Seconds(float s) {
        for (int i = 0; i < int(s * 60.f + 0.5f); ++i) {
            time.BeginFrame(1.f / 60.f);
            scene.Update();
            scene.LateUpdate();
            timers.Update(time.DeltaTime(), time.UnscaledDeltaTime());
            tweens.Update(time.DeltaTime(), time.UnscaledDeltaTime());
        }
    }
};

TEST(BaseParticleEffect, ResetMovesAndPlaysItThenAnnouncesItsEndAfterItsDuration) {
    Bench bench;
    Engine::GameObject& o =
        bench.Build(Json{{"name", "Puff"},
                         {"components",
                          {{{"$type", "ParticleFX"}},
                           {{"$type", "ParticleSystem"}, {"duration", 0.5f}, {"playOnAwake", false}},
                           {{"$type", "BaseParticleEffect"}}}}});
    auto& effect = *o.GetComponent<BaseParticleEffect>();
    int stops = 0;
    // Another effect arriving in the event adds 100 instead of 1, so the final count of 1 proves
    // both the number of calls and the sender.
    auto sub = effect.OnStop.Subscribe([&](BaseParticleEffect& e) { stops += &e == &effect ? 1 : 100; });
    // With playOnAwake off, these frames pass before the effect is played, and its 0.5 s are
    // counted from Reset.
    bench.Seconds(0.05f);
    effect.Reset({1.f, 2.f, 3.f});
    EXPECT_FLOAT_EQ(o.GetTransform().Position().z, 3.f);
    // 0.4 s is short of the 0.5 s duration; the next 0.2 s carry it past.
    bench.Seconds(0.4f);
    EXPECT_EQ(stops, 0);
    bench.Seconds(0.2f);
    EXPECT_EQ(stops, 1);
}

TEST(ObjectRotatorAndVerticalLoopMover, TurnAtTheirSpeedAndBobToTheTargetHeightAndBack) {
    Bench bench;
    Engine::GameObject& gem = bench.Build(
        Json{{"name", "Gem"}, {"components", {{{"$type", "ObjectRotator"}, {"_rotationPerMinute", 60.f}}}}});
    Engine::GameObject& bob =
        bench.Build(Json{{"name", "Bob"},
                         {"components",
                          {{{"$type", "VerticalLoopMover"},
                            {"_target", "Top"},
                            {"_loopDuration", 1.f},
                            {"_loopTransform", "Body"}}}},
                         {"children",
                          {{{"name", "Body"}, {"id", "Body"}},
                           {{"name", "Top"}, {"id", "Top"}, {"position", {0.f, 2.f, 0.f}}}}}});
    // The first child is the body that moves; the second only marks the height to reach.
    Engine::Transform& body = *bob.GetTransform().Children()[0];
    bench.Seconds(0.25f); // a quarter turn at one turn a second
    // 60 turns a minute is 360 degrees a second, so 90 in a quarter second. One frame turns 6
    // degrees, so the 1.5 tolerance catches even a single frame too many or too few. The absolute
    // value leaves the direction open.
    EXPECT_NEAR(std::abs(gem.GetTransform().LocalEulerAngles().y), 90.f, 1.5f);
    // One second has passed in all, which is one full loop duration: the body stands at the
    // target's height of 2. The duration covers one way, so the return takes another second.
    bench.Seconds(0.75f);
    EXPECT_NEAR(body.Position().y, 2.f, 0.05f);
    bench.Seconds(1.f);
    EXPECT_NEAR(body.Position().y, 0.f, 0.05f); // yoyo: back down
}

TEST(ChestOpener, OpensOnAWonLevelOnly) {
    for (bool won : {false, true}) {
        // A fresh bench for each outcome, so a chest opened by one cannot affect the other.
        Bench bench;
        Engine::GameObject& chest =
            bench.Build(Json{{"name", "Chest"},
                             {"components", {{{"$type", "ChestOpener"}, {"_animator", "Model"}}}},
                             {"children",
                              {{{"name", "Model"},
                                {"id", "Model"},
                                {"components",
                                 {{{"$type", "Animator"},
                                   {"states",
                                    {{{"name", "Closed"}, {"motion", "Idle"}, {"length", 1.f}},
                                     {{"name", "Open"}, {"motion", "Idle"}, {"length", 1.f}}}},
                                   {"defaultState", "Closed"}}}}}}}});
        // Six frames let the components start before the level ends.
        bench.Seconds(0.1f);
        bench.events.OnLevelEnded.Fire(won);
        auto* animator = chest.GetTransform().Children()[0]->Object().GetComponent<Engine::Animator>();
        // No frame runs after the event, so the animator must already report its new state when
        // Fire returns. On a loss it stays in its default state, Closed.
        EXPECT_EQ(animator->CurrentState(), won ? "Open" : "Closed") << won;
    }
}

} // namespace
} // namespace Game::Effects
