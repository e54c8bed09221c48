// Level scope bindings, in their documented order, and the level-loaded announcement.
#include "game/installers/LevelSceneInstaller.h"

#include "engine/core/Error.h"
#include "engine/di/Scope.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/time/Timers.h"
#include "game/ads/AdsManager.h"
#include "game/ads/INetStatusManager.h"
#include "game/audio/IMusicPlayer.h"
#include "game/boss/BossDataStorage.h"
#include "game/camera/CameraController.h"
#include "game/camera/VirtualCameraController.h"
#include "game/configs/FinishesConfig.h"
#include "game/configs/GameplayConfig.h"
#include "game/configs/HeroConfig.h"
#include "game/configs/LevelsConfig.h"
#include "game/configs/PrefabsConfig.h"
#include "game/configs/SkinsConfig.h"
#include "game/configs/UIConfig.h"
#include "game/configs/UpgradesConfig.h"
#include "game/core/IGameController.h"
#include "game/core/ILevelControllerProxy.h"
#include "game/core/ISceneManager.h"
#include "game/core/LaunchOptions.h"
#include "game/core/LevelEvents.h"
#include "game/dev/DevCheats.h"
#include "game/dev/DevLevelCheats.h"
#include "game/effects/EffectsInstaller.h"
#include "game/environment/SettingSetter.h"
#include "game/gameplay/SkinController.h"
#include "game/hero/HeroDataStorage.h"
#include "game/hero/HeroFacade.h"
#include "game/input/IInputState.h"
#include "game/level/LevelController.h"
#include "game/profiles/IGameProfileController.h"
#include "game/remote/IRemoteConfigsManager.h"
#include "game/save/AutoSaver.h"
#include "game/score/ScoreDataStorage.h"
#include "game/traps/ITrapDataStorage.h"
#include "game/ui/IConsentPrompt.h"
#include "game/ui/IUiHudView.h"
#include "game/ui/IUiVeilEffect.h"
#include "game/ui/battle/UiBattleController.h"
#include "game/ui/battle/UiBattleScreen.h"
#include "game/ui/bonus/UiBonusLevel.h"
#include "game/ui/bonus/UiBonusLevelController.h"
#include "game/ui/box/IUiBoxScreen.h"
#include "game/ui/box/UiBoxController.h"
#include "game/ui/effects/IUiEffects.h"
#include "game/ui/gameplay/UiGameplayController.h"
#include "game/ui/hud/HudLevelCoinsController.h"
#include "game/ui/hud/HudScoreMultiplierController.h"
#include "game/ui/hud/UiHudController.h"
#include "game/ui/menu/IUiMainMenu.h"
#include "game/ui/menu/UiMainMenuController.h"
#include "game/ui/navigation/IUiNavigator.h"
#include "game/ui/newskin/IUiNewSkinScreens.h"
#include "game/ui/newskin/UiNewSkinController.h"
#include "game/ui/newskin/UiNewSkinSelectController.h"
#include "game/ui/overclocking/UiOverclockingController.h"
#include "game/ui/overclocking/UiOverclockingScreen.h"
#include "game/ui/results/IUiWinScreen.h"
#include "game/ui/results/UiWinController.h"

namespace Game::Installers {

using Engine::Scope;

namespace {

// The screens' controllers of this level, for the screens the main scene has. (The battle,
// overclocking and bonus-level controllers come with their screens.)
void InstallInterfaceControllers(Scope& scope, Engine::Timers* timers) {
    using namespace Game::Ui;
    // None of the controllers below is bound unless all three are present. Later code relies on
    // this: the factories dereference timers and resolve the navigator and UIConfig without
    // checking again.
    if (!timers || !scope.TryResolve<IUiNavigator>() || !scope.TryResolve<Configs::UIConfig>()) {
        return;
    }
    // Each check matches what its factory resolves as a reference and the scope may lack. What a
    // factory asks for with TryResolve is optional and reaches the controller as a null pointer
    // when absent.
    if (scope.TryResolve<IUiHudView>() && scope.TryResolve<Configs::LevelsConfig>()) {
        // The first type is the one created and the rest are the types it is bound as; a
        // controller that nobody asks for through an interface is bound as itself. The factory may
        // resolve things that are bound later in InstallBindings, such as GameProfile, because it
        // is only stored here.
        scope.BindInterfaces<UiHudController, UiHudController>([](Scope& s) {
            return std::make_unique<UiHudController>(
                s.Resolve<IUiHudView>(), s.Resolve<IUiNavigator>(), s.Resolve<Profiles::GameProfile>(),
                s.Resolve<Configs::UIConfig>(), s.Resolve<Core::LevelEvents>(),
                s.TryResolve<Hero::IHeroDataStorage>(), s.Resolve<Configs::LevelsConfig>(),
                s.TryResolve<Ads::INetStatusManager>());
        });
    }
    // The level's score store is bound below, in every level scope.
    if (scope.TryResolve<IUiHudView>()) {
        scope.BindInterfaces<HudScoreMultiplierController, HudScoreMultiplierController>([](Scope& s) {
            return std::make_unique<HudScoreMultiplierController>(s.Resolve<Score::IScoreDataStorage>(),
                                                                  s.Resolve<IUiHudView>(),
                                                                  s.Resolve<Core::LevelEvents>());
        });
        // Shares the HUD check with the multiplier controller, since both need the same three
        // things: score store, HUD view and level events.
        scope.BindInterfaces<HudLevelCoinsController, HudLevelCoinsController>([](Scope& s) {
            return std::make_unique<HudLevelCoinsController>(s.Resolve<Score::IScoreDataStorage>(),
                                                             s.Resolve<IUiHudView>(),
                                                             s.Resolve<Core::LevelEvents>());
        });
    }
    // Bound without a further check, as both of its arguments may be null.
    scope.BindInterfaces<UiGameplayController, UiGameplayController>([](Scope& s) {
        return std::make_unique<UiGameplayController>(s.TryResolve<Hero::IHeroDataStorage>(),
                                                      s.TryResolve<IUiLevelUpEffect>());
    });
    if (scope.TryResolve<IUiWinScreen>() && scope.TryResolve<Configs::GameplayConfig>()) {
        // Captures the pointer by value; dereferencing it is valid because the function has
        // already returned if it was null.
        scope.BindInterfaces<UiWinController, UiWinController>([timers](Scope& s) {
            return std::make_unique<UiWinController>(
                s.Resolve<Core::LevelEvents>(), s.Resolve<Configs::GameplayConfig>(),
                s.Resolve<IUiWinScreen>(), s.Resolve<Profiles::IGameProfileController>(),
                s.Resolve<Score::IScoreDataStorage>(), s.Resolve<Core::IGameController>(),
                s.TryResolve<Ads::INetStatusManager>(), s.Resolve<Configs::UIConfig>(),
                s.Resolve<IUiNavigator>(), s.Resolve<Core::ISceneManager>(), *timers);
        });
    }
    // The hero data and the tap-to-start effect are optional here, so the menu also works in a
    // level without a hero.
    if (scope.TryResolve<IUiMainMenu>() && scope.TryResolve<Configs::UpgradesConfig>()) {
        scope.BindInterfaces<UiMainMenuController, UiMainMenuController>([timers](Scope& s) {
            return std::make_unique<UiMainMenuController>(
                s.Resolve<Profiles::GameProfile>(), s.Resolve<Configs::UpgradesConfig>(),
                s.Resolve<IUiMainMenu>(), s.Resolve<Profiles::IGameProfileController>(),
                s.TryResolve<Ads::INetStatusManager>(), s.TryResolve<Hero::IHeroDataStorage>(),
                s.Resolve<IUiNavigator>(), s.TryResolve<IUiTapToStartEffect>(),
                s.Resolve<Configs::UIConfig>(), s.Resolve<Core::LevelEvents>(), *timers);
        });
    }
    // The two skin screens are checked separately, so a scene with just one of them gets just that
    // one's controller.
    if (scope.TryResolve<IUiNewSkinScreen>() && scope.TryResolve<Configs::SkinsConfig>()) {
        scope.BindInterfaces<UiNewSkinController, UiNewSkinController>([](Scope& s) {
            return std::make_unique<UiNewSkinController>(
                s.Resolve<IUiNewSkinScreen>(), s.Resolve<Profiles::IGameProfileController>(),
                s.Resolve<Configs::SkinsConfig>(), s.Resolve<IUiNavigator>());
        });
    }
    // Unlike the controller above, this one also takes the hero, as a pointer that is null in a
    // level without one.
    if (scope.TryResolve<IUiNewSkinSelectScreen>() && scope.TryResolve<Configs::SkinsConfig>()) {
        scope.BindInterfaces<UiNewSkinSelectController, UiNewSkinSelectController>([](Scope& s) {
            return std::make_unique<UiNewSkinSelectController>(
                s.Resolve<IUiNewSkinSelectScreen>(), s.Resolve<Profiles::IGameProfileController>(),
                s.Resolve<Configs::SkinsConfig>(), s.TryResolve<Ads::INetStatusManager>(),
                s.TryResolve<Hero::IHeroFacade>(), s.Resolve<IUiNavigator>());
        });
    }
    // The ads status is optional; the screen is the only dependency tested before binding.
    if (scope.TryResolve<IUiBoxScreen>()) {
        scope.BindInterfaces<UiBoxController, UiBoxController>([](Scope& s) {
            return std::make_unique<UiBoxController>(
                s.Resolve<IUiBoxScreen>(), s.Resolve<Core::IGameController>(), s.Resolve<IUiNavigator>(),
                s.TryResolve<Ads::INetStatusManager>());
        });
    }
    if (scope.TryResolve<UiBonusLevel>()) {
        scope.BindInterfaces<UiBonusLevelController, UiBonusLevelController>([](Scope& s) {
            // The controller receives the screen's opened notification and not the screen itself.
            return std::make_unique<UiBonusLevelController>(s.Resolve<UiBonusLevel>().OnOpened(),
                                                            s.TryResolve<Hero::IHeroFacade>(),
                                                            s.TryResolve<IUiBonusLevelDiamondEffect>());
        });
    }
}

// The boss's health and the battle screen's controller; a boss on the finish chunk has its own
// scope below this one.
void InstallBossFight(Scope& scope) {
    // The boss's data is built from this configuration, so without it there is neither a data
    // store nor a battle controller.
    if (!scope.TryResolve<Configs::FinishesConfig>()) {
        return;
    }
    scope.BindInterfaces<Boss::BossDataStorage, Boss::IBossDataStorage>([](Scope& s) {
        return std::make_unique<Boss::BossDataStorage>(s.Resolve<Configs::FinishesConfig>());
    });
    using namespace Game::Ui;
    // The boss data stays bound even when this check fails, so its users do not depend on the
    // interface being there.
    if (scope.TryResolve<UiBattleScreen>() && scope.TryResolve<IUiNavigator>()) {
        scope.BindInterfaces<UiBattleController, UiBattleController>([](Scope& s) {
            auto& screen = s.Resolve<UiBattleScreen>();
            // The screen is passed twice because it fills two separate parameters of the
            // controller. The hero data is resolved without a check, which holds because this
            // function is called only from the hero branch, after that store is bound.
            return std::make_unique<UiBattleController>(
                s.Resolve<Boss::IBossDataStorage>(), screen, screen, s.Resolve<Hero::IHeroDataStorage>(),
                s.Resolve<IUiNavigator>(), s.Resolve<Profiles::GameProfile>(), s.TryResolve<IUiHudView>(),
                s.TryResolve<Configs::LevelsConfig>());
        });
    }
}

} // namespace

// Binds the services of one level in a fixed order, adding each group only if the scope or the
// scene has what it needs. Checks made directly in this method see only what is already bound,
// whereas those inside factories run when an object is created. Moving a block can therefore
// change the outcome of a direct check, even where the factories would not notice.
void LevelSceneInstaller::InstallBindings(Scope& scope) {
    // Find gives a pointer that may be null, and the function then binds nothing, so a level
    // without timers still installs.
    InstallInterfaceControllers(scope, GetServices().Find<Engine::Timers>());
    // Effect pools come right after the interface controllers; a scope without the effect
    // templates (tests, tools) has no pools and its track objects play no effects.
    if (scope.TryResolve<Configs::PrefabsConfig>()) {
        Effects::InstallEffects(scope, GetScene());
    }
    // SetLevelType has to be called before this method: the level type is read here and copied
    // again for the cheats below, and a later change would not reach that copy.
    scope.BindInstance<ELevelType>(_levelType);
    // Bound in every level scope without a check, so the application events listener, the profile
    // controller and the saver must be available wherever it is created.
    scope.BindInterfaces<Save::AutoSaver, Save::IAutoSaver>([](Scope& s) {
        return std::make_unique<Save::AutoSaver>(s.Resolve<Save::IApplicationEventsListener>(),
                                                 s.Resolve<Profiles::IGameProfileController>(),
                                                 s.Resolve<Save::IGameSaver>());
    });
    // A bare level scene (tests, tools) without the game's configuration has no level flow.
    if (scope.TryResolve<Configs::GameplayConfig>() && scope.TryResolve<Configs::UIConfig>()) {
        // Get returns a reference, unlike the Find used for the interface controllers, because the
        // level flow cannot run without timers. The factory refers to the Timers object itself and
        // not to this local name, so it stays valid after the method returns for as long as Timers
        // lives.
        Engine::Timers& timers = GetServices().Get<Engine::Timers>();
        // The fields set with Resolve are required and those set with TryResolve may be null, so a
        // level can run without veil, music, input, hero, consent prompt, setting or HUD.
        // Designated initializers have to keep the order in which Collaborators declares its
        // fields.
        scope.BindInterfaces<Level::LevelController, Core::ILevelController>([&timers](Scope& s) {
            return std::make_unique<Level::LevelController>(Level::LevelController::Collaborators{
                .LevelEvents = s.Resolve<Core::LevelEvents>(),
                .GameController = s.Resolve<Core::IGameController>(),
                .LevelControllerProxy = s.Resolve<Core::ILevelControllerProxy>(),
                .UiConfig = s.Resolve<Configs::UIConfig>(),
                .GameProfileController = s.Resolve<Profiles::IGameProfileController>(),
                .SceneManager = s.Resolve<Core::ISceneManager>(),
                .RemoteConfigsManager = s.Resolve<Remote::IRemoteConfigsManager>(),
                .GameplayConfig = s.Resolve<Configs::GameplayConfig>(),
                .Timers = timers,
                .VeilEffect = s.TryResolve<Ui::IUiVeilEffect>(),
                .MusicPlayer = s.TryResolve<Audio::IMusicPlayer>(),
                .InputState = s.TryResolve<Input::IInputState>(),
                .Hero = s.TryResolve<Hero::IHeroFacade>(),
                .Consent = s.TryResolve<Ui::IConsentPrompt>(),
                .SettingSetter = s.TryResolve<Environment::SettingSetter>(),
                .HudView = s.TryResolve<Ui::IUiHudView>(),
            });
        });
    }
    // Lets others ask for the profile directly instead of going through its controller. The
    // explicit reference return type matters: without it the lambda would return a copy, and
    // changes would not reach the controller's profile.
    scope.BindClassFromMethod<Profiles::GameProfile>([](Scope& s) -> Profiles::GameProfile& {
        return s.Resolve<Profiles::IGameProfileController>().GetGameProfile();
    });
    // Bound under two interfaces, so the hero's side and the HUD's side each see only their own
    // part of the score store.
    scope.BindInterfaces<Score::ScoreDataStorage, Score::IScoreDataStorage, Hero::IHeroScore>();
    scope.BindInterfaces<Traps::TrapDataStorage, Traps::ITrapDataStorage>();
    // A level scene without a hero or cameras (tests, tools) gets none of their services.
    const bool hasCameras = GetScene().FindComponent<Camera::VirtualCameraController>(true) != nullptr;
    // Kept as a flag because it is needed twice: for the hero's own services and, together with
    // hasCameras, for the camera controller.
    const bool hasHero = GetScene().FindComponent<Hero::HeroFacade>(true) != nullptr;
    if (hasCameras) {
        // The controller already exists as a component of the scene, so it is looked up and not
        // created; the check above ensures there is one to find.
        scope.BindFoundInScope<Camera::VirtualCameraController, Camera::IVirtualCameraController>();
    }
    if (hasHero) {
        // Takes the skins configuration without a check, so a level with a hero also needs that
        // configuration in its scope.
        scope.BindInterfaces<Gameplay::SkinController, Gameplay::ISkinController>([](Scope& s) {
            return std::make_unique<Gameplay::SkinController>(s.Resolve<Configs::SkinsConfig>(),
                                                              s.Resolve<Profiles::GameProfile>());
        });
        // All five configurations are resolved as required. A scene that contains a hero therefore
        // has to be started with the full set, unlike a bare scene for tests or tools.
        scope.BindInterfaces<Hero::HeroDataStorage, Hero::IHeroDataStorage>([](Scope& s) {
            return std::make_unique<Hero::HeroDataStorage>(
                s.Resolve<Configs::HeroConfig>(), s.Resolve<Configs::GameplayConfig>(),
                s.Resolve<Configs::UpgradesConfig>(), s.Resolve<Configs::FinishesConfig>(),
                s.Resolve<Configs::SkinsConfig>(), s.Resolve<Profiles::GameProfile>());
        });
        scope.BindFoundInScope<Hero::HeroFacade, Hero::IHeroFacade>();
        // The hero's cheat keys, for testers only (--dev).
        const auto* options = scope.TryResolve<Core::LaunchOptions>();
        // All three must hold: launch options are bound, dev is set, and there is an input state
        // to read keys from. Missing options count as not being in developer mode.
        if (options && options->dev && scope.TryResolve<Input::IInputState>()) {
            // The scene is searched because SettingSetter is not bound until the end of this
            // method, so asking the scope at this point could miss it.
            const bool hasSetting = GetScene().FindComponent<Environment::SettingSetter>(true) != nullptr;
            // The factory captures copies of the level type and the flag and no pointer to this
            // installer, so it does not depend on the installer still existing when it runs.
            scope.BindInterfaces<Dev::DevLevelCheats, Dev::DevLevelCheats>(
                [levelType = _levelType, hasSetting](Scope& s) {
                    Dev::DevLevelInfo info;
                    info.levelType = levelType;
                    // Resolved only if the scene search found one, the same condition under which
                    // it is bound below; otherwise the cheats get null.
                    info.setting = hasSetting ? &s.Resolve<Environment::SettingSetter>() : nullptr;
                    // Can be taken without a check, since the store is bound earlier in this same
                    // hero branch.
                    info.heroData = &s.Resolve<Hero::IHeroDataStorage>();
                    info.devCheats = s.TryResolve<Dev::DevCheats>();
                    return std::make_unique<Dev::DevLevelCheats>(s.Resolve<Input::IInputState>(),
                                                                 s.Resolve<Hero::IHeroFacade>(),
                                                                 s.Resolve<Core::LevelEvents>(), info);
                });
        }
        if (scope.TryResolve<Ui::UiOverclockingScreen>()) {
            // The screen and its opened notification are passed as separate arguments. The HUD
            // view and the levels configuration may be null.
            scope.BindInterfaces<Ui::UiOverclockingController, Ui::UiOverclockingController>([](Scope& s) {
                auto& screen = s.Resolve<Ui::UiOverclockingScreen>();
                return std::make_unique<Ui::UiOverclockingController>(
                    screen, screen.OnOpened(), s.Resolve<Profiles::IGameProfileController>(),
                    s.TryResolve<Ui::IUiHudView>(), s.Resolve<Hero::IHeroDataStorage>(),
                    s.TryResolve<Configs::LevelsConfig>());
            });
        }
        // Kept inside the hero branch because the battle controller resolves the hero's data
        // store.
        InstallBossFight(scope);
    }
    // The camera controller connects the two, so a scene with only a hero or only cameras goes
    // without it.
    if (hasHero && hasCameras) {
        scope.BindInterfaces<Camera::CameraController, Camera::CameraController>([](Scope& s) {
            return std::make_unique<Camera::CameraController>(s.Resolve<Hero::IHeroFacade>(),
                                                              s.Resolve<Camera::IVirtualCameraController>());
        });
    }
    // Tested apart from the hero, so a level without one can still have its setting bound.
    if (GetScene().FindComponent<Environment::SettingSetter>(true) != nullptr) {
        scope.BindFoundInScope<Environment::SettingSetter>();
    }
}

// The announcement is made here and not in InstallBindings, where the controllers that take
// LevelEvents are so far only factories and could not hear it.
void LevelSceneInstaller::OnScopeInitialized(Scope& scope) {
    scope.Resolve<Core::LevelEvents>().AnnounceLevelLoaded();
}

// Maps how a level ends to the kind of level the other services see. BossFight becomes Boss,
// Devolution and Walls keep their names, and both None and Simple become Default, so a level
// without a special finish counts as an ordinary one.
ELevelType LevelSceneInstaller::LevelTypeForFinish(EFinishType levelType) {
    switch (levelType) {
    case EFinishType::None:
    case EFinishType::Simple:
        return ELevelType::Default;
    case EFinishType::BossFight:
        return ELevelType::Boss;
    case EFinishType::Devolution:
        return ELevelType::Devolution;
    case EFinishType::Walls:
        return ELevelType::Walls;
    }
    // Reached only by a value that matches no case, such as a number cast to the enum or a newly
    // added finish. Since the switch has no default label, compilers can warn about an enumerator
    // that was left out.
    throw Engine::ArgumentOutOfRange("levelType", "Specified argument was out of the range of valid values.");
}

// If the conversion throws, the assignment does not happen and the previous level type stays in
// place.
void LevelSceneInstaller::SetLevelType(EFinishType levelType) {
    _levelType = LevelTypeForFinish(levelType);
}

} // namespace Game::Installers
