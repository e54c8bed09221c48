// The level scope's conductor: when the level has loaded it picks the environment setting and
// feeds the setting progress bar, lifts the loading veil (with the consent window on the first
// level of a run) or asks for the level-load interstitial; when the level starts it switches
// music, steering and the hero on, and when it ends, steering off.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "game/core/ILevelController.h"
#include "game/level/SettingOrder.h"

namespace Engine {
class Timers;
}
namespace Game::Audio {
class IMusicPlayer;
}
namespace Game::Configs {
struct GameplayConfig;
struct UIConfig;
} // namespace Game::Configs
namespace Game::Core {
class IGameController;
class ILevelControllerProxy;
class ISceneManager;
class LevelEvents;
} // namespace Game::Core
namespace Game::Environment {
class SettingSetter;
}
namespace Game::Hero {
class IHeroFacade;
}
namespace Game::Input {
class IInputState;
}
namespace Game::Profiles {
class IGameProfileController;
}
namespace Game::Remote {
class IRemoteConfigsManager;
}
namespace Game::Ui {
class IConsentPrompt;
class IUiHudView;
class IUiVeilEffect;
} // namespace Game::Ui

namespace Game::Level {

class LevelController : public Core::ILevelController,
                        public Engine::IInitializable,
                        public Engine::IDisposable {
public:
    // Collaborators given as pointers may be missing: the interface lives in the main scene, and
    // a level opened on its own (or a test) has no veil, consent window, HUD, music, steering,
    // hero or setting setter. Each missing one is skipped, with one info line.
    struct Collaborators {
        Core::LevelEvents& LevelEvents;
        Core::IGameController& GameController;
        Core::ILevelControllerProxy& LevelControllerProxy;
        const Configs::UIConfig& UiConfig;
        Profiles::IGameProfileController& GameProfileController;
        Core::ISceneManager& SceneManager;
        Remote::IRemoteConfigsManager& RemoteConfigsManager;
        const Configs::GameplayConfig& GameplayConfig;
        Engine::Timers& Timers;
        Ui::IUiVeilEffect* VeilEffect = nullptr;
        Audio::IMusicPlayer* MusicPlayer = nullptr;
        Input::IInputState* InputState = nullptr;
        Hero::IHeroFacade* Hero = nullptr;
        Ui::IConsentPrompt* Consent = nullptr;
        Environment::SettingSetter* SettingSetter = nullptr;
        Ui::IUiHudView* HudView = nullptr;
    };

    explicit LevelController(Collaborators collaborators);

    float Progress() const override;
    void Initialize() override;
    void Dispose() override;

    // For tests and tools: this level's order after any exchange.
    const SettingOrder& Order() const { return _settingOrder; }
    bool GameState() const { return _gameState; }

private:
    void LevelLoadHandler();
    void LevelStartHandler();
    void LevelEndHandler();
    void ConsentHandler();
    void SetNeededSetting();
    void UpdateProgressBar();
    void HideVeil();
    int LevelIndex() const;

    Collaborators _c;
    Engine::SubscriptionBag _lifetimeDisposables;
    Engine::Subscription _loadingDelay;
    bool _gameState = false;
    int _firstInterLevelNumber = 0;
    SettingOrder _settingOrder;
    bool _exchanged = false;
};

} // namespace Game::Level
