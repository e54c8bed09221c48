// A small physics scene for track objects: a floor, the real hero services over a real rigid
// body tagged as the player, the engine clocks and tweens, and frames run in the engine's order.
#pragma once

#include "engine/core/Log.h"
#include "engine/di/ObjectContext.h"
#include "engine/di/Scope.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/configs/ConsumablesConfig.h"
#include "game/effects/IEffectSpawners.h"
#include "game/hero/HeroRigidbody.h"
#include "game/installers/GameComponents.h"
#include "game/score/ScoreDataStorage.h"
#include "game/traps/ITrapDataStorage.h"
#include "game/utilities/Tags.h"
#include "tests/game/hero/HeroTestRig.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace Game::TrackTest {

using namespace Game::HeroTest;

// Records every spawn; implements all five spawner interfaces.
struct SpawnLog final : Effects::IConsumeEffectSpawner,
                        Effects::ISlowDownTrapDestroyEffectSpawner,
                        Effects::IDamagePlaneTrapEffectSpawner,
                        Effects::ISelectionGateEffectSpawner {
    std::vector<std::pair<Engine::Vec3, EConsumableItem>> consumed;
    std::vector<std::pair<Engine::Vec3, ESlowDownEffect>> broken;
    std::vector<std::pair<Engine::Vec3, EDamagePlaneTrap>> splashes;
    std::vector<std::pair<Engine::Vec3, EGateType>> gates;
    // The four interfaces differ in the key type of Spawn, so the argument picks the list. Entries
    // stay in call order and no effect object is created.
    void Spawn(Engine::Vec3 p, EConsumableItem t) override { consumed.emplace_back(p, t); }
    void Spawn(Engine::Vec3 p, ESlowDownEffect t) override { broken.emplace_back(p, t); }
    void Spawn(Engine::Vec3 p, EDamagePlaneTrap t) override { splashes.emplace_back(p, t); }
    void Spawn(Engine::Vec3 p, EGateType t) override { gates.emplace_back(p, t); }
};

// Holds everything a track test needs, in stages. The constructor fills the configs and binds the
// scope, Build or Template adds track objects, Start creates the hero and its services, and Frame,
// Seconds or RunTo move time on. Declaration order matters: members are destroyed in reverse, so
// whatever refers to another member is declared after it.
struct TrackRig {
    HeroConfigs configs;
    Configs::ConsumablesConfig consumables;
    Profiles::GameProfile profile;
    Core::LevelEvents events;
    Engine::Services services;
    Engine::Time time;
    Engine::Timers timers;
    Engine::Tweens tweens{&services};
    Engine::PhysicsWorld physics{services};
    Engine::Scene scene{services, "track-test"};
    FakeBuilder builder;
    FakeView view;
    FakeAnimator animator;
    FakeInput input;
    FakeRemote remote;
    FakeCameras cameras;
    HeroRig::Projector projector;
    Score::ScoreDataStorage score;
    Traps::TrapDataStorage trapData;
    SpawnLog spawns;
    EvolveStrategyClassic strategy;
    // These four stay null until Start, and Frame and the destructor test for that. They are
    // declared in dependency order, so the evolve controller goes first and the data it refers to
    // goes last.
    std::unique_ptr<HeroDataStorage> data;
    std::unique_ptr<HeroFSM> fsm;
    std::unique_ptr<HeroMovementController> movement;
    std::unique_ptr<HeroEvolveController> evolve;
    Engine::GameObject* floor = nullptr;
    Engine::GameObject* hero = nullptr;
    HeroFacade* facade = nullptr;
    Engine::Rigidbody* body = nullptr;
    // Declared after the builder and the data it connects, so the subscription ends before either
    // of them is destroyed.
    Engine::Subscription builderFollow;
    // A level scope for components that take their services by injection.
    Engine::Scope scope{"track-test"};
    Engine::ComponentRegistry registry;
    Engine::SceneLoader loader{registry, HATCHLING_DEFAULT_CONTENT_DIR};

    // The skins' maximum health, one per evolution stage.
    explicit TrackRig(std::vector<float> skinMaxima = {100.f, 200.f, 300.f})
        : builder(std::move(skinMaxima)) {
        // The loader is declared further down than the services, but all members exist by the time
        // this body runs.
        services.Register(time);
        services.Register(timers);
        services.Register(loader);
        // The registry has to know the game's component types before the loader builds any JSON
        // that names them.
        Installers::RegisterGameComponents(registry);
        configs.traps.DamageMultiplier = 1.5f;
        configs.traps.RageMultiplier = 1.5f;
        // Each size has its own damage and its own rage value, so a result shows which entry was
        // used: 7 damage can only be Medium.
        configs.traps.SlowDownTrapDamage = {
            {ETrapSize::Small, 5.f}, {ETrapSize::Medium, 7.f}, {ETrapSize::Large, 11.f}};
        configs.traps.SlowDownTrapRage = {
            {ETrapSize::Small, 3}, {ETrapSize::Medium, 5}, {ETrapSize::Large, 7}};
        configs.traps.OtherTrapsDamage = {{ETrapType::DamagePlane, 4.f},   {ETrapType::Saw, 9.f},
                                          {ETrapType::Springboard, 2.f},   {ETrapType::Button, 1.f},
                                          {ETrapType::WallRepulsive, 6.f}, {ETrapType::StoneWall, 10.f}};
        configs.traps.OtherTrapsRage = {{ETrapType::DamagePlane, 1},   {ETrapType::Saw, 2},
                                        {ETrapType::Springboard, 1},   {ETrapType::Button, 1},
                                        {ETrapType::WallRepulsive, 3}, {ETrapType::StoneWall, 5}};
        configs.traps.DamagePlaneHitDelay = 0.5f;
        configs.traps.ExplodeForce = 20.f;
        configs.traps.VanishDuration = 1.f;
        configs.traps.BridgeAnimationDuration = 0.3f;
        configs.traps.WallAnimationDuration = 0.3f;
        configs.traps.BreakDuration = 0.4f;
        configs.traps.IceCellsPositionBias = 0.5f;
        configs.traps.IceCellsRotationDegree = 30.f;
        configs.traps.Material = {{EColor::Red, "materials/traps/WallRed.json"}};
        configs.traps.BridgeColors = {{EColor::Red, {1.f, 0.2f, 0.2f, 1.f}},
                                      {EColor::Blue, {0.2f, 0.3f, 1.f, 1.f}}};
        configs.gameplay.RageAmountToEnrage = 1000; // rage only when a test asks for it
        consumables.MeatHealth = {{EConsumableItem::ChickenLeg, 10}};
        consumables.MeatRage = {{EConsumableItem::ChickenLeg, 3}};
        consumables.DiamondPrise = {{EConsumableItem::Diamond1, 25}};
        consumables.GateItemHealth = {{EConsumableItem::GateDNA, 20}};
        consumables.GateItemRage = {{EConsumableItem::GateDNA, 4}};
        // Keeps one skin entry for each of the builder's records.
        configs.skins.Skins.resize(builder.records.size());

        // SetFloor works on this object, so it has to exist before the call.
        floor = &scene.CreateObject("Floor");
        SetFloor(-50.f, 150.f);

        scope.BindReference(configs.traps);
        scope.BindReference(consumables);
        scope.BindReference(events);
        // One log is bound under four interface types. The explicit template argument makes the
        // interface the key, which is what the components ask for.
        scope.BindReference<Effects::IConsumeEffectSpawner>(spawns);
        scope.BindReference<Effects::ISlowDownTrapDestroyEffectSpawner>(spawns);
        scope.BindReference<Effects::IDamagePlaneTrapEffectSpawner>(spawns);
        scope.BindReference<Effects::ISelectionGateEffectSpawner>(spawns);
        scope.BindReference<Traps::ITrapDataStorage>(trapData);
        scope.BindReference<Camera::IVirtualCameraController>(cameras);
    }

    // The hero standing at z on the floor, its services built and initialised as the hero scope
    // does; the level is started unless asked not to.
    void Start(float z = 0.f, bool startLevel = true) {
        hero = &scene.CreateObject("Hero");
        hero->SetTag(Tags::Player);
        // The capsule is 2 high and centred on the object, so y 1 puts its lower end on the
        // floor's top at y 0.
        hero->GetTransform().SetPosition({0.f, 1.f, z});
        body = &hero->AddComponent<Engine::Rigidbody>();
        Engine::RigidbodyConstraints frozen;
        // Without this, contacts could tip the capsule over.
        frozen.freezeRotation = {true, true, true};
        body->SetConstraints(frozen);
        auto& capsule = hero->AddComponent<Engine::CapsuleCollider>();
        capsule.SetRadius(0.5f);
        capsule.SetHeight(2.f);
        auto& heroBody = hero->AddComponent<HeroRigidbody>();
        facade = &hero->AddComponent<HeroFacade>();

        data = std::make_unique<HeroDataStorage>(configs.hero, configs.gameplay, configs.upgrades,
                                                 configs.finishes, configs.skins, profile);
        // The data is initialised before the builder starts to follow it and before any service
        // that reads it is created.
        data->Initialize();
        builderFollow = builder.Follow(*data);
        // The state machine and the movement controller need each other. The lambda breaks the
        // circle by looking movement up when called, so it must not be called before movement is
        // assigned below.
        fsm = std::make_unique<HeroFSM>(HeroFSMDependencies{
            animator, view, events, *data, configs.gameplay, configs.hero, input, configs.timings, builder,
            configs.finishes, configs.traps, [this]() -> IHeroMovementController& { return *movement; },
            remote, time, timers});
        movement = std::make_unique<HeroMovementController>(HeroMovementDependencies{
            *fsm, heroBody, input, configs.gameplay, configs.hero, ELevelType::Default, builder, projector,
            remote, configs.traps, cameras, timers});
        // The facade component was added earlier but gets its services only here, once movement,
        // data and state machine exist. The evolve controller then takes the finished facade.
        facade->Construct({*movement, *data, *fsm, view, builder, &score, configs.finishes, remote});
        evolve = std::make_unique<HeroEvolveController>(
            HeroEvolveDependencies{*fsm, view, events, *data, configs.hero, builder, ELevelType::Default,
                                   strategy, *facade, remote});
        // Initialisation waits until every service has been constructed, so none of them can meet
        // a missing partner.
        movement->Initialize();
        fsm->Initialize();
        evolve->Initialize();
        if (startLevel) {
            // Fired last, so that whatever subscribed during initialisation receives it.
            events.OnLevelStarted.Fire();
        }
    }

    // The floor (top at y 0) from one z to another.
    void SetFloor(float fromZ, float toZ) {
        // The box is 1 thick and centred at y -0.5, which puts the top at 0. From -50 to 150 the
        // centre is z 50 and the length 200.
        floor->GetTransform().SetPosition({0.f, -0.5f, 0.5f * (fromZ + toZ)});
        auto* box = floor->GetComponent<Engine::BoxCollider>();
        // A second call moves and resizes the same collider, so a test can shorten the floor or
        // leave a gap without a second box staying behind.
        if (!box) {
            box = &floor->AddComponent<Engine::BoxCollider>();
        }
        box->SetSize({20.f, 1.f, toZ - fromZ});
    }

    // Builds an object from scene-file JSON (references by id resolved) and gives its
    // components the rig's services, as a level's scope would.
    Engine::GameObject& Build(const Engine::Json& object) {
        std::vector<std::string> errors;
        Engine::GameObject* built = loader.InstantiateJson(scene, object, "test", nullptr, errors);
        // Every loader error is reported before the assertion below, so the reason is already in
        // the output if that one stops the run.
        for (const std::string& e : errors) {
            ADD_FAILURE() << e;
        }
        HATCHLING_ASSERT(built, "the test object did not build");
        Wire(*built);
        return *built;
    }
    // What a scene's context does for objects in it: sub-scopes built, components injected by
    // their nearest enclosing scope, sub-scopes initialised.
    void Wire(Engine::GameObject& root) {
        std::vector<Engine::ObjectContext*> contexts =
            root.GetComponentsInChildren<Engine::ObjectContext>(true);
        for (Engine::ObjectContext* context : contexts) { // depth first: parents before children
            Engine::ObjectContext* above = nullptr;
            if (Engine::Transform* parent = context->Object().GetTransform().Parent()) {
                // The search starts at the parent because it includes the object it starts from,
                // and a context would otherwise find itself.
                above = parent->Object().GetComponentInParent<Engine::ObjectContext>();
            }
            // Uses the rig's own scope when there is no context above or when that context has no
            // scope yet.
            context->Build(above && above->GetScope() ? *above->GetScope() : scope);
        }
        for (Engine::IInjectable* target : root.GetComponentsInChildren<Engine::IInjectable>(true)) {
            // IInjectable is an interface apart from Component, so a cross-cast is needed to reach
            // the owning object. It relies on every target found being a component.
            auto* component = dynamic_cast<Engine::Component*>(target);
            auto* context = component->Object().GetComponentInParent<Engine::ObjectContext>();
            (context ? *context->GetScope() : scope).Inject(*target);
        }
        // Runs only after all injections, in the same parents-first order, so a scope's
        // initialisation can count on wired components.
        for (Engine::ObjectContext* context : contexts) {
            context->GetScope()->Initialize();
        }
    }
    // Does the same as Build for a template file, whose path is relative to the content root.
    Engine::GameObject& Template(const std::string& path, Engine::Vec3 position) {
        std::vector<std::string> errors;
        Engine::GameObject* built = loader.Instantiate(scene, path, nullptr, errors);
        for (const std::string& e : errors) {
            ADD_FAILURE() << e;
        }
        HATCHLING_ASSERT(built, "the template did not build");
        // The position is set before Wire, so that injected components and initialised scopes
        // already see the object where the test wants it.
        built->GetTransform().SetPosition(position);
        Wire(*built);
        return *built;
    }

    // One frame of 1/60 s in the engine's order.
    void Frame(float dt = 1.f / 60.f) {
        // Time moves first: the updates read this frame's delta, and TakeFixedSteps below works
        // from the time that was added.
        time.BeginFrame(dt);
        SyncView();
        scene.Update();
        // Missing until Start has run, so a rig without a hero can still run frames.
        if (fsm) {
            fsm->Tick();
        }
        // The number of fixed steps depends on the accumulated time, so a frame can have none or
        // several of them.
        for (int steps = time.TakeFixedSteps(); steps > 0; --steps) {
            // The flag covers the movement tick, the components' fixed update and the physics
            // step, and is cleared again before LateUpdate.
            time.SetInFixedStep(true);
            if (movement) {
                // Movement acts before the physics step, so what it sets on the body takes effect
                // in this very step.
                movement->FixedTick();
            }
            scene.FixedUpdate();
            physics.Step(Engine::Time::kFixedDeltaTime);
            // Repeated after each step, otherwise a second step in the same frame would work with
            // the old position.
            SyncView();
            time.SetInFixedStep(false);
        }
        scene.LateUpdate();
        // Timers and tweens get both scaled and unscaled time, and run after the scene's updates
        // and the physics.
        timers.Update(time.DeltaTime(), time.UnscaledDeltaTime());
        tweens.Update(time.DeltaTime(), time.UnscaledDeltaTime());
        // Last, so objects destroyed during the frame are removed only once nothing else in it
        // will run.
        scene.ProcessDestroyed();
    }
    // The stand-in view follows the body, as the real view is the hero's own object.
    void SyncView() {
        if (hero) {
            view.position = hero->GetTransform().Position();
        }
    }
    void Seconds(float seconds) {
        // Adding a half rounds to the nearest frame count instead of cutting down: 17.99 becomes
        // 18, not 17.
        for (int i = 0; i < int(seconds * 60.f + 0.5f); ++i) {
            Frame();
        }
    }
    // Runs until the hero's z passes the given value (or the frames run out); true if it did.
    bool RunTo(float z, int maxFrames = 600) {
        // The position is checked before each frame, so a hero already past z returns true without
        // running one. The default limit of 600 frames is 10 s. Start must have been called, as
        // the hero is used without a check.
        for (int i = 0; i < maxFrames; ++i) {
            if (hero->GetTransform().Position().z >= z) {
                return true;
            }
            Frame();
        }
        return false;
    }

    // Valid only after Start, which creates the data.
    float Health() { return data->HealthPoints().Value(); }
    int Rage() { return data->RagePoints().Value(); }

    ~TrackRig() {
        // The evolve controller is created last in Start, so if it exists the other three do too.
        // They are disposed in the reverse of their creation order, while the members they refer
        // to are still alive.
        if (evolve) {
            evolve->Dispose();
            fsm->Dispose();
            movement->Dispose();
            data->Dispose();
        }
    }
};

} // namespace Game::TrackTest
