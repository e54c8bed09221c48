// The state-machine base: default state, enter/exit order, the repeated-state error, and the
// small shared helpers.
#include "game/utilities/SimpleFsmBase.h"
#include "game/hero/EHeroState.h"
#include "game/utilities/ExtensionMethods.h"

#include <gtest/gtest.h>

#include <limits>

using Game::Hero::EHeroState;
using Game::Utilities::SimpleFsmBase;

namespace {
// Exposes the base's protected registration through small methods and records the order in which
// actions run. Idle has just an exit action and Move just an enter action, so one transition
// between them shows both.
class Machine : public SimpleFsmBase<EHeroState> {
public:
    std::vector<std::string> log;
    void Register() {
        AddOnExitAction(EHeroState::Idle, [this] { log.push_back("exit Idle"); });
        AddOnEnterAction(EHeroState::Move, [this] { log.push_back("enter Move"); });
    }
    void RegisterTwice() {
        // Fails only after Register, which has already given Move its enter action.
        AddOnEnterAction(EHeroState::Move, [] {});
    }
    void RegisterChain() {
        // Enters another state from inside an enter action, while the outer Enter call is still
        // running.
        AddOnEnterAction(EHeroState::Jump, [this] { Enter(EHeroState::Fall); });
    }
};

class StartsIdle : public SimpleFsmBase<EHeroState> {
public:
    // Called from this constructor because a virtual call made in the base's constructor would not
    // reach the DefaultState override below.
    StartsIdle() { StartInDefaultState(); }

protected:
    EHeroState DefaultState() const override { return EHeroState::Idle; }
};
} // namespace

TEST(SimpleFsmBase, NewMachineIsInNoneAndEnteringNoneFailsWithItsName) {
    Machine m;
    EXPECT_EQ(m.State(), EHeroState::None);
    try {
        m.Enter(EHeroState::None);
        FAIL();
    } catch (const Engine::Error& e) {
        // None counts as a current state like the others, so entering it on a new machine is a
        // repeat.
        EXPECT_STREQ(e.what(), "FSM is already in state: None");
    }
    EXPECT_EQ(StartsIdle().State(), EHeroState::Idle);
}

TEST(SimpleFsmBase, ExitRunsBeforeEnterAndNestedEnterChains) {
    Machine m;
    m.Register();
    m.RegisterChain();
    m.Enter(EHeroState::Idle);
    m.Enter(EHeroState::Move);
    // Entering Idle logged nothing, as it has no enter action.
    EXPECT_EQ(m.log, (std::vector<std::string>{"exit Idle", "enter Move"}));
    m.Enter(EHeroState::Jump);
    EXPECT_EQ(m.State(), EHeroState::Fall) << "the enter action of Jump moved on to Fall";
    EXPECT_THROW(m.RegisterTwice(), Engine::Error);
}

TEST(Utils, ConsumeStepsTowardsTotalWithoutOvershoot) {
    using Game::Utilities::Utils;
    struct Case {
        float total, ability, expected;
    };
    // The result keeps the sign of the total and is limited by the ability: -5 with 2 gives -2,
    // while 1.5 with 2 gives the whole 1.5.
    for (const Case& c :
         {Case{-5.f, 2.f, -2.f}, Case{1.5f, 2.f, 1.5f}, Case{0.f, 2.f, 0.f}, Case{7.f, 2.f, 2.f}}) {
        EXPECT_FLOAT_EQ(Utils::Consume(c.total, c.ability), c.expected) << c.total << " " << c.ability;
    }
}

TEST(ExtensionMethods, ValidityOfNumbersAndVectors) {
    using Game::Utilities::ExtensionMethods;
    EXPECT_TRUE(ExtensionMethods::IsValid(1.0));
    EXPECT_FALSE(ExtensionMethods::IsValid(std::numeric_limits<float>::quiet_NaN()));
    // One infinite component is enough to make the vector invalid.
    EXPECT_FALSE(ExtensionMethods::IsValid(Engine::Vec3(0.f, std::numeric_limits<float>::infinity(), 0.f)));
    EXPECT_EQ(ExtensionMethods::WithZ(Engine::Vec3(1, 2, 3), 9), Engine::Vec3(1, 2, 9));
}
