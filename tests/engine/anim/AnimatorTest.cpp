// Animator: states by name, cross-fades, events at normalised times, parameters, posing, the
// rag-doll hand-over, and the egg's wobble.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimComponents.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Services.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace Engine;

namespace {
// Checks an animator declared in JSON, as a scene file would do it, by moving time by hand and
// reading the outcome. Make loads a small model, Run feeds the system fixed frames, and the tests
// then look at the part transforms, the current state and the events gathered by the subscription.
// Time passes only through Advance, so a moment in a test is the sum of the frames run so far. The
// last test samples the pose functions directly, without the fixture.
struct Animation : ::testing::Test {
    Services services;
    AnimatorSystem system;
    ComponentRegistry registry;
    SceneLoader loader{registry, std::filesystem::temp_directory_path()};
    Scene scene{services, "Test"};
    std::vector<std::string> events;
    // Declared after events, so it is destroyed first and the list its callback writes to outlives
    // it.
    Subscription subscription;

    Animation() {
        services.Register(system);
        RegisterAnimComponents(registry);
    }
    // The fields are pasted into the component's JSON object right after its type, so they must be
    // bare members, without outer braces or a trailing comma. The rest pose is fixed here too:
    // Head hangs under Body, hence the path Body/Head, and LegL is Body's sibling.
    Animator& Make(const std::string& fields) {
        std::vector<std::string> errors;
        Json json = Json::parse(R"({"name": "Model", "components": [{"$type": "Animator", )" + fields + R"(}],
            "children": [{"name": "Body", "position": [0, 1, 0], "children": [{"name": "Head", "position": [0, 0.5, 0.4]}]},
                         {"name": "LegL", "position": [0.3, 0.8, 0]}]})");
        GameObject* object = loader.InstantiateJson(scene, json, "model.json", nullptr, errors);
        EXPECT_TRUE(object) << (errors.empty() ? "" : errors[0]);
        Animator& animator = *object->GetComponent<Animator>();
        subscription = animator.OnEvent.Subscribe([this](const std::string& e) { events.push_back(e); });
        return animator;
    }
    void Run(float seconds, float step = 0.01f) {
        // The margin keeps rounding in the summed t from adding a frame: 0.02 s is two steps of
        // 0.01. A time that is no multiple of the step is rounded up, so 0.125 s runs 13 steps,
        // 0.13 s in all.
        for (float t = 0.f; t < seconds - 1e-5f; t += step) {
            system.Advance(step);
        }
    }
};

// Event times are fractions of the state's length: in Run, 0.5 s long, StepL falls at 0.125 s and
// StepR at 0.375 s; in Attack, Hit falls at 0.5 s.
const char* kStates = R"("parts": {"Body": "Body", "Head": "Body/Head", "LegLeft": "LegL"}, "crossFade": 0.2,
    "defaultState": "Idle", "states": [
    {"name": "Idle", "motion": "Idle", "length": 2},
    {"name": "Run", "motion": "Run", "length": 0.5, "speedParameter": "RunSpeed",
     "events": [{"time": 0.25, "name": "StepL"}, {"time": 0.75, "name": "StepR"}]},
    {"name": "Attack", "motion": "Attack", "length": 1, "loop": false, "next": "Idle",
     "events": [{"time": 0.5, "name": "Hit"}]}])";
} // namespace

TEST_F(Animation, PlaysStatesByNameAndRejectsUnknownOnes) {
    Animator& animator = Make(kStates);
    EXPECT_EQ(animator.CurrentState(), "Idle");
    EXPECT_TRUE(animator.Play("Run"));
    EXPECT_EQ(animator.CurrentState(), "Run");
    ScopedLogCapture log;
    EXPECT_FALSE(animator.Play("Fly"));
    EXPECT_EQ(animator.CurrentState(), "Run");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Fly"));
}

TEST_F(Animation, EventFiresOnceWhenItsNormalisedTimeIsPassed) {
    Animator& animator = Make(kStates);
    animator.Play("Attack");
    // The frames add up to 0.49 s, just short of Hit, then to 0.51 s, just past it. At 0.96 s
    // Attack is still playing and must not repeat the event; at 1.06 s it has passed its length of
    // 1 s and gives way to Idle.
    Run(0.49f);
    EXPECT_TRUE(events.empty());
    Run(0.02f);
    EXPECT_EQ(events, (std::vector<std::string>{"Hit"}));
    Run(0.45f);
    EXPECT_EQ(events.size(), 1u);
    Run(0.1f);
    EXPECT_EQ(animator.CurrentState(), "Idle") << "a finished one-shot state goes to its next state";
}

TEST_F(Animation, LoopingEventsFireEveryCycleEvenWithLongFrames) {
    Animator& animator = Make(kStates);
    animator.Play("Run");
    Run(1.f);
    EXPECT_EQ(events, (std::vector<std::string>{"StepL", "StepR", "StepL", "StepR"}));
    events.clear();
    system.Advance(0.5f); // one whole cycle in one frame still gives both steps
    EXPECT_EQ(events, (std::vector<std::string>{"StepL", "StepR"}));
}

TEST_F(Animation, SpeedParameterAndPlaybackSpeedScaleTime) {
    Animator& animator = Make(kStates);
    animator.Play("Run");
    animator.SetFloat("RunSpeed", 2.f);
    animator.SetSpeed(0.5f);
    // The two factors multiply, 2 x 0.5 = 1, so 13 steps are 0.13 s of a 0.5 s cycle: 0.26, inside
    // the tolerance.
    Run(0.125f);
    EXPECT_NEAR(animator.NormalizedTime(), 0.25f, 0.02f);
    animator.SetSpeed(0.f);
    Run(1.f);
    EXPECT_NEAR(animator.NormalizedTime(), 0.25f, 0.02f);
}

TEST_F(Animation, CrossFadeBlendsFromThePreviousPose) {
    Animator& animator = Make(kStates);
    Transform* leg = animator.PartTransform(EPosePart::LegLeft);
    ASSERT_TRUE(leg);
    animator.Play("Run", 0.f);
    Run(0.125f); // a quarter cycle: the leg swings fully forward
    const float runAngle = leg->LocalEulerAngles().x;
    EXPECT_GT(std::abs(runAngle), 30.f);
    animator.Play("Idle");
    EXPECT_TRUE(animator.IsCrossFading());
    // No fade time was passed, so the 0.2 s from the data applies: 0.05 s is a quarter of the way,
    // and the next run brings it to 0.25 s, past the end.
    Run(0.05f);
    const float mid = leg->LocalEulerAngles().x;
    EXPECT_GT(std::abs(mid), 5.f) << "still partly the run";
    EXPECT_LT(std::abs(mid), std::abs(runAngle));
    Run(0.2f);
    EXPECT_FALSE(animator.IsCrossFading());
    EXPECT_NEAR(leg->LocalEulerAngles().x, 0.f, 0.5f) << "idle does not swing the legs";
}

TEST_F(Animation, RagdollStopsPosingAndHandsOverThePartsThenRestores) {
    Animator& animator = Make(kStates);
    ASSERT_EQ(animator.Parts().size(), 3u);
    Transform* body = animator.PartTransform(EPosePart::Body);
    animator.Play("Run", 0.f);
    animator.SetRagdoll(true);
    body->SetLocalPosition({5.f, 5.f, 5.f}); // physics owns it now
    Run(0.3f);
    EXPECT_EQ(body->LocalPosition(), Vec3(5.f, 5.f, 5.f));
    // No frame runs between this call and the check, so letting go must itself write the rest
    // position, the one given in Make.
    animator.SetRagdoll(false);
    EXPECT_EQ(body->LocalPosition(), Vec3(0.f, 1.f, 0.f));
}

TEST_F(Animation, AFinishedPoseIsPutBackOnPartsMovedByOthers) {
    // A fall that has ended gives the same pose every frame, so writing it again is skipped;
    // a part changed in between by something else must still get the pose back, to the bit.
    Animator& animator = Make(R"("parts": {"Body": "Body", "Head": "Body/Head", "LegLeft": "LegL"})");
    ASSERT_TRUE(animator.Play("Death", 0.f));
    Run(1.5f);
    struct Pose {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    const auto read = [&](EPosePart part) {
        const Transform& t = *animator.PartTransform(part);
        return Pose{t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
    };
    // Bytes are compared, so even 0 and -0 differ. Padding would be compared too: keep Pose to
    // members that leave no gaps.
    const auto same = [](const Pose& a, const Pose& b) { return std::memcmp(&a, &b, sizeof(Pose)) == 0; };
    const Pose body = read(EPosePart::Body), head = read(EPosePart::Head);
    EXPECT_GT(std::abs(animator.PartTransform(EPosePart::Body)->LocalEulerAngles().z), 45.f) << "it fell";
    const struct {
        const char* what;
        std::function<void(Transform&)> disturb;
    } disturbances[] = {
        {"moved",
         [](Transform& t) {
             t.SetLocalPosition({3.f, 0.f, 0.f});
         }},
        {"turned",
         [](Transform& t) {
             t.SetLocalEulerAngles({0.f, 0.f, 10.f});
         }},
        {"scaled",
         [](Transform& t) {
             t.SetLocalScale({2.f, 2.f, 2.f});
         }},
        {"left alone", [](Transform&) {}},
    };
    // Only Body is disturbed; Head is its child, but its local values must not change with it. The
    // last case disturbs nothing and covers frames in which there is nothing to put back.
    for (const auto& d : disturbances) {
        d.disturb(*animator.PartTransform(EPosePart::Body));
        Run(0.02f);
        EXPECT_TRUE(same(read(EPosePart::Body), body)) << d.what;
        EXPECT_TRUE(same(read(EPosePart::Head), head)) << d.what;
    }
    // After the rag doll lets go, the rest pose is back on the parts: the next frame poses again.
    animator.SetRagdoll(true);
    animator.SetRagdoll(false);
    Run(0.02f);
    EXPECT_TRUE(same(read(EPosePart::Body), body));
}

TEST_F(Animation, BadPartPathIsReportedAndTheRestStillAnimates) {
    // The capture has to be open before Make, because the path is looked up while the model loads.
    ScopedLogCapture log;
    Animator& animator = Make(R"("parts": {"Body": "Body", "Tail": "Body/Tail"})");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Body/Tail"));
    EXPECT_EQ(animator.Parts().size(), 1u);
    EXPECT_TRUE(animator.HasState("Attack")) << "no states listed: the default set";
    EXPECT_TRUE(animator.HasState("Death"));
}

TEST_F(Animation, DefaultLocomotionBlendsFromStandingBySpeedRate) {
    Animator& animator = Make(R"("parts": {"LegLeft": "LegL"})");
    EXPECT_EQ(animator.CurrentState(), "None");
    Transform* leg = animator.PartTransform(EPosePart::LegLeft);
    animator.SetFloat("SpeedRate", 0.f);
    // Keeps the largest swing, as a single frame could catch the leg passing through zero. It is
    // under 1 after the standing loop, so a value above 30 can only come from the second loop.
    float most = 0.f;
    for (int i = 0; i < 60; ++i) {
        system.Advance(0.01f);
        most = std::max(most, std::abs(leg->LocalEulerAngles().x));
    }
    EXPECT_LT(most, 1.f) << "standing still";
    animator.SetFloat("SpeedRate", 1.f);
    for (int i = 0; i < 60; ++i) {
        system.Advance(0.01f);
        most = std::max(most, std::abs(leg->LocalEulerAngles().x));
    }
    EXPECT_GT(most, 30.f) << "running";
}

TEST(ProceduralPose, EggWobblesAboutItsBaseAndRollsAFullTurn) {
    float most = 0.f;
    for (float t = 0.f; t < 1.f; t += 0.01f) {
        most = std::max(most, std::abs(EvaluatePose(EPoseMotion::EggWobble, t, 1.f)[0].eulerDegrees.z));
    }
    EXPECT_GT(most, 8.f);
    EXPECT_LT(most, 30.f) << "wobbles, does not fall over";
    // Half of the time gives half of the turn, 180 of 360 degrees.
    EXPECT_NEAR(EvaluatePose(EPoseMotion::EggRoll, 0.5f, 1.f)[0].eulerDegrees.x, 180.f, 0.01f);
    EXPECT_NEAR(EvaluatePose(EPoseMotion::Die, 1.f, 1.f)[0].eulerDegrees.z, 90.f, 0.01f)
        << "lies on its side";
}
