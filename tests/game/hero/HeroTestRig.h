// Small stand-ins for the hero's surroundings (skins, view, body, input, cameras, remote
// values) and a rig that assembles the real hero services over them.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/time/Time.h"
#include "engine/time/Timers.h"
#include "game/camera/IVirtualCameraController.h"
#include "game/hero/EvolveStrategies.h"
#include "game/hero/HeroDataStorage.h"
#include "game/hero/HeroEvolveController.h"
#include "game/hero/HeroFSM.h"
#include "game/hero/HeroFacade.h"
#include "game/hero/HeroMovementController.h"
#include "game/hero/IHeroBody.h"
#include "support/game/FakeRemoteConfigs.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Game::HeroTest {

using namespace Game::Hero;

// Stands in for one creature's skin. A test fires `hit` itself to play the moment a blow lands,
// since nothing here raises it. The animator is null and the height is 2 for every skin, so
// nothing worked out from the height changes when the hero evolves.
class FakeSkin final : public IHeroSkin {
public:
    Engine::Signal<> hit;
    bool rageEffect = false;
    int hurtEffects = 0;
    float scale = 1.f;
    Engine::Vec3 fightPoint{0.f};
    const Engine::Signal<>& OnHit() const override { return hit; }
    Character::IAnimatorTarget* Animator() override { return nullptr; }
    float SkinHeght() const override { return 2.f; }
    Engine::Vec3 FightPoint() const override { return fightPoint; }
    void SetRageEffectActive(bool active) override { rageEffect = active; }
    void PlayHurtEffect() override { ++hurtEffects; }
    void SetSkinScale(float s) override { scale = s; }
    void CopyCollider(Engine::CapsuleCollider&) override {}
};

class FakeBuilder final : public IHeroBuilder {
public:
    std::vector<Configs::SkinData> records;
    std::vector<std::unique_ptr<FakeSkin>> skins;
    // Points into `skins` without owning. The skins sit behind unique_ptr, so their addresses stay
    // put while the vector grows in the constructor.
    Engine::ObservableValue<IHeroSkin*> current{nullptr};
    int index = 0;
    int replaced = 0;

    // Makes one record and one skin per maximum, so the chain is as long as the list. The list
    // needs at least one entry, because showing skin 0 reads the first element.
    explicit FakeBuilder(std::vector<float> maxima) {
        for (float m : maxima) {
            Configs::SkinData d;
            d.MaxHealthPoints = m;
            records.push_back(d);
            skins.push_back(std::make_unique<FakeSkin>());
        }
        Show(0);
    }
    void Show(int k) {
        // Only the upper end is clamped: with three records, Show(7) settles on index 2. A
        // negative number must not be passed.
        index = std::min(k, int(records.size()) - 1);
        // Written after `index`, so a subscriber that asks for CurrentSkinData() while being told
        // of the new skin gets the record that belongs to it.
        current = skins[size_t(index)].get();
    }
    // Follows the evolution number as the real builder does.
    Engine::Subscription Follow(IHeroDataStorage& data) {
        // Numbers past the end are ignored and the last skin stays: with three records, 1 and 2
        // switch the skin and 3 changes nothing. The callback holds `this`, so the builder must
        // outlive the returned subscription.
        return data.EvolutionNumber().SubscribeToChanges([this](int n) {
            if (n <= MaxIndex()) {
                Show(n);
            }
        });
    }
    int MaxIndex() const override { return int(records.size()) - 1; }
    const Engine::ObservableValue<IHeroSkin*>& Current() const override { return current; }
    const Configs::SkinData& CurrentSkinData() const override { return records[size_t(index)]; }
    const Configs::SkinData& GetSkinDataByEvolutionNumber(int i) const override {
        // Clamped at both ends, so asking for the evolution after the last one is valid: with
        // three records, 5 gives record 2 and -1 gives record 0.
        return records[size_t(std::clamp(i, 0, MaxIndex()))];
    }
    void ReplaceCurrentSkinToAdvanced() override { ++replaced; }
    FakeSkin& Skin() { return *skins[size_t(index)]; }
};

// Logs effects as plain words in one list, so a test can check their order as well as their
// presence. The evolve bar's setters leave no trace in it.
class FakeView final : public IHeroView {
public:
    std::vector<std::string> calls;
    Engine::Vec3 position{0.f};
    Engine::Vec3 Position() const override { return position; }
    Engine::Vec3 Right() const override { return {1.f, 0.f, 0.f}; }
    void SetPosition(Engine::Vec3 p) override { position = p; }
    void SetRageState(bool s) override { calls.push_back(s ? "rage on" : "rage off"); }
    void PlayEvolveEffect() override { calls.push_back("evolve"); }
    void PlayIncreaseDamageEffect() override { calls.push_back("damage"); }
    void PlayIncreaseEvolutionEffect() override { calls.push_back("evolution"); }
    void SwitchIceBridgeWalkEffect(bool play) override { calls.push_back(play ? "ice on" : "ice off"); }
    void PlayHurtEffect() override { calls.push_back("hurt"); }
    void PlayOverclockingEndedEffect() override { calls.push_back("overclocking ended"); }
    void SetUiEvolveRate(float) override {}
    void SetUiEvolveSetMaxState(bool) override {}
    void SetUiEvolveActive(bool) override {}
    void SetUiEvolveHeight(float) override {}
};

class FakeAnimator final : public Character::IChatacterAnimator {
public:
    std::vector<Character::ECharacterAnimation> played;
    void Play(Character::ECharacterAnimation clip) override { played.push_back(clip); }
    void PlayRun(float) override {}
    void SetActive(bool) override {}
};

// A point mass integrated by the rig's physics step: velocity, one-step accelerations and no
// collisions.
class FakeBody final : public IHeroBody {
public:
    Engine::Vec3 position{0.f};
    Engine::Vec3 velocity{0.f};
    // Sums the accelerations added since the last step that moved the body. Step() takes the sum
    // and clears it, so a push acts for one step unless it is added again.
    Engine::Vec3 pendingAcceleration{0.f};
    bool kinematic = false;
    Engine::Vec3 Position() const override { return position; }
    Engine::Vec3 Forward() const override { return {0.f, 0.f, 1.f}; }
    Engine::Vec3 Right() const override { return {1.f, 0.f, 0.f}; }
    Engine::Vec3 Velocity() const override { return velocity; }
    void SetVelocity(Engine::Vec3 v) override { velocity = v; }
    void AddAcceleration(Engine::Vec3 a) override { pendingAcceleration += a; }
    void SetIsKinematic(bool k) override { kinematic = k; }
    bool IsKinematic() const override { return kinematic; }
    float Mass() const override { return 1.f; }
    Engine::Vec3 Gravity() const override { return {0.f, 0.f, 0.f}; }
    // Ground friction along the track (a deceleration): it slows a sliding body without turning
    // it round and holds one at rest against a smaller push, as the physics engine's contact does.
    float friction = 0.f;
    void Step(float dt) {
        // A kinematic body is frozen, not reset: its velocity and pending acceleration are kept
        // and take effect on the first step after it is released.
        if (kinematic) {
            return;
        }
        Engine::Vec3 acceleration = pendingAcceleration;
        pendingAcceleration = Engine::Vec3(0.f);
        // Holds a resting body against a push no stronger than friction: with friction 5 a push of
        // 4 is cancelled, while a push of 6 gets through. The exact comparison with zero works
        // because the braking below brings the speed to exactly zero.
        if (friction > 0.f && velocity.z == 0.f && std::abs(acceleration.z) <= friction) {
            acceleration.z = 0.f;
        }
        velocity += acceleration * dt;
        if (friction > 0.f && velocity.z != 0.f) {
            // Braking is capped at the speed left, so it can stop the body but not reverse it.
            // With friction 5 and a step of 0.02 it takes off 0.1, and a speed of 0.06 becomes 0
            // instead of -0.04.
            velocity.z -= std::copysign(std::min(std::abs(velocity.z), friction * dt), velocity.z);
        }
        // Uses the velocity just updated, so a push moves the body within the same step: from rest
        // without friction, acceleration 10 over 0.02 s gives speed 0.2 and a move of 0.004.
        position += velocity * dt;
    }
};

class FakeInput final : public Input::IInputState {
public:
    ButtonMap buttons;
    Engine::Vec2 fixed{0.f};
    FakeInput() {
        // Attack and Down are the only buttons that exist here. Press() dereferences the entry, so
        // another action needs its own observable first.
        buttons[EInputAction::Attack] = std::make_unique<Engine::ObservableValue<bool>>(false);
        buttons[EInputAction::Down] = std::make_unique<Engine::ObservableValue<bool>>(false);
    }
    Engine::Vec2 Direction() const override { return fixed; }
    Engine::Vec2 FixedDirection() const override { return fixed; }
    const ButtonMap& Buttons() const override { return buttons; }
    void EnableJoystick() override {}
    void DisableJoystick() override {}
    void EnableButton(EInputAction) override {}
    // Subscribers see the press and the release one after the other within this call. Code that
    // polls the value afterwards finds the button already up.
    void Press(EInputAction a) {
        *buttons[a] = true;
        *buttons[a] = false;
    }
};

using FakeRemote = TestSupport::FakeRemoteConfigs;

class FakeCameras final : public Camera::IVirtualCameraController {
public:
    Engine::ObservableValue<EVirtualCamera> current{EVirtualCamera::Menu};
    std::vector<float> shakes;
    EVirtualCamera main = EVirtualCamera::Main;
    std::map<EVirtualCamera, Engine::Vec3> offsets;
    const Engine::ObservableValue<EVirtualCamera>& Current() const override { return current; }
    void DisableTracking() override {}
    void ActivateCamera(EVirtualCamera type) override { current = type; }
    void SetCameraFollow(EVirtualCamera, Engine::Transform*) override {}
    void ShakeCamera(float duration) override { shakes.push_back(duration); }
    // A camera counts as present once it has a tracked-object offset, so a test adds one by
    // setting that offset. A look-at offset alone does not make it present.
    bool HasCamera(EVirtualCamera type) const override { return offsets.contains(type); }
    // The cameras that were told to follow the hero, in order.
    std::vector<EVirtualCamera> heroFollowed;
    // Records whichever camera is current at the time of the call, so the camera must be activated
    // first, or the previous one is logged.
    void SetHeroFollow() override { heroFollowed.push_back(current.Value()); }
    EVirtualCamera MainCamera() const override { return main; }
    void SetMainCamera(EVirtualCamera type) override { main = type; }
    std::optional<Engine::Vec3> GetTrackedObjectOffset(EVirtualCamera type) const override {
        auto it = offsets.find(type);
        // An empty result means no offset was set, which a caller can tell apart from an offset of
        // zero.
        return it == offsets.end() ? std::nullopt : std::optional<Engine::Vec3>(it->second);
    }
    void SetTrackedObjectOffset(EVirtualCamera type, Engine::Vec3 offset) override { offsets[type] = offset; }
    std::map<EVirtualCamera, Engine::Vec3> lookAtOffsets;
    std::optional<Engine::Vec3> GetLookAtOffset(EVirtualCamera type) const override {
        auto it = lookAtOffsets.find(type);
        return it == lookAtOffsets.end() ? std::nullopt : std::optional<Engine::Vec3>(it->second);
    }
    void SetLookAtOffset(EVirtualCamera type, Engine::Vec3 offset) override { lookAtOffsets[type] = offset; }
};

struct HeroConfigs {
    Configs::HeroConfig hero;
    Configs::GameplayConfig gameplay;
    Configs::UpgradesConfig upgrades;
    Configs::FinishesConfig finishes;
    Configs::SkinsConfig skins;
    Configs::TimingsConfig timings;
    Configs::TrapsConfig traps;
    HeroConfigs() {
        hero.DefaultSpeed = 10.f;
        hero.RageSpeed = 20.f;
        hero.BonusLevelSpeed = 15.f;
        hero.TimeToMaxSpeed = 2.f;
        hero.JumpHeight = 3.f;
        hero.JumpSpeed = 6.f;
        hero.BaseHealthPointsRate = 0.5f;
        hero.DefaultDamage = 10;
        gameplay.DefaultRageStateDuration = 5.f;
        gameplay.RageToDurationMultiplier = 0.1f;
        upgrades.EvolutionUpgrades = {{0, 0, false}, {10, 50, false}};
        upgrades.DamageUpgrades = {{0, 5, false}, {10, 5, false}};
        finishes.BattleHealthPoints = 100;
        finishes.AttackDelay = 0.5f;
        finishes.BattlePowerPerAttack = 15.f;
        finishes.BattlePowerDecreaseSpeed = 0.f;
        skins.CountOnLevel = 3;
        // Matches the three maxima a rig has by default. The rig's constructor resizes this list
        // again when a test passes another number.
        skins.Skins.resize(3);
        timings.HeroWinRoarDelay = 0.5f;
        traps.SpringboardShakeDuration = 0.3f;
    }
};

// The real data store, state machine, movement and evolve controller over the fakes above.
struct HeroRig {
    HeroConfigs configs;
    Profiles::GameProfile profile;
    Core::LevelEvents events;
    Engine::Time time;
    Engine::Timers timers;
    FakeBuilder builder;
    FakeView view;
    FakeAnimator animator;
    FakeBody body;
    FakeInput input;
    // Read once, in Start(), which hands the target on by reference. Redirect it before that call;
    // a later change does not reach the state machine or the movement.
    Input::IInputState* inputSource = &input; // a test may put the real input state here
    FakeRemote remote;
    FakeCameras cameras;
    ELevelType levelType;
    std::unique_ptr<IEvolveStrategy> strategy;
    std::unique_ptr<HeroDataStorage> data;
    std::unique_ptr<HeroFSM> fsm;
    std::unique_ptr<HeroMovementController> movement;
    Engine::Services services;
    Engine::Scene scene{services, "hero-test"};
    // Owned by the scene's "Hero" object, and null until Start().
    HeroFacade* facade = nullptr;
    std::unique_ptr<HeroEvolveController> evolve;
    Engine::Subscription builderFollow;

    explicit HeroRig(
        std::vector<float> maxima = {100.f, 200.f, 300.f}, ELevelType type = ELevelType::Default,
        std::unique_ptr<IEvolveStrategy> evolveStrategy = std::make_unique<EvolveStrategyClassic>())
        : builder(std::move(maxima)), levelType(type), strategy(std::move(evolveStrategy)) {
        // Keeps the configured skin list as long as the fake builder's: a rig made with five
        // maxima gets five entries.
        configs.skins.Skins.resize(builder.records.size());
    }

    // Builds and initialises in the hero scope's order (store first: it is the level's).
    void Start() {
        data = std::make_unique<HeroDataStorage>(configs.hero, configs.gameplay, configs.upgrades,
                                                 configs.finishes, configs.skins, profile);
        data->Initialize();
        // The builder subscribes before the machine, movement and evolve controller exist, so its
        // subscription to the evolution number is older than any of theirs.
        builderFollow = builder.Follow(*data);
        // The machine and the movement need each other. The machine is built first and gets a
        // function that looks the movement up when called, which must not happen before `movement`
        // is assigned below.
        fsm = std::make_unique<HeroFSM>(HeroFSMDependencies{
            animator, view, events, *data, configs.gameplay, configs.hero, *inputSource, configs.timings,
            builder, configs.finishes, configs.traps,
            [this]() -> IHeroMovementController& { return *movement; }, remote, time, timers});
        movement = std::make_unique<HeroMovementController>(
            HeroMovementDependencies{*fsm, body, *inputSource, configs.gameplay, configs.hero, levelType,
                                     builder, projector, remote, configs.traps, cameras, timers});
        facade = &scene.CreateObject("Hero").AddComponent<HeroFacade>();
        // Construct() comes before the evolve controller is built, since that controller is given
        // the facade.
        facade->Construct({*movement, *data, *fsm, view, builder, nullptr, configs.finishes, remote});
        evolve = std::make_unique<HeroEvolveController>(HeroEvolveDependencies{
            *fsm, view, events, *data, configs.hero, builder, levelType, *strategy, *facade, remote});
        // Initialisation waits until all the objects exist, so whatever these calls set off can
        // already reach the movement, the facade and the rest.
        movement->Initialize();
        fsm->Initialize();
        evolve->Initialize();
    }

    // One frame of 1/60 s: the machine's tick, then the fixed steps the time allows, then timers.
    void Frame(float dt = 1.f / 60.f) {
        time.BeginFrame(dt);
        fsm->Tick();
        // The step count is taken once, and may be zero on a short frame; the machine and the
        // timers still run then, but the body stays where it is.
        for (int steps = time.TakeFixedSteps(); steps > 0; --steps) {
            time.SetInFixedStep(true);
            // Movement goes before the body, so the velocity or push it sets is integrated in this
            // same step and not one step late.
            movement->FixedTick();
            body.Step(Engine::Time::kFixedDeltaTime);
            // Lowered again before the timers below read the frame's deltas, so they are read
            // outside a fixed step.
            time.SetInFixedStep(false);
        }
        timers.Update(time.DeltaTime(), time.UnscaledDeltaTime());
    }
    // Moves the hero one physics step without advancing the clock, the state machine or the
    // timers, for tests that look at movement alone.
    void FixedStep() {
        movement->FixedTick();
        body.Step(Engine::Time::kFixedDeltaTime);
    }

    ~HeroRig() {
        // The evolve controller is the last object Start() creates, so if it exists the others do
        // too, and a rig that was never started skips all this. It is disposed first because it
        // uses the others, and the data store last because they all refer to it.
        if (evolve) {
            evolve->Dispose();
            fsm->Dispose();
            movement->Dispose();
            data->Dispose();
        }
    }

    struct Projector final : IHeroSplineProjector {
        // Set by the test. Moving the body does not change it, so a test that needs progress must
        // work it out itself, as z / length: at z 25 on a track of 100 it is 0.25.
        float percent = 0.f;
        float Persent() const override { return percent; }
        Engine::Quat Rotation() const override { return {}; }
        Engine::Vec3 Right() const override { return {1.f, 0.f, 0.f}; }
        Engine::Vec3 Position() const override { return {}; }
        Engine::Vec3 GetStartPosition() const override { return {}; }
    } projector;
};

} // namespace Game::HeroTest
