// The game's authored interface (the Interface objects of the main scene) with its services and
// one level's controllers, wired as the installers wire them, on real timers, tweens and a
// local advertisement service, stepped frame by frame without a window.
#pragma once

#include "engine/core/Json.h"
#include "engine/di/Scope.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Services.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/ads/INetStatusManager.h"
#include "game/configs/BoxRewardsConfig.h"
#include "game/configs/FinishesConfig.h"
#include "game/configs/GameplayConfig.h"
#include "game/configs/LevelsConfig.h"
#include "game/configs/PrefabsConfig.h"
#include "game/configs/SkinsConfig.h"
#include "game/configs/TimingsConfig.h"
#include "game/configs/UIConfig.h"
#include "game/configs/UpgradesConfig.h"
#include "game/core/IGameController.h"
#include "game/core/ISceneManager.h"
#include "game/core/LevelEvents.h"
#include "game/installers/GameComponents.h"
#include "game/remote/IRemoteConfigsManager.h"
#include "game/save/IApplicationEventsListener.h"
#include "game/score/IScoreDataStorage.h"
#include "game/ui/bonus/UiBonusLevel.h"
#include "game/ui/bonus/UiBonusLevelController.h"
#include "game/ui/box/UiBoxController.h"
#include "game/ui/box/UiBoxScreen.h"
#include "game/ui/consent/GDPR.h"
#include "game/ui/effects/UiBonusLevelDiamondEffect.h"
#include "game/ui/effects/UiGetCoinEffect.h"
#include "game/ui/effects/UiLevelUpEffect.h"
#include "game/ui/effects/UiTapToStartEffect.h"
#include "game/ui/effects/UiVeilEffect.h"
#include "game/ui/gameplay/UiGameplay.h"
#include "game/ui/gameplay/UiGameplayController.h"
#include "game/ui/hud/UiHudController.h"
#include "game/ui/hud/UiHudView.h"
#include "game/ui/menu/UiMainMenu.h"
#include "game/ui/menu/UiMainMenuController.h"
#include "game/ui/navigation/UiNavigator.h"
#include "game/ui/newskin/UiNewSkinController.h"
#include "game/ui/newskin/UiNewSkinScreen.h"
#include "game/ui/newskin/UiNewSkinSelectController.h"
#include "game/ui/newskin/UiNewSkinSelectScreen.h"
#include "game/ui/overclocking/UiOverclockingScreen.h"
#include "game/ui/results/UiFailScreen.h"
#include "game/ui/results/UiWinController.h"
#include "game/ui/results/UiWinScreen.h"
#include "support/game/FakeLevelFlow.h"
#include "support/game/FakeProfileController.h"
#include "support/game/FakeRemoteConfigs.h"
#include "tests/game/ads/AdsTestFixture.h"
#include "tests/game/level/LevelFakes.h"

#include <fstream>
#include <memory>

namespace UiTestSupport {

using namespace Game;
using namespace Game::Ui;

// A profile controller with the real money and skin-progress rules.
struct Profiles final : TestSupport::FakeProfileController {
    // Set in the constructor body because the flag is inherited: a constructor's initialiser list
    // cannot name a base class member.
    Profiles() { realMoneyRules = true; }
};

using GameController = TestSupport::FakeGameController;

using SceneManager = TestSupport::FakeSceneManager;

// Score storage kept in two open members. The observable is handed out by reference, so a value
// set by a test and one set by a controller are the same value. UiWorld binds one instance into
// every level scope, so LoadLevel does not reset the score; a test that needs a clean start sets
// it itself.
struct ScoreStore final : Game::Score::IScoreDataStorage {
    Engine::ObservableValue<int> additional{0};
    float multiplier = 1.f;
    Engine::ObservableValue<int>& AdditionalLevelScore() override { return additional; }
    float ScoreMultiplier() const override { return multiplier; }
    void SetScoreMultiplier(float value) override { multiplier = value; }
};

// Connection state that a test switches through `online`, starting connected. UiWorld holds it as
// `net`; the similarly named `network`, whose delay the UiWorld constructor sets, is a different
// object inherited from the advertisement fixture.
struct Network final : Ads::INetStatusManager {
    Engine::ObservableValue<bool> online{true};
    Engine::ObservableValue<bool>& NetworkStatus() override { return online; }
};

struct RemoteConfigs final : TestSupport::FakeRemoteConfigs {
    // An inherited value, so it is assigned here and not given a default member initialiser.
    RemoteConfigs() { sensitivity = 1.f; }
};

// The hero as the new-creature choice sees it: only the advanced replacement is counted.
struct Hero final : LevelFakes::FakeHero {
    // Counts calls, so a test can tell one replacement from a repeated one and from none.
    int advancedReplacements = 0;
    void ReplaceCurrentSkinToAdvanced() override { ++advancedReplacements; }
};

// Application events as plain signals. Nothing in UiWorld raises them: a test that wants a pause,
// a focus change, a save or a quit fires the matching member itself.
struct SaveListener final : Save::IApplicationEventsListener {
    Engine::Signal<> save, quit;
    Engine::Signal<bool> pause, focus;
    Engine::Signal<>& OnTimeToSave() override { return save; }
    Engine::Signal<>& OnAppQuit() override { return quit; }
    Engine::Signal<bool>& OnAppPause() override { return pause; }
    Engine::Signal<bool>& OnAppFocus() override { return focus; }
};

// Holds a whole interface for one test. The constructor fills the configs and registers the
// services; Build then instantiates the scene, binds the main scope and calls LoadLevel, which
// puts the controllers in a child scope and announces the level. After that a test drives
// everything with Frames and Tap and reads it back through the accessors, Named and TextOf.
// Configs and fakes are members bound by reference, so a test changes them directly. The
// accessors, Frames and Named use pointers that are null until Build has run.
class UiWorld : public TestSupport::AdsFixture {
protected:
    // Members are constructed in declaration order, and several take earlier ones: `tweens` gets
    // the address of `services`, and `loader` gets `registry`. Keep the suppliers above their
    // users.
    Engine::Services services;
    Engine::Tweens tweens{&services};
    Engine::UiSystem ui{HATCHLING_DEFAULT_CONTENT_DIR};
    Engine::ComponentRegistry registry;
    Engine::SceneLoader loader{registry, HATCHLING_DEFAULT_CONTENT_DIR};
    // Created by Build and released by hand in the destructor, because its place in this list
    // would let the fakes and configs below it go first.
    std::unique_ptr<Engine::Scene> scene;
    // Plain pointer to the instantiated Interface object, the starting point of Named, Tap and
    // TextOf.
    Engine::GameObject* root = nullptr;

    Core::LevelEvents levelEvents;
    Configs::UIConfig uiConfig;
    Configs::TimingsConfig timings;
    Configs::GameplayConfig gameplay;
    Configs::FinishesConfig finishes;
    Configs::UpgradesConfig upgrades;
    Configs::LevelsConfig levelsConfig;
    Configs::PrefabsConfig prefabs;
    Configs::BoxRewardsConfig boxRewards;
    Configs::SkinsConfig skins;
    Profiles profiles;
    Hero hero;
    GameController gameController;
    SceneManager sceneManager;
    ScoreStore score;
    Network net;
    SaveListener saveListener;
    RemoteConfigs remote;

    // The level scope has the main scope as its parent through a raw pointer, so it must be the
    // first to go. Declaring it second also gives that order when the members are destroyed.
    std::unique_ptr<Engine::Scope> mainScope;
    std::unique_ptr<Engine::Scope> levelScope;

    // Values are set here and not in Build, so a test can change any of them between construction
    // and Build, before a controller or screen sees them.
    UiWorld() {
        timings.WinDelay = 1.5f;
        timings.LoseDelay = 1.2f;
        uiConfig.VeilDuration = 0.5f;
        uiConfig.VeilEase = "InOutQuad";
        uiConfig.BonusButtonMaxScale = 1.2f;
        uiConfig.BonusButtonIncreaseDuration = 0.15f;
        uiConfig.BonusButtonIncreaseEase = "OutBack";
        uiConfig.BonusButtonDecreaseDuration = 0.2f;
        uiConfig.BonusButtonDecreaseEase = "InOutQuad";
        uiConfig.EvolvedUpDistance = 120.f;
        uiConfig.EvolvedAnimationDuration = 1.2f;
        uiConfig.EvolvedYoyoScale = 1.25f;
        // Lists the elements shown for four screens; any other screen has no entry in this map.
        uiConfig.ScreenHudElement = {
            {EScreen::MainMenu, {EHudElement::Money, EHudElement::LevelNumber, EHudElement::ProgressLevel}},
            {EScreen::Gameplay,
             {EHudElement::Money, EHudElement::LevelNumber, EHudElement::SkipLevel, EHudElement::Rage,
              EHudElement::Damage, EHudElement::ProgressBar}},
            {EScreen::Win, {EHudElement::Money}},
            {EScreen::Fail, {EHudElement::Money}}};
        // One icon for each of the ten skins added below, all the same picture. Keep the two
        // counts in step when adding a skin.
        uiConfig.DinoSprites = std::vector<std::string>(10, "ui/icons/egg.png");
        gameplay.LevelMoneyReward = 100;
        gameplay.SkinProgressAnimationDuration = 0.5f;
        gameplay.BoxesPeriodicity = 3;
        upgrades.DamageUpgrades = {{0, 0, false}, {100, 2, false}, {250, 2, true}, {400, 3, false}};
        upgrades.EvolutionUpgrades = {{0, 0, false}, {120, 40, false}, {200, 60, true}, {300, 50, false}};
        upgrades.TimeToReachBoxBonus = 1.5f;
        levelsConfig.LevelCount = 4;
        levelsConfig.BonusCount = 1;
        boxRewards.Rewards = {
            {EBoxRewardType::Crystals, 50}, {EBoxRewardType::Power, 3}, {EBoxRewardType::Evolution, 25}};
        skins.CountOnLevel = 4;
        // "vraptormon" gives images/skins/vraptormon.png and images/skins/vraptormon_advanced.png,
        // while "egg" gets egg.png for both. The name is turned into a std::string before the
        // comparison because comparing a const char* with a literal would compare addresses, not
        // letters.
        for (const char* name : {"egg", "vraptormon", "deinonychus", "rhamphorhynchus", "dimetrodon",
                                 "stegomon", "raptormon", "anchilosauro", "triceramon", "tyrannomon"}) {
            Configs::SkinData skin;
            skin.SkinPicture = std::string("images/skins/") + name + ".png";
            skin.AdvanceSkinPicture =
                std::string("images/skins/") + name + (std::string(name) == "egg" ? ".png" : "_advanced.png");
            skins.Skins.push_back(skin);
        }
        prefabs.UiMoneyPrefab = "prefabs/ui/UiMoney.json";
        prefabs.UiMoneyWithTextPrefab = "prefabs/ui/UiMoneyWithText.json";
        // `time` and `timers` belong to the base fixture, which is fully constructed by now.
        // Registration has to come before Build, where the scene is created on these services.
        services.Register(time);
        services.Register(timers);
        services.Register(ui);
        services.Register(loader);
        ui.SetScreen({1080, 1920});
        // The loader was constructed with this registry while it was still empty. The component
        // types have to be in it before Build instantiates JSON that names them.
        Game::Installers::RegisterGameComponents(registry);
        network.delay = 0.2f;
    }

    ~UiWorld() override {
        // Tears down from the users to the used: level controllers, then the main scope they
        // resolve from, then the scene with the screens. Both scopes may be null when a test did
        // not get as far as building them.
        if (levelScope) {
            levelScope->Dispose();
        }
        if (mainScope) {
            mainScope->Dispose();
        }
        // Left to the automatic order, the scene would outlive the fakes, configs and events
        // declared after it. Resetting it here destroys its components while all of those still
        // exist.
        scene.reset();
    }

    // Builds the interface from the main scene file, its services and the level controllers,
    // then announces the level (the navigator opens the main menu) and, as the level flow does,
    // lifts the veil.
    void Build(bool withAds = true, bool liftVeil = true) {
        // The qualified name is needed because this Build hides the one in the base class. With
        // false the advertisement service is not created here, which Frames allows for.
        if (withAds) {
            AdsFixture::Build();
        }
        scene = std::make_unique<Engine::Scene>(services, "main");
        std::ifstream file(std::filesystem::path(HATCHLING_DEFAULT_CONTENT_DIR) / "scenes" / "main.json");
        const Engine::Json json = Engine::Json::parse(file);
        // Points into `json`, so the parsed document has to stay alive until the loader has read
        // the object. The search covers just the direct children of the first root object.
        const Engine::Json* interface = nullptr;
        for (const Engine::Json& child : json["objects"][0]["children"]) {
            if (child["name"] == "Interface") {
                interface = &child;
            }
        }
        // A failed ASSERT returns from Build alone, not from the test that called it; the scopes
        // are then still null.
        ASSERT_NE(interface, nullptr) << "main.json has no Interface object";
        std::vector<std::string> errors;
        root = loader.InstantiateJson(*scene, *interface, "scenes/main.json", nullptr, errors);
        // Two separate conditions: no object at all, reported with the first loader error if there
        // is one, and an object that was created but with errors. A partly loaded interface
        // therefore fails too.
        ASSERT_NE(root, nullptr) << (errors.empty() ? "" : errors.front());
        ASSERT_TRUE(errors.empty()) << errors.front();

        mainScope = std::make_unique<Engine::Scope>("main");
        Engine::Scope& m = *mainScope;
        // Sets where the component look-ups of the bindings below search: this scene, beneath the
        // Interface object.
        m.SetSearchRoot(scene.get(), root);
        m.BindReference(levelEvents);
        m.BindReference(uiConfig);
        m.BindReference(timings);
        m.BindReference(gameplay);
        m.BindReference(finishes);
        m.BindReference(upgrades);
        m.BindReference(levelsConfig);
        m.BindReference(prefabs);
        m.BindReference(boxRewards);
        m.BindReference(skins);
        // The explicit template argument registers the fake under its interface, the type by which
        // the game's code asks for it. Without it the fake would be bound under its own class.
        m.BindReference<Game::Profiles::IGameProfileController>(profiles);
        m.BindReference<Core::IGameController>(gameController);
        m.BindReference<Core::ISceneManager>(sceneManager);
        m.BindReference<Ads::INetStatusManager>(net);
        m.BindReference<Save::IApplicationEventsListener>(saveListener);
        m.BindReference<Remote::IRemoteConfigsManager>(remote);
        // These nine bindings feed the ResolveAll call in the navigator's factory. A new screen
        // needs a line here to reach the navigator, and a separate one further down to be resolved
        // by its own type.
        m.BindAllFoundInScope<IUiScreen, UiMainMenu>();
        m.BindAllFoundInScope<IUiScreen, UiGameplay>();
        m.BindAllFoundInScope<IUiScreen, UiWinScreen>();
        m.BindAllFoundInScope<IUiScreen, UiFailScreen>();
        m.BindAllFoundInScope<IUiScreen, UiBoxScreen>();
        m.BindAllFoundInScope<IUiScreen, UiNewSkinSelectScreen>();
        m.BindAllFoundInScope<IUiScreen, UiNewSkinScreen>();
        m.BindAllFoundInScope<IUiScreen, UiOverclockingScreen>();
        m.BindAllFoundInScope<IUiScreen, UiBonusLevel>();
        m.BindInterfaces<UiNavigator, IUiNavigator>([this](Engine::Scope& s) {
            return std::make_unique<UiNavigator>(s.ResolveAll<IUiScreen>(), levelEvents, timings, timers);
        });
        // The first argument is the component to find, the rest are the types it can be resolved
        // as. UiMainMenu, for example, answers both to its class, which Menu() asks for, and to
        // IUiMainMenu, which its controller takes; UiTapToStartEffect answers to its interface
        // alone.
        m.BindFoundInScope<GDPR, GDPR, IConsentPrompt, Ads::IConsentWindow>();
        m.BindFoundInScope<UiMainMenu, UiMainMenu, IUiMainMenu>();
        m.BindFoundInScope<UiGameplay, UiGameplay>();
        m.BindFoundInScope<UiWinScreen, UiWinScreen, IUiWinScreen>();
        m.BindFoundInScope<UiFailScreen, UiFailScreen>();
        m.BindFoundInScope<UiBoxScreen, UiBoxScreen, IUiBoxScreen>();
        m.BindFoundInScope<UiNewSkinSelectScreen, UiNewSkinSelectScreen, IUiNewSkinSelectScreen>();
        m.BindFoundInScope<UiNewSkinScreen, UiNewSkinScreen, IUiNewSkinScreen>();
        m.BindFoundInScope<UiOverclockingScreen, UiOverclockingScreen, IUiOverclockingScreen>();
        m.BindFoundInScope<UiBonusLevel, UiBonusLevel, IUiBonusLevel>();
        m.BindFoundInScope<UiVeilEffect, UiVeilEffect, IUiVeilEffect>();
        m.BindFoundInScope<UiTapToStartEffect, IUiTapToStartEffect>();
        m.BindFoundInScope<UiGetCoinEffect, UiGetCoinEffect, IUiGetCoinEffectView>();
        m.BindFoundInScope<UiBonusLevelDiamondEffect, UiBonusLevelDiamondEffect,
                           IUiBonusLevelDiamondEffect>();
        m.BindFoundInScope<UiLevelUpEffect, IUiLevelUpEffect>();
        m.BindFoundInScope<UiHudView, UiHudView, IUiHudView>();
        // Injection comes after the last binding so that every dependency can be found. The main
        // scope is then initialised before LoadLevel, whose controllers resolve their screens and
        // the navigator from it.
        m.InjectHierarchy(*root);
        m.Initialize();
        LoadLevel();
        // With the default half second the veil gets 0.6 s of frames, the extra 0.1 s leaving room
        // for its tween to finish. With false no frame has run when Build returns, so a test can
        // watch the very first one.
        if (liftVeil) {
            Veil().Hide();
            Frames(uiConfig.VeilDuration + 0.1);
        }
    }

    // A fresh level scope with its controllers, as LevelSceneInstaller binds them.
    void LoadLevel() {
        // Assigning the new pointer destroys the old scope only after the new one has been
        // constructed. Disposing first ends the old controllers before their successors are set up
        // on the same screens. A test may call LoadLevel again for another level; the interface
        // and main scope stay as they are.
        if (levelScope) {
            levelScope->Dispose();
        }
        // The parent supplies what is not bound here, such as the screens' interfaces and the
        // navigator.
        levelScope = std::make_unique<Engine::Scope>("level", mainScope.get());
        Engine::Scope& l = *levelScope;
        l.BindReference<Game::Profiles::GameProfile>(profiles.profile);
        l.BindReference<Game::Score::IScoreDataStorage>(score);
        l.BindInterfaces<UiHudController, UiHudController>([this](Engine::Scope& s) {
            return std::make_unique<UiHudController>(s.Resolve<IUiHudView>(), s.Resolve<IUiNavigator>(),
                                                     profiles.profile, uiConfig, levelEvents, nullptr,
                                                     levelsConfig, &net);
        });
        l.BindInterfaces<UiWinController, UiWinController>([this](Engine::Scope& s) {
            return std::make_unique<UiWinController>(levelEvents, gameplay, s.Resolve<IUiWinScreen>(),
                                                     profiles, score, gameController, &net, uiConfig,
                                                     s.Resolve<IUiNavigator>(), sceneManager, timers);
        });
        l.BindInterfaces<UiMainMenuController, UiMainMenuController>([this](Engine::Scope& s) {
            return std::make_unique<UiMainMenuController>(
                profiles.profile, upgrades, s.Resolve<IUiMainMenu>(), profiles, &net, nullptr,
                s.Resolve<IUiNavigator>(), s.TryResolve<IUiTapToStartEffect>(), uiConfig, levelEvents,
                timers);
        });
        l.BindInterfaces<UiBoxController, UiBoxController>([this](Engine::Scope& s) {
            return std::make_unique<UiBoxController>(s.Resolve<IUiBoxScreen>(), gameController,
                                                     s.Resolve<IUiNavigator>(), &net);
        });
        l.BindInterfaces<UiNewSkinSelectController, UiNewSkinSelectController>([this](Engine::Scope& s) {
            return std::make_unique<UiNewSkinSelectController>(s.Resolve<IUiNewSkinSelectScreen>(), profiles,
                                                               skins, &net, &hero, s.Resolve<IUiNavigator>());
        });
        l.BindInterfaces<UiNewSkinController, UiNewSkinController>([this](Engine::Scope& s) {
            return std::make_unique<UiNewSkinController>(s.Resolve<IUiNewSkinScreen>(), profiles, skins,
                                                         s.Resolve<IUiNavigator>());
        });
        l.BindInterfaces<UiBonusLevelController, UiBonusLevelController>([this](Engine::Scope& s) {
            // Needs the concrete screen for OnOpened(), and passes on just what that returns, not
            // the screen itself.
            return std::make_unique<UiBonusLevelController>(s.Resolve<UiBonusLevel>().OnOpened(), &hero,
                                                            &s.Resolve<IUiBonusLevelDiamondEffect>());
        });
        // The controllers have to exist and be initialised before the announcement. In the
        // opposite order the event would be over before they could listen for it.
        l.Initialize();
        levelEvents.AnnounceLevelLoaded();
    }

    // Looks in the main scope, so it cannot find the level's controllers.
    template <class T> T& Get() { return mainScope->Resolve<T>(); }
    IUiNavigator& Navigator() { return Get<IUiNavigator>(); }
    UiMainMenu& Menu() { return Get<UiMainMenu>(); }
    UiWinScreen& WinScreen() { return Get<UiWinScreen>(); }
    UiFailScreen& FailScreen() { return Get<UiFailScreen>(); }
    UiVeilEffect& Veil() { return Get<UiVeilEffect>(); }
    // Taken from the level scope, so the reference is good until the next LoadLevel, which
    // replaces the controller.
    UiWinController& WinController() { return levelScope->Resolve<UiWinController>(); }
    UiBoxScreen& BoxScreen() { return Get<UiBoxScreen>(); }
    UiNewSkinSelectScreen& SkinChoice() { return Get<UiNewSkinSelectScreen>(); }
    UiNewSkinScreen& NewSkinScreen() { return Get<UiNewSkinScreen>(); }

    // Frames of real time, as the frame loop runs them.
    void Frames(double seconds, float frame = 1.f / 60.f) {
        // The last step is shortened so that the steps add up to `seconds`: 0.04 s at the default
        // rate runs as 0.0167, 0.0167 and 0.0067. The small threshold keeps a rounding remainder
        // from adding a nearly empty frame.
        for (double left = seconds; left > 1e-9; left -= frame) {
            const float dt = float(std::min<double>(frame, left));
            // Time advances first, since everything after it works with this frame's delta. Layout
            // precedes Update, so components see current rectangles; what later steps move is laid
            // out in the next frame.
            time.BeginFrame(dt);
            ui.Layout();
            scene->Update();
            mainScope->Tick();
            if (levelScope) {
                levelScope->Tick();
            }
            scene->LateUpdate();
            // Timers run before tweens, so a tween started by a timer callback can take its first
            // step in the same frame.
            timers.Update(time.DeltaTime(), time.UnscaledDeltaTime());
            tweens.Update(time.DeltaTime(), time.UnscaledDeltaTime());
            // Null in a world built without advertisements.
            if (ads) {
                ads->CheckGap();
            }
            // Last, so that objects marked during the frame are not removed while another step of
            // it may still use them.
            scene->ProcessDestroyed();
        }
    }

    Engine::GameObject* Named(const std::string& name) const { return Find(*root, name); }
    // Searches depth first, testing an object before its children and one child's whole subtree
    // before the next child. With duplicate names the first in that order wins; starting from a
    // lower object picks out another one. Gives null when nothing matches.
    static Engine::GameObject* Find(Engine::GameObject& from, const std::string& name) {
        if (from.Name() == name) {
            return &from;
        }
        for (Engine::Transform* child : from.GetTransform().Children()) {
            if (Engine::GameObject* found = Find(child->Object(), name)) {
                return found;
            }
        }
        return nullptr;
    }
    // Presses a button through the pointer, at the centre of its laid-out rectangle, as a
    // player (or the autoplay bot) does.
    bool Tap(const std::string& objectName) {
        // An unknown name records a failure without stopping the test. The result true means that
        // the pointer events were sent, not that a button reacted.
        Engine::GameObject* object = Named(objectName);
        if (!object) {
            ADD_FAILURE() << "no object named " << objectName;
            return false;
        }
        // Tweens and text changes after the last frame's layout may have moved the object, so its
        // rectangle is refreshed before it is read. The object must have a UiRect.
        ui.Layout();
        const Engine::Vec4 r = object->GetComponent<Engine::UiRect>()->ScreenRect();
        // The rectangle is x, y, width and height: {100, 200, 80, 40} gives the point (140, 220).
        const Engine::Vec2 p(r.x + r.z * 0.5f, r.y + r.w * 0.5f);
        // Both events go to the UI system and not to the object, so something lying over the
        // button can take the press. No frame passes between down and up.
        ui.HandlePointer({Engine::PointerEventType::Down, 0, p});
        ui.HandlePointer({Engine::PointerEventType::Up, 0, p});
        return true;
    }
    std::string TextOf(const std::string& objectName) const {
        Engine::GameObject* object = Named(objectName);
        auto* text = object ? object->GetComponent<Engine::UiText>() : nullptr;
        // The marker covers both a missing object and one without a text component, and stays
        // distinct from a text that is empty.
        return text ? text->Text() : std::string("<none>");
    }
};

} // namespace UiTestSupport
