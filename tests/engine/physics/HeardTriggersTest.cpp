// Trigger touches nobody hears are skipped by the world; these check that every touch somebody
// could hear still arrives, wherever the listener sits and whenever it was added.
#include "PhysicsFixture.h"

using namespace PhysicsTest;

namespace {

struct Quiet : Component {};
struct TriggerOnly : Component {
    int entries = 0;
    void OnTriggerEnter(Collider&) override { ++entries; }
};
struct ExitOnly : Component {
    void OnTriggerExit(Collider&) override {}
};
struct FromAListener : TriggerOnly {};
class PrivateListener : public Component {
    void OnTriggerEnter(Collider&) override {}
};
struct CollisionOnly : Component {
    void OnCollisionEnter(const Collision&) override {}
};

} // namespace

TEST(TriggerHooks, TheTypeItselfTellsWhetherItHearsTriggers) {
    static_assert(!OverridesTriggerHooks<Quiet>());
    static_assert(!OverridesTriggerHooks<CollisionOnly>());
    static_assert(OverridesTriggerHooks<TriggerOnly>());
    static_assert(OverridesTriggerHooks<ExitOnly>());
    static_assert(OverridesTriggerHooks<FromAListener>());
    static_assert(OverridesTriggerHooks<PrivateListener>());
    Services services;
    Scene scene{services, "hooks"};
    GameObject& o = scene.CreateObject("o");
    EXPECT_FALSE(o.AddComponent<Quiet>().HearsTriggers());
    EXPECT_FALSE(o.AddComponent<CollisionOnly>().HearsTriggers());
    EXPECT_TRUE(o.AddComponent<FromAListener>().HearsTriggers());
    EXPECT_TRUE(o.AddComponent<PrivateListener>().HearsTriggers());
}

// A runner (a body with a trigger on a child, as the hero carries one) goes through a trigger
// gate and over a solid plate. The one listener sits in each of the places a touch is told to.
TEST_F(PhysicsFixture, TriggerTouchesReachAListenerWhereverItSits) {
    enum class Where { RunnerTrigger, RunnerBody, Gate, Plate };
    struct Case {
        Where where;
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases = {
        {Where::RunnerTrigger,
         {"TriggerEnter:gate", "TriggerExit:gate", "TriggerEnter:plate", "TriggerExit:plate"}},
        // The body's object hears its own solid collider and the trigger riding on it.
        {Where::RunnerBody,
         {"TriggerEnter:gate", "TriggerEnter:gate", "TriggerExit:gate", "TriggerExit:gate",
          "TriggerEnter:plate", "TriggerExit:plate"}},
        {Where::Gate,
         {"TriggerEnter:sensor", "TriggerEnter:runner", "TriggerExit:runner", "TriggerExit:sensor"}},
        {Where::Plate, {"TriggerEnter:sensor", "TriggerExit:sensor"}},
    };
    for (const Case& c : cases) {
        Scene run(services, "run");
        GameObject& gate = run.CreateObject("gate");
        gate.GetTransform().SetPosition({0, 0, 5});
        auto& gateBox = gate.AddComponent<BoxCollider>();
        gateBox.SetSize({4, 4, 0.5f});
        gateBox.SetIsTrigger(true);
        GameObject& plate = run.CreateObject("plate");
        plate.GetTransform().SetPosition({0, -1, 10}); // under the ball's path, in the sensor's
        plate.AddComponent<BoxCollider>().SetSize({4, 0.2f, 1});
        GameObject& runner = run.CreateObject("runner");
        runner.AddComponent<SphereCollider>().SetRadius(0.3f);
        auto& body = runner.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        GameObject& sensor = run.CreateObject("sensor", &runner.GetTransform());
        auto& sensorBox = sensor.AddComponent<BoxCollider>();
        sensorBox.SetSize({1, 2, 1});
        sensorBox.SetIsTrigger(true);
        GameObject& at = c.where == Where::RunnerTrigger ? sensor
                         : c.where == Where::RunnerBody  ? runner
                         : c.where == Where::Gate        ? gate
                                                         : plate;
        auto& ears = at.AddComponent<Listener>();
        body.SetVelocity({0, 0, 5});
        for (int i = 0; i < 150; ++i) {
            physics.Step(0.02f);
        }
        EXPECT_EQ(ears.events, c.heard) << static_cast<int>(c.where);
    }
}

// The touch was skipped while nobody listened; the component added now hears the entry from the
// next step on, and the exit when the runner leaves.
TEST_F(PhysicsFixture, AListenerAddedDuringATouchHearsItFromTheNextStep) {
    GameObject& zone = Box("zone", {0, 0, 0}, {4, 4, 4}, true);
    GameObject& runner = Ball("runner", {0, 0, 0}, 0.5f, false);
    physics.Step(0.02f);
    physics.Step(0.02f);
    auto& ears = zone.AddComponent<Listener>();
    physics.Step(0.02f);
    EXPECT_EQ(ears.events, (std::vector<std::string>{"TriggerEnter:runner"}));
    runner.GetComponent<Rigidbody>()->SetVelocity({0, 0, 10});
    for (int i = 0; i < 30; ++i) {
        physics.Step(0.02f);
    }
    EXPECT_EQ(ears.events, (std::vector<std::string>{"TriggerEnter:runner", "TriggerExit:runner"}));
}
