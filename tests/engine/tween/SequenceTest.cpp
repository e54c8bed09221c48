// Sequences: ordering of appended, joined and inserted parts, callbacks, loops and real time.
#include "TweenTestScene.h"

#include <string>
#include <vector>

using namespace Engine;
using Engine::Testing::TweenFixture;

namespace {
// Builds timelines from tweens, intervals and callbacks, then steps them through the fixture's
// Frame and checks transforms, logs and counters. Once a tween is added to a sequence, the
// sequence's clock plays it, so large steps, loops, kills and pauses act on the parts through
// their parent. Most steps are multiples of 0.25 s, which floats hold exactly, so checks can sit
// right on the boundaries.
class SequenceTest : public TweenFixture {};
} // namespace

TEST_F(SequenceTest, AppendJoinInsertAndCallbacksPlayInTimelineOrder) {
    std::vector<std::string> log;
    // Logs "+" when the part starts and "-" when it completes. The name is captured as a pointer,
    // which is fine for the string literals passed here.
    auto part = [&](const char* name, float duration) {
        return tweens.Interval(duration)
            .OnStart([&log, name] { log.push_back(std::string(name) + "+"); })
            .OnComplete([&log, name] { log.push_back(std::string(name) + "-"); });
    };
    int completes = 0;
    Sequence seq = tweens.CreateSequence();
    seq.Append(part("a", 1.f)) // 0..1
        .Join(part("b", 0.5f)) // 0..0.5
        .AppendCallback([&] { log.push_back("cb@1"); })
        .Append(part("c", 1.f))          // 1..2
        .Insert(0.25f, part("d", 0.25f)) // 0.25..0.5
        .AppendInterval(0.5f)            // ends at 2.5
        .PrependInterval(0.5f)           // everything shifts by 0.5; ends at 3
        .OnComplete([&] { ++completes; });
    // The appended parts end at 2.5 and the prepended 0.5 makes 3. After the shift a runs
    // 0.5..1.5, b 0.5..1, d 0.75..1 and c 1.5..2.5.
    EXPECT_FLOAT_EQ(seq.Duration(), 3.f);
    Frame(0.25f);
    EXPECT_TRUE(log.empty());
    Frame(0.25f); // 0.5
    EXPECT_EQ(log, (std::vector<std::string>{"a+", "b+"}));
    // b and d both end at 1, and b, added first, reports first. At 1.5 a single update ends a,
    // fires the callback and starts c, in that order.
    Frames(4, 0.25f); // 1.5
    EXPECT_EQ(log, (std::vector<std::string>{"a+", "b+", "d+", "b-", "d-", "a-", "cb@1", "c+"}));
    Frames(4, 0.25f); // 2.5
    EXPECT_EQ(log.back(), "c-");
    EXPECT_TRUE(seq.IsActive());
    EXPECT_EQ(completes, 0);
    Frames(2, 0.25f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, ChainedMovesStartWhereThePreviousEnded) {
    Transform& t = MakeTransform();
    Sequence seq = tweens.CreateSequence();
    // Join lines up with the latest appended part, so the scale runs beside the Y move over 1..2,
    // not from 0.
    seq.Append(tweens.MoveLocalX(t, 2.f, 1.f).SetEase(EEase::Linear))
        .Append(tweens.MoveLocalY(t, 4.f, 1.f).SetEase(EEase::Linear))
        .Join(tweens.Scale(t, 3.f, 1.f).SetEase(EEase::Linear));
    Frame(0.5f);
    EXPECT_EQ(t.LocalPosition(), Vec3(1.f, 0.f, 0.f));
    // Time is now 1.5: X is done at 2, Y is halfway to 4, and the scale is halfway from 1 to 3.
    Frame(1.f); // jumps over the end of the first: it must still finish exactly
    EXPECT_EQ(t.LocalPosition(), Vec3(2.f, 2.f, 0.f));
    EXPECT_EQ(t.LocalScale(), Vec3(2.f));
    Frame(5.f);
    EXPECT_EQ(t.LocalPosition(), Vec3(2.f, 4.f, 0.f));
    EXPECT_EQ(t.LocalScale(), Vec3(3.f));
}

TEST_F(SequenceTest, RestartLoopsRewindChildrenAndYoyoPlaysThemBack) {
    struct Case {
        ELoopType type;
        float midSecondLoop;
        float end;
    };
    const Case cases[] = {{ELoopType::Restart, 1.f, 2.f}, {ELoopType::Yoyo, 1.f, 0.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.type));
        Transform& t = MakeTransform();
        int callbacks = 0, steps = 0, completes = 0, childCompletes = 0;
        Sequence seq = tweens.CreateSequence();
        seq.Append(
               tweens.MoveLocalX(t, 2.f, 1.f).SetEase(EEase::Linear).OnComplete([&] { ++childCompletes; }))
            .AppendCallback([&] { ++callbacks; })
            .SetLoops(2, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        // This point tells the loop types apart: Restart is a quarter of the way up again at 0.5,
        // yoyo a quarter of the way back at 1.5. At 1.5 s both read 1.
        Frames(5, 0.25f); // 1.25: a quarter into the second loop
        EXPECT_FLOAT_EQ(t.LocalPosition().x, c.type == ELoopType::Restart ? 0.5f : 1.5f);
        Frame(0.25f);
        EXPECT_FLOAT_EQ(t.LocalPosition().x, c.midSecondLoop);
        // Runs to 2.5 s, past the 2 s end, so the sequence is finished before the counters its
        // callbacks capture go out of scope.
        Frames(4, 0.25f);
        EXPECT_EQ(t.LocalPosition().x, c.end);
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(completes, 1);
        // Restart passes the callback in each loop; yoyo turns round on it, which is one pass.
        EXPECT_EQ(callbacks, c.type == ELoopType::Restart ? 2 : 1);
        // Being played backwards does not complete a child again, so yoyo counts only the forward
        // pass.
        EXPECT_EQ(childCompletes, c.type == ELoopType::Restart ? 2 : 1);
    }
}

TEST_F(SequenceTest, UnscaledSequenceRunsWhileTheGameIsPaused) {
    Transform& t = MakeTransform();
    bool done = false;
    // The returned handle is dropped, yet the sequence plays on: unlike a timer's Subscription, it
    // does not own what it refers to.
    tweens.CreateSequence()
        .Insert(0.f, tweens.Scale(t, 2.f, 0.5f).SetEase(EEase::Linear))
        .Insert(0.5f, tweens.Scale(t, 1.f, 0.5f).SetEase(EEase::Linear))
        .SetUpdate(true)
        .OnComplete([&] { done = true; });
    Sequence frozen = tweens.CreateSequence().AppendInterval(0.5f);
    // With a time scale of 0, Frame passes 0 as scaled time and 0.25 as real time, so only the
    // sequence with SetUpdate(true) moves.
    Frames(2, 0.25f, 0.f);
    EXPECT_EQ(t.LocalScale(), Vec3(2.f));
    Frames(2, 0.25f, 0.f);
    EXPECT_EQ(t.LocalScale(), Vec3(1.f));
    EXPECT_TRUE(done);
    EXPECT_TRUE(frozen.IsActive());
}

TEST_F(SequenceTest, KillFromInsideACallbackStopsEverything) {
    Transform& t = MakeTransform();
    int childKills = 0, afterwards = 0;
    Sequence seq = tweens.CreateSequence();
    seq.Append(tweens.MoveLocalX(t, 1.f, 0.5f))
        .AppendCallback([&] { seq.Kill(); })
        .Append(tweens.MoveLocalY(t, 1.f, 0.5f).OnKill([&] { ++childKills; }).OnStart([&] { ++afterwards; }))
        .AppendCallback([&] { ++afterwards; });
    // One update spans the whole 1 s timeline, so the kill at 0.5 has to stop the parts after it
    // within the same pass. The first move has already landed on 1, and the second is killed
    // without ever starting.
    Frame(2.f);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(afterwards, 0);
    EXPECT_EQ(childKills, 1);
    EXPECT_EQ(t.LocalPosition(), Vec3(1.f, 0.f, 0.f));
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(SequenceTest, NestedSequencesAndRefusedChildren) {
    Transform& t = MakeTransform();
    Tween started = tweens.Interval(5.f);
    Frame(0.1f); // `started` is now playing and cannot join a sequence
    Sequence inner = tweens.CreateSequence();
    inner.Append(tweens.MoveLocalX(t, 1.f, 0.5f)).Append(tweens.MoveLocalX(t, 3.f, 0.5f));
    Sequence outer = tweens.CreateSequence();
    outer.AppendInterval(0.5f).Append(inner).Append(started);
    // 0.5 plus the inner 1 s; the refused 5 s interval adds nothing.
    EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
    Frames(6, 0.25f);
    EXPECT_EQ(t.LocalPosition().x, 3.f);
    EXPECT_FALSE(outer.IsActive());
    // The refused tween keeps running on its own, at 1.6 of its 5 s.
    EXPECT_TRUE(started.IsActive());
}

TEST_F(SequenceTest, DestroyedTargetInsideASequenceIsSkippedAndLinkKillsTheWhole) {
    GameObject& a = scene.CreateObject("A");
    GameObject& b = scene.CreateObject("B");
    int completes = 0;
    tweens.CreateSequence()
        .Append(tweens.MoveLocalX(a.GetTransform(), 1.f, 0.5f))
        .Append(tweens.MoveLocalX(b.GetTransform(), 1.f, 0.5f))
        .OnComplete([&] { ++completes; });
    Sequence linked = tweens.CreateSequence().AppendInterval(5.f).SetLink(b);
    scene.Destroy(a);
    Frame(0.25f); // a is freed at the end of this frame
    // 1.25 s in total covers both 0.5 s moves, so the sequence completes and b arrives although
    // a's move had no target.
    Frames(4, 0.25f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(b.GetTransform().LocalPosition().x, 1.f);
    EXPECT_TRUE(linked.IsActive());
    scene.Destroy(b);
    // Even a zero step checks links, and Frame updates tweens before it frees destroyed objects.
    Frame(0.f);
    EXPECT_FALSE(linked.IsActive());
}
