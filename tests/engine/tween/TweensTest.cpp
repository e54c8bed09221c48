// Single tweens: exact ends, callbacks exactly once, loops, time scale, kills and links.
#include "TweenTestScene.h"

#include <string>
#include <vector>

using namespace Engine;
using Engine::Testing::TweenFixture;

namespace {
class TweensTest : public TweenFixture {};
} // namespace

TEST_F(TweensTest, MoveReachesTheExactEndAndCallsBackInOrderOnce) {
    Transform& t = MakeTransform();
    t.SetPosition({0.1f, 0.2f, 0.3f});
    std::vector<std::string> calls;
    Tween tween = tweens.Move(t, {1.7f, -2.3f, 9.1f}, 1.f)
                      .SetEase(EEase::OutElastic)
                      .OnStart([&] { calls.push_back("start"); })
                      .OnStepComplete([&] { calls.push_back("step"); })
                      .OnComplete([&] { calls.push_back("complete"); })
                      .OnKill([&] { calls.push_back("kill"); });
    Frames(3, 0.25f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_NE(t.Position(), Vec3(1.7f, -2.3f, 9.1f));
    Frames(5, 0.25f); // overshoots the end: must still land exactly and fire once
    EXPECT_EQ(t.Position(), Vec3(1.7f, -2.3f, 9.1f));
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "step", "complete", "kill"}));
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    // A dead handle is harmless.
    tween.Kill();
    tween.Complete();
    tween.SetEase(EEase::InQuad).Play();
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweensTest, MidwayValueFollowsTheEase) {
    Transform& t = MakeTransform();
    tweens.MoveLocalX(t, 8.f, 1.f).SetEase(EEase::InQuad);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 2.f);
    tweens.Scale(t, 3.f, 1.f).SetEase([](float u) { return u * u * u; });
    Frame(0.5f);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 1.f + 2.f * 0.125f);
}

TEST_F(TweensTest, ZeroDurationCompletesOnTheNextUpdateEvenWhenTimeStands) {
    Transform& t = MakeTransform();
    int completed = 0;
    tweens.MoveLocal(t, {5.f, 0.f, 0.f}, 0.f).OnComplete([&] { ++completed; });
    EXPECT_EQ(t.LocalPosition().x, 0.f);
    Frame(0.f, 0.f);
    EXPECT_EQ(t.LocalPosition().x, 5.f);
    EXPECT_EQ(completed, 1);
    Frames(3, 0.1f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweensTest, DelayWaitsThenPlays) {
    float value = -1.f;
    int starts = 0;
    tweens.Value(10.f, 20.f, 1.f, [&](float v) { value = v; })
        .SetDelay(0.5f)
        .SetEase(EEase::Linear)
        .OnStart([&] { ++starts; });
    Frame(0.25f);
    EXPECT_EQ(value, -1.f);
    EXPECT_EQ(starts, 0);
    Frame(0.5f); // 0.25 into the tween
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(value, 12.5f);
    Frames(4, 0.25f);
    EXPECT_EQ(value, 20.f);
}

TEST_F(TweensTest, LoopTypesCountStepsAndEndWhereTheyShould) {
    struct Case {
        ELoopType type;
        int loops;
        float expectedEnd;
        float expectedAfterOneAndAHalfLoops;
    };
    // Linear 0 -> 2 over 1 s per loop.
    const Case cases[] = {
        {ELoopType::Restart, 3, 2.f, 1.f},
        {ELoopType::Yoyo, 3, 2.f, 1.f},
        {ELoopType::Yoyo, 2, 0.f, 1.f},
        {ELoopType::Incremental, 3, 6.f, 3.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.type) + " x" + std::to_string(c.loops));
        float value = -1.f;
        int steps = 0, completes = 0;
        std::vector<float> valuesAtSteps;
        tweens.Value(0.f, 2.f, 1.f, [&](float v) { value = v; })
            .SetEase(EEase::Linear)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] {
                ++steps;
                valuesAtSteps.push_back(value);
            })
            .OnComplete([&] { ++completes; });
        Frames(6, 0.25f);
        EXPECT_FLOAT_EQ(value, c.expectedAfterOneAndAHalfLoops);
        EXPECT_EQ(steps, 1);
        Frames(20, 0.25f);
        EXPECT_EQ(value, c.expectedEnd);
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completes, 1);
    }
    // Yoyo goes back along the same curve: halfway through the way back equals halfway there.
    Transform& t = MakeTransform();
    tweens.MoveLocalY(t, 4.f, 1.f).SetEase(EEase::InQuad).SetLoops(2, ELoopType::Yoyo);
    Frame(0.5f);
    const float there = t.LocalPosition().y;
    Frames(2, 0.5f);
    EXPECT_FLOAT_EQ(t.LocalPosition().y, there);
}

TEST_F(TweensTest, EndlessLoopsNeverCompleteAndSurviveLargeSteps) {
    int steps = 0, completes = 0;
    float value = 0.f;
    Tween tween = tweens.Value(0.f, 1.f, 0.5f, [&](float v) { value = v; })
                      .SetEase(EEase::Linear)
                      .SetLoops(-1, ELoopType::Yoyo)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { ++completes; });
    Frame(0.25f);
    Frame(2.f); // crosses four loop ends in one update
    EXPECT_EQ(steps, 4);
    EXPECT_FLOAT_EQ(value, 0.5f);
    tween.Complete(); // no end to jump to
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(completes, 0);
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweensTest, TimeScaleZeroFreezesScaledTweensOnly) {
    float scaled = 0.f, unscaled = 0.f;
    tweens.Value(0.f, 1.f, 1.f, [&](float v) { scaled = v; }).SetEase(EEase::Linear);
    Tween real =
        tweens.Value(0.f, 1.f, 1.f, [&](float v) { unscaled = v; }).SetEase(EEase::Linear).SetUpdate(true);
    Frames(2, 0.25f, 0.f);
    EXPECT_EQ(scaled, 0.f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    Frames(2, 0.25f, 2.f); // a faster game clock speeds up scaled tweens only
    EXPECT_EQ(scaled, 1.f);
    EXPECT_EQ(unscaled, 1.f);
    EXPECT_FALSE(real.IsActive());
}

TEST_F(TweensTest, RelativeAndFrom) {
    Transform& t = MakeTransform();
    t.SetLocalPosition({1.f, 1.f, 1.f});
    tweens.MoveLocal(t, {0.f, 2.f, 0.f}, 0.5f).SetRelative();
    Frames(2, 0.25f);
    EXPECT_EQ(t.LocalPosition(), Vec3(1.f, 3.f, 1.f));

    Transform& s = MakeTransform();
    s.SetLocalScale(Vec3(2.f));
    tweens.Scale(s, 0.f, 1.f).From(); // jumps to 0 at once and grows back to 2
    EXPECT_EQ(s.LocalScale(), Vec3(0.f));
    Frames(4, 0.25f);
    EXPECT_EQ(s.LocalScale(), Vec3(2.f));
}

TEST_F(TweensTest, RotationsReachTheirTargets) {
    Transform& t = MakeTransform();
    const Quat target = QuatFromEulerDegrees({0.f, 90.f, 0.f});
    tweens.RotateLocal(t, target, 0.5f);
    Transform& spin = MakeTransform();
    int spinSteps = 0;
    tweens.RotateLocal(spin, {0.f, 360.f, 0.f}, 1.f, ERotateMode::LocalAxisAdd)
        .SetEase(EEase::Linear)
        .OnStepComplete([&] { ++spinSteps; });
    Frame(0.5f);
    EXPECT_EQ(t.LocalRotation(), glm::normalize(target)); // the transform normalises what it is given
    // Halfway through a full turn faces backwards (a shortest-way rotation would not move).
    EXPECT_NEAR(glm::dot(spin.Forward(), Vec3(0.f, 0.f, -1.f)), 1.f, 1e-4f);
    Frame(0.5f);
    EXPECT_EQ(spinSteps, 1);
    EXPECT_NEAR(std::abs(glm::dot(spin.LocalRotation(), Quat(1.f, 0.f, 0.f, 0.f))), 1.f, 1e-5f);
}

TEST_F(TweensTest, PunchAndShakeReturnExactlyToTheStart) {
    Transform& t = MakeTransform();
    t.SetLocalScale(Vec3(1.5f));
    t.SetLocalPosition({3.f, 0.f, 0.f});
    tweens.PunchScale(t, Vec3(0.5f), 1.f, 6);
    tweens.ShakePosition(t, 1.f, Vec3(1.f, 1.f, 0.f), 20);
    Frame(0.125f);
    EXPECT_GT(t.LocalScale().x, 1.5f); // punches outwards first
    EXPECT_NE(t.LocalPosition(), Vec3(3.f, 0.f, 0.f));
    EXPECT_EQ(t.LocalPosition().z, 0.f); // no strength on z
    Frames(10, 0.125f);
    EXPECT_EQ(t.LocalScale(), Vec3(1.5f));
    EXPECT_EQ(t.LocalPosition(), Vec3(3.f, 0.f, 0.f));
}

TEST_F(TweensTest, IntegerCountLandsOnEveryEndExactly) {
    std::vector<int64_t> seen;
    const int64_t big = 9'000'000'000'000'000'000;
    tweens.Value(int64_t{0}, big, 1.f, [&](int64_t v) { seen.push_back(v); }).SetEase(EEase::Linear);
    Frames(4, 0.25f);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen.front(), big / 4);
    EXPECT_EQ(seen.back(), big);
}

TEST_F(TweensTest, PauseFreezesAndPlayBackwardsRewinds) {
    float value = 0.f;
    Tween tween = tweens.Value(0.f, 1.f, 1.f, [&](float v) { value = v; }).SetEase(EEase::Linear);
    Frame(0.5f);
    tween.Pause();
    Frame(0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_FALSE(tween.IsPlaying());
    tween.PlayBackwards();
    Frame(0.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    Frame(1.f); // reaches the start and waits there
    EXPECT_EQ(value, 0.f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    tween.PlayForward();
    Frames(4, 0.25f);
    EXPECT_EQ(value, 1.f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweensTest, CompleteAndKillWithCompleteJumpToTheEndOnce) {
    Transform& t = MakeTransform();
    int completes = 0, kills = 0;
    Tween tween =
        tweens.MoveLocal(t, {2.f, 0.f, 0.f}, 5.f).SetLoops(3, ELoopType::Incremental).OnComplete([&] {
            ++completes;
        });
    Frame(0.1f);
    tween.Complete();
    EXPECT_EQ(t.LocalPosition().x, 6.f);
    EXPECT_EQ(completes, 1);
    Tween other = tweens.MoveLocalY(t, 1.f, 5.f).OnKill([&] { ++kills; }).OnComplete([&] { ++completes; });
    other.Kill(true); // completes even though it never started
    EXPECT_EQ(t.LocalPosition().y, 1.f);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(kills, 1);
    Tween plain = tweens.MoveLocalZ(t, 1.f, 5.f).OnKill([&] { ++kills; }).OnComplete([&] { ++completes; });
    Frame(0.1f);
    plain.Kill();
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(kills, 2);
    EXPECT_LT(t.LocalPosition().z, 1.f);
}

TEST_F(TweensTest, KillingAndCreatingFromCallbacksIsSafe) {
    Transform& t = MakeTransform();
    int updatesOfB = 0, chained = 0;
    Tween b;
    Tween a = tweens.Value(0.f, 1.f, 1.f, [](float) {}).OnUpdate([&] {
        b.Kill(); // another tween, later in this very pass
        // Many new tweens: the pool grows while this callback runs.
        for (int i = 0; i < 200; ++i) {
            tweens.Interval(0.f);
        }
        a.Kill(); // itself
    });
    b = tweens.Value(0.f, 1.f, 1.f, [](float) {}).OnUpdate([&] { ++updatesOfB; });
    Frame(0.1f);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_EQ(updatesOfB, 0);
    Frame(0.1f); // the intervals made during the pass finish now
    EXPECT_EQ(tweens.ActiveCount(), 0u);

    // A chain: each completion starts the next move from where the last ended.
    std::function<void()> next = [&] {
        if (++chained < 3) {
            tweens.MoveLocal(t, {0.f, 0.f, 1.f}, 0.25f).SetRelative().OnComplete(next);
        }
    };
    tweens.MoveLocal(t, {0.f, 0.f, 1.f}, 0.25f).SetRelative().OnComplete(next);
    Frames(6, 0.25f);
    EXPECT_EQ(chained, 3);
    EXPECT_EQ(t.LocalPosition().z, 3.f);
}

TEST_F(TweensTest, TweensOfDestroyedObjectsDieWithoutTouchingThem) {
    // Destroyed during the frame (still allocated), after the end of frame (freed), and with a
    // whole scene unloaded: none may be touched, each is killed once.
    GameObject& target = scene.CreateObject("Target");
    GameObject& owner = scene.CreateObject("Owner");
    int kills = 0, updates = 0;
    Tween move = tweens.Move(target.GetTransform(), {5.f, 0.f, 0.f}, 1.f).OnKill([&] { ++kills; });
    Tween linked =
        tweens.Value(0.f, 1.f, 1.f, [&](float) { ++updates; }).SetLink(owner).OnKill([&] { ++kills; });
    Frame(0.25f);
    const Vec3 before = target.GetTransform().Position();
    scene.Destroy(target);
    scene.Destroy(owner);
    tweens.Update(0.25f, 0.25f); // same frame, objects not yet freed
    EXPECT_EQ(target.GetTransform().Position(), before);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(kills, 2);

    // Freed before the tween manager hears of it (an OnDestroy chain, a scene unload).
    {
        Scene level(services, "Level");
        GameObject& rock = level.CreateObject("Rock");
        tweens.Scale(rock.GetTransform(), 3.f, 1.f).OnKill([&] { ++kills; });
        tweens.Update(0.25f, 0.25f);
    }
    tweens.Update(0.25f, 0.25f); // ASan would catch a touch of the freed transform
    EXPECT_EQ(kills, 3);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweensTest, TweeningAnObjectLeavesTheSceneRevisionAlone) {
    // Searches of the scene are kept while its revision stands (the bot's lists, buttons' parts):
    // the first tween on an object must not look like a structural change.
    GameObject& target = scene.CreateObject("Target");
    GameObject& owner = scene.CreateObject("Owner");
    const uint64_t revision = scene.Revision();
    const size_t components = target.Components().size() + owner.Components().size();
    tweens.Move(target.GetTransform(), {1.f, 0.f, 0.f}, 1.f).SetLink(owner);
    Frame(0.25f);
    EXPECT_EQ(scene.Revision(), revision);
    EXPECT_EQ(target.Components().size() + owner.Components().size(), components);
}

TEST_F(TweensTest, CapacityIsReservedAndGrowsWhenExceeded) {
    tweens.SetCapacity(4, 1);
    EXPECT_GE(tweens.Capacity(), 5u);
    std::vector<Transform*> targets;
    std::vector<Tween> handles;
    int completes = 0;
    for (int i = 0; i < 40; ++i) {
        targets.push_back(&MakeTransform());
        handles.push_back(
            tweens.MoveLocalX(*targets.back(), static_cast<float>(i), 0.5f).OnComplete([&] { ++completes; }));
    }
    EXPECT_EQ(tweens.ActiveCount(), 40u);
    EXPECT_GE(tweens.Capacity(), 40u);
    Frames(2, 0.25f);
    EXPECT_EQ(completes, 40);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(targets[static_cast<size_t>(i)]->LocalPosition().x, static_cast<float>(i));
    }
    // Slots are reused, and old handles never reach the new tweens in them.
    Tween fresh = tweens.Interval(1.f);
    for (const Tween& old : handles) {
        EXPECT_FALSE(old.IsActive());
    }
    handles.front().Kill();
    EXPECT_TRUE(fresh.IsActive());
}

TEST(TweensLifetime, HandlesOutliveTheirManager) {
    Tween handle;
    {
        Tweens tweens;
        handle = tweens.Interval(1.f);
        EXPECT_TRUE(handle.IsActive());
    }
    EXPECT_FALSE(handle.IsActive());
    handle.Kill();
    handle.SetLoops(2).OnComplete([] {});
}

TEST(TweensLifetime, RegistersWithServices) {
    Services services;
    {
        Tweens tweens(&services);
        EXPECT_EQ(services.Find<Tweens>(), &tweens);
    }
    EXPECT_EQ(services.Find<Tweens>(), nullptr);
}

TEST_F(TweensTest, TweensMadeForObjectsAlreadyBeingDestroyedNeverTouchThem) {
    // The objects' lifetimes are first asked for after their destruction was requested.
    GameObject& target = scene.CreateObject("Target");
    GameObject& owner = scene.CreateObject("Owner");
    target.GetTransform().SetLocalPosition({1.f, 2.f, 3.f});
    scene.Destroy(target);
    scene.Destroy(owner);
    int kills = 0, updates = 0;
    Tween move = tweens.Move(target.GetTransform(), {5.f, 0.f, 0.f}, 1.f).OnKill([&] { ++kills; });
    Tween linked =
        tweens.Value(0.f, 1.f, 1.f, [&](float) { ++updates; }).SetLink(owner).OnKill([&] { ++kills; });
    tweens.Update(0.25f, 0.25f);
    EXPECT_EQ(target.GetTransform().LocalPosition(), Vec3(1.f, 2.f, 3.f));
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(kills, 2);
}
