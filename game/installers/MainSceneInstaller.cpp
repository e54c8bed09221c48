// Main scene bindings, in their documented order.
#include "game/installers/MainSceneInstaller.h"

#include "engine/devui/DevPanelRegistry.h"
#include "engine/di/Scope.h"
#include "engine/input/Input.h"
#include "engine/net/HttpEndpoint.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Services.h"
#include "engine/time/Time.h"
#include "engine/time/Timers.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/CustomEventsSender.h"
#include "game/analytics/GameplayAnalytics.h"
#include "game/analytics/LocalEventMetricsSdk.h"
#include "game/audio/ISoundPlayer.h"
#include "game/audio/MusicPlayer.h"
#include "game/configs/HeroConfig.h"
#include "game/configs/InputConfig.h"
#include "game/configs/KeyboardConfig.h"
#include "game/configs/LevelsConfig.h"
#include "game/configs/TimingsConfig.h"
#include "game/core/GameController.h"
#include "game/core/ILevelControllerProxy.h"
#include "game/core/LaunchOptions.h"
#include "game/core/LevelEvents.h"
#include "game/dev/DevCheats.h"
#include "game/dev/DevMenuView.h"
#include "game/devpanels/DevGamePanel.h"
#include "game/input/EngineInputSource.h"
#include "game/input/InputState.h"
#include "game/input/Keyboard.h"
#include "game/input/MobileButton.h"
#include "game/input/PointerFeed.h"
#include "game/profiles/IGameProfileBuilder.h"
#include "game/remote/RemoteConfigSource.h"
#include "game/remote/RemoteConfigsManager.h"
#include "game/save/IGameSaver.h"
#include "game/save/ProgressReset.h"
#include "game/settings/PlayerSettings.h"
#include "game/ui/battle/UiBattleScreen.h"
#include "game/ui/battle/UiBossDeath.h"
#include "game/ui/bonus/UiBonusLevel.h"
#include "game/ui/box/UiBoxScreen.h"
#include "game/ui/consent/GDPR.h"
#include "game/ui/dev/DevScreenFlags.h"
#include "game/ui/effects/UiBonusLevelDiamondEffect.h"
#include "game/ui/effects/UiGetCoinEffect.h"
#include "game/ui/effects/UiLevelUpEffect.h"
#include "game/ui/effects/UiTapToStartEffect.h"
#include "game/ui/effects/UiVeilEffect.h"
#include "game/ui/gameplay/UiGameplay.h"
#include "game/ui/hud/UiHudView.h"
#include "game/ui/menu/UiMainMenu.h"
#include "game/ui/navigation/UiNavigator.h"
#include "game/ui/newskin/UiNewSkinScreen.h"
#include "game/ui/newskin/UiNewSkinSelectScreen.h"
#include "game/ui/overclocking/UiOverclockingScreen.h"
#include "game/ui/results/UiFailScreen.h"
#include "game/ui/results/UiWinScreen.h"

namespace Game::Installers {

using Engine::Scope;

namespace {

// Interface pieces are bound only when the scene has them: bare test scenes have none.
template <class T, class... Interfaces> void BindFoundIfPresent(Engine::Scene& scene, Scope& scope) {
    // The check runs once, while bindings are being installed, so a piece that joins the scene
    // afterwards gets no binding. Code that can live without a piece has to ask for it with
    // TryResolve, as the DevScreenFlags factory does for UiMainMenu.
    if (scene.FindComponent<T>(true)) {
        // T is what gets looked up, and the remaining arguments are the types it can be resolved
        // as. That is why several calls below name the class twice: UiMainMenu is listed again so
        // it can be resolved as itself as well as through IUiMainMenu, while UiVeilEffect is
        // reachable only through its interface.
        scope.BindFoundInScope<T, Interfaces...>();
    }
}

// Binds the user interface in four steps: the screens as one IUiScreen collection, the navigator
// that consumes this collection, the single pieces under their own types, and the developer screen
// flags. The optional parts are decided here by probing the scene, the services and the scope,
// while the factories themselves run later.
void InstallInterface(Engine::Scene& scene, Scope& scope, Engine::Services& services) {
    using namespace Game::Ui;
    // The navigator's screens, in registration order.
    scope.BindAllFoundInScope<IUiScreen, UiMainMenu>();
    scope.BindAllFoundInScope<IUiScreen, UiGameplay>();
    scope.BindAllFoundInScope<IUiScreen, UiWinScreen>();
    scope.BindAllFoundInScope<IUiScreen, UiFailScreen>();
    scope.BindAllFoundInScope<IUiScreen, UiBattleScreen>();
    // Among the eleven screens this one is bound just as a member of the IUiScreen collection. The
    // other ten are bound a second time below under a type of their own, so a class that wants
    // this screen directly would first need such a binding here.
    scope.BindAllFoundInScope<IUiScreen, UiBossDeath>();
    scope.BindAllFoundInScope<IUiScreen, UiNewSkinScreen>();
    scope.BindAllFoundInScope<IUiScreen, UiNewSkinSelectScreen>();
    scope.BindAllFoundInScope<IUiScreen, UiBoxScreen>();
    scope.BindAllFoundInScope<IUiScreen, UiOverclockingScreen>();
    scope.BindAllFoundInScope<IUiScreen, UiBonusLevel>();
    Engine::Timers* timers = services.Find<Engine::Timers>();
    // Both conditions guard what the navigator factory cannot do without: it dereferences the
    // timers pointer and resolves TimingsConfig. When either is absent, neither IUiNavigator nor
    // the observable screen value is bound, so code meant to run in a bare scene has to tolerate
    // the lack of both.
    if (timers && scope.TryResolve<Configs::TimingsConfig>()) {
        // Captures the timers pointer by value, because the local variable is gone by the time the
        // factory runs. The screens, LevelEvents and TimingsConfig are resolved from the scope
        // passed in at that moment.
        scope.BindInterfaces<UiNavigator, IUiNavigator>([timers](Scope& s) {
            return std::make_unique<UiNavigator>(s.ResolveAll<IUiScreen>(), s.Resolve<Core::LevelEvents>(),
                                                 s.Resolve<Configs::TimingsConfig>(), *timers);
        });
        // The hero's floating evolve bar shows only while the gameplay screen is open.
        scope.BindClassFromMethod<Engine::ObservableValue<EScreen>>(
            [](Scope& s) -> Engine::ObservableValue<EScreen>& { return s.Resolve<IUiNavigator>().Screen(); });
    }
    // One consent component answers for two interfaces, the game's own prompt and the window the
    // advertising code asks for, so both sides talk to the same object in the scene.
    BindFoundIfPresent<GDPR, GDPR, IConsentPrompt, Ads::IConsentWindow>(scene, scope);
    BindFoundIfPresent<UiMainMenu, UiMainMenu, IUiMainMenu>(scene, scope);
    BindFoundIfPresent<UiGameplay, UiGameplay>(scene, scope);
    BindFoundIfPresent<UiWinScreen, UiWinScreen, IUiWinScreen>(scene, scope);
    BindFoundIfPresent<UiFailScreen, UiFailScreen>(scene, scope);
    BindFoundIfPresent<UiNewSkinScreen, UiNewSkinScreen, IUiNewSkinScreen>(scene, scope);
    BindFoundIfPresent<UiNewSkinSelectScreen, UiNewSkinSelectScreen, IUiNewSkinSelectScreen>(scene, scope);
    BindFoundIfPresent<UiBoxScreen, UiBoxScreen, IUiBoxScreen>(scene, scope);
    BindFoundIfPresent<UiOverclockingScreen, UiOverclockingScreen, IUiOverclockingScreen>(scene, scope);
    BindFoundIfPresent<UiBattleScreen, UiBattleScreen, IUiBattleScreen>(scene, scope);
    BindFoundIfPresent<UiBonusLevel, UiBonusLevel, IUiBonusLevel>(scene, scope);
    // From here on the effects, the HUD and the music player are exposed through their interfaces
    // alone; resolving one of them by its concrete class would need that class added to the list.
    BindFoundIfPresent<UiVeilEffect, IUiVeilEffect>(scene, scope);
    BindFoundIfPresent<UiTapToStartEffect, IUiTapToStartEffect>(scene, scope);
    BindFoundIfPresent<UiGetCoinEffect, IUiGetCoinEffectView>(scene, scope);
    BindFoundIfPresent<UiBonusLevelDiamondEffect, IUiBonusLevelDiamondEffect>(scene, scope);
    BindFoundIfPresent<UiLevelUpEffect, IUiLevelUpEffect>(scene, scope);
    BindFoundIfPresent<UiHudView, IUiHudView>(scene, scope);
    BindFoundIfPresent<Audio::MusicPlayer, Audio::IMusicPlayer>(scene, scope);
    // Developer flags for screenshots (--dev-start-at-frame, --dev-win-at-frame, --dev-lose-at-frame).
    const auto* options = scope.TryResolve<Core::LaunchOptions>();
    const auto* time = services.Find<Engine::Time>();
    // One set frame is enough to create the helper, and all three values are then passed on. With
    // just the win flag given, the start and lose entries travel along unset.
    if (options && time && (options->devStartAtFrame || options->devWinAtFrame || options->devLoseAtFrame)) {
        // The values are filled in by position, start, win, lose, so this order has to match the
        // members of Frames. Copying them here lets the factory do without the launch options.
        const DevScreenFlags::Frames frames{options->devStartAtFrame, options->devWinAtFrame,
                                            options->devLoseAtFrame};
        // The main menu is fetched with TryResolve because it is bound only if the scene has it;
        // LevelEvents is required.
        scope.BindInterfaces<DevScreenFlags, DevScreenFlags>([frames, time](Scope& s) {
            return std::make_unique<DevScreenFlags>(frames, *time, s.Resolve<Core::LevelEvents>(),
                                                    s.TryResolve<UiMainMenu>());
        });
    }
}

// The player's switches (music, sound, haptics) from the preferences, and the progress reset.
void InstallPlayerSettings(Scope& scope, Engine::Services& services) {
    // Without a preferences service there is nowhere to keep the switches, so PlayerSettings is
    // not bound at all. Haptics is weaker: a null pointer is passed through and the settings still
    // exist.
    if (auto* preferences = services.Find<Engine::Preferences>()) {
        Engine::Haptics* haptics = services.Find<Engine::Haptics>();
        // Music and sound players are handed over as pointers that may be null, since the music
        // player is bound only when the scene contains one. Preferences is dereferenced without a
        // test because the surrounding condition has already established it.
        scope.BindInterfaces<Settings::PlayerSettings, Settings::PlayerSettings>([preferences,
                                                                                  haptics](Scope& s) {
            return std::make_unique<Settings::PlayerSettings>(*preferences,
                                                              s.TryResolve<Audio::IMusicPlayer>(),
                                                              s.TryResolve<Audio::ISoundPlayer>(), haptics);
        });
    }
    // This installer binds neither of the two types; they come from ProjectInstaller, which also
    // binds the profile controller the factory needs. Testing for them keeps the reset out of
    // scenes that run without the save and profile bindings.
    if (scope.TryResolve<Save::IGameSaver>() && scope.TryResolve<Profiles::IGameProfileBuilder>()) {
        scope.BindClass<Save::ProgressReset>([](Scope& s) {
            return std::make_unique<Save::ProgressReset>(
                s.Resolve<Save::IGameSaver>(), s.Resolve<Profiles::IGameProfileController>(),
                s.Resolve<Profiles::IGameProfileBuilder>(), &s.Resolve<Core::IGameController>());
        });
    }
}

} // namespace

// Two kinds of lookup are mixed here, and they follow different order rules. A TryResolve made
// directly in this method sees only what is already bound, so it is used for configs and options
// that come from elsewhere. A Resolve inside a factory runs later and may name a type bound
// further down: InputState asks for IRemoteConfigsManager, which is the last binding of the
// method.
void MainSceneInstaller::InstallBindings(Scope& scope) {
    InstallInterface(GetScene(), scope, GetServices());
    // Input: the pointer and keys as the platform (or the autoplay driver) feeds them, then the
    // key map, the input state and the on-screen buttons.
    // (Without the key map and input records, as in a bare test scene, there is no input.)
    const bool hasInputConfig = scope.TryResolve<Configs::KeyboardConfig>() != nullptr &&
                                scope.TryResolve<Configs::InputConfig>() != nullptr;
    // Both branches bind the same three interfaces, so Keyboard and InputState can resolve their
    // sources without knowing whether the engine supplies an input service.
    if (Engine::Input* input = GetServices().Find<Engine::Input>()) {
        scope.BindInterfaces<Input::EngineInputSource, Input::IPointerSource, Input::IKeySource,
                             Input::IPointerInjector>(
            [input](Scope&) { return std::make_unique<Input::EngineInputSource>(*input); });
    } else {
        // With no engine input to wrap, the feed is built without a factory. It is also bound
        // under its own type, which the engine-backed source is not.
        scope.BindInterfacesAndSelf<Input::PointerFeed, Input::IPointerSource, Input::IKeySource,
                                    Input::IPointerInjector>();
    }
    // Keyboard needs the first config and InputState the second, and InputState also needs
    // Keyboard. One config alone is therefore not enough, and the whole group is left out
    // together. The developer cheats test the same flag because they resolve IInputState.
    if (hasInputConfig) {
        scope.BindInterfaces<Input::Keyboard, Input::IKeyboard>([](Scope& s) {
            return std::make_unique<Input::Keyboard>(s.Resolve<Configs::KeyboardConfig>(),
                                                     s.Resolve<Input::IKeySource>());
        });
        // Gathers the on-screen buttons with ResolveAll, so they must be bound as IMobileButton.
        // That binding follows below, which works because this factory does not run until later.
        scope.BindInterfaces<Input::InputState, Input::IInputState>([](Scope& s) {
            return std::make_unique<Input::InputState>(
                s.ResolveAll<Input::IMobileButton>(), s.Resolve<Input::IKeyboard>(),
                s.Resolve<Configs::InputConfig>(), s.Resolve<Input::IPointerSource>(),
                s.Resolve<Remote::IRemoteConfigsManager>());
        });
        scope.BindAllFoundInScope<Input::IMobileButton, Input::MobileButton>();
    }
    // Cheat keys and the overlay's game panel, for testers only (--dev).
    if (auto* options = scope.TryResolve<Core::LaunchOptions>(); options && options->dev && hasInputConfig) {
        // The HUD is optional here, the rest is required. Binding the class under its own type as
        // well is needed by the panel registration below, which resolves DevCheats directly.
        scope.BindInterfacesAndSelf<Dev::DevCheats>([](Scope& s) {
            return std::make_unique<Dev::DevCheats>(
                s.Resolve<Core::IGameController>(), s.Resolve<Core::LevelEvents>(),
                s.Resolve<Input::IInputState>(), s.Resolve<Profiles::IGameProfileController>(),
                s.TryResolve<Ui::IUiHudView>(), [] {
                    // The manager is looked up on each call instead of being captured, so the
                    // answer follows whichever one is current. If there is none, the result is
                    // false, meaning that no advertisement is showing.
                    const Ads::AdsManager* ads = Ads::AdsManager::Current();
                    return ads && ads->IsShowing.Value();
                });
        });
        // The in-game developer strip and menu are part of the main scene, switched off for players.
        if (auto* menu = GetScene().FindComponent<Dev::DevMenuView>(true)) {
            // Takes effect during installation, not in a factory, so the menu is switched on even
            // if nothing ever resolves it.
            menu->Object().SetActive(true);
        }
        if (auto* panels = GetServices().Find<Engine::DevPanelRegistry>()) {
            scope.BindInterfacesAndSelf<DevPanels::DevGamePanelRegistration>([panels](Scope& s) {
                return std::make_unique<DevPanels::DevGamePanelRegistration>(*panels,
                                                                             s.Resolve<Dev::DevCheats>());
            });
        }
    }
    scope.BindInterfaces<Core::GameController, Core::IGameController>([](Scope& s) {
        return std::make_unique<Core::GameController>(s.Resolve<Core::ISceneManager>(),
                                                      s.Resolve<Profiles::IGameProfileController>());
    });
    InstallPlayerSettings(scope, GetServices());

    // Event metrics live here rather than in the application scope: this scope is ticked, and
    // the metrics hand the upload thread's results over in their tick.
    Analytics::EventMetricsSettings metrics;
    // Get returns a reference where Find returns a pointer to test, so the data directory is
    // treated as a required service at this point.
    metrics.dataDir = GetServices().Get<Engine::DataDirectory>().Path();
    if (auto* options = scope.TryResolve<Core::LaunchOptions>();
        options && !options->analyticsEndpoint.empty()) {
        // An empty option skips this block and leaves the endpoint unset. A non-empty one must
        // parse: on failure the parser's text goes into error, and the exception ends the
        // installation instead of letting the game run on with a mistyped address.
        std::string error;
        metrics.endpoint = Engine::ParseHttpEndpoint(options->analyticsEndpoint, error);
        if (!metrics.endpoint) {
            throw Engine::Error("--analytics-endpoint: " + error);
        }
    }
    // Captures the finished settings by copy, since the local is gone when the factory runs.
    // Changes to metrics must therefore be made above this line.
    scope.BindInterfaces<Analytics::LocalEventMetricsSdk, Analytics::IEventMetricsSdk>(
        [metrics](Scope&) { return std::make_unique<Analytics::LocalEventMetricsSdk>(metrics); });
    // Listed only under the two lifecycle interfaces, so it is there for the scope to start and
    // dispose of, not for other classes to resolve by name.
    scope.BindInterfaces<Analytics::CustomEventsSender, Engine::IInitializable, Engine::IDisposable>(
        [](Scope& s) {
            return std::make_unique<Analytics::CustomEventsSender>(
                s.Resolve<Profiles::IGameProfileController>(), s.Resolve<Analytics::GameplayAnalytics>(),
                s.Resolve<Core::LevelEvents>(), s.Resolve<Configs::LevelsConfig>(),
                s.Resolve<Core::ILevelControllerProxy>());
        });
    // Bound without the presence check used for the interface pieces: the events sender above
    // resolves this component unconditionally and so relies on the scene having it.
    scope.BindFoundInScope<Analytics::GameplayAnalytics>();
    // Remote tuning values: the address from the command line (none: the cached values of an
    // earlier run, else the defaults), the last good document cached in the data folder.
    Remote::RemoteConfigSettings remote;
    if (auto* options = scope.TryResolve<Core::LaunchOptions>()) {
        remote.Location = options->remoteConfigUrl;
    }
    if (auto* dataDir = GetServices().Find<Engine::DataDirectory>()) {
        remote.CacheFile = dataDir->File("remote-config.json");
    }
    scope.BindClass<Remote::RemoteConfigSource>([remote](Scope&) {
        auto source = std::make_unique<Remote::RemoteConfigSource>(remote);
        // Starting the source before it is returned means that RemoteConfigsManager, which
        // resolves it in its own factory, is always given one that is already started.
        source->Start();
        return source;
    });
    scope.BindInterfaces<Remote::RemoteConfigsManager, Remote::IRemoteConfigsManager>([](Scope& s) {
        // The hero config is optional. With a BaseHealthPointsRate of 1.5 the manager is given
        // 1.5; with no config at all it is given 0.
        const auto* hero = s.TryResolve<Configs::HeroConfig>();
        return std::make_unique<Remote::RemoteConfigsManager>(s.Resolve<Remote::RemoteConfigSource>(),
                                                              hero ? hero->BaseHealthPointsRate : 0.f);
    });
}

} // namespace Game::Installers
