// Main scene bindings, in their documented order.
#include "game/installers/MainSceneInstaller.h"

#include "engine/di/Scope.h"
#include "engine/input/Input.h"
#include "engine/scene/Services.h"
#include "game/configs/HeroConfig.h"
#include "game/configs/InputConfig.h"
#include "game/configs/KeyboardConfig.h"
#include "game/core/GameController.h"
#include "game/input/EngineInputSource.h"
#include "game/input/InputState.h"
#include "game/input/Keyboard.h"
#include "game/input/MobileButton.h"
#include "game/input/PointerFeed.h"
#include "game/remote/RemoteConfigSource.h"
#include "game/remote/RemoteConfigsManager.h"

namespace Game::Installers {

using Engine::Scope;

void MainSceneInstaller::InstallBindings(Scope& scope) {
    // Input: the pointer and keys as the platform (or the autoplay driver) feeds them, then the
    // key map, the input state and the on-screen buttons.
    // (Without the key map and input records, as in a bare test scene, there is no input.)
    const bool hasInputConfig = scope.TryResolve<Configs::KeyboardConfig>() != nullptr &&
                                scope.TryResolve<Configs::InputConfig>() != nullptr;
    if (Engine::Input* input = GetServices().Find<Engine::Input>()) {
        scope.BindInterfaces<Input::EngineInputSource, Input::IPointerSource, Input::IKeySource,
                             Input::IPointerInjector>(
            [input](Scope&) { return std::make_unique<Input::EngineInputSource>(*input); });
    } else {
        scope.BindInterfacesAndSelf<Input::PointerFeed, Input::IPointerSource, Input::IKeySource,
                                    Input::IPointerInjector>();
    }
    if (hasInputConfig) {
        scope.BindInterfaces<Input::Keyboard, Input::IKeyboard>([](Scope& s) {
            return std::make_unique<Input::Keyboard>(s.Resolve<Configs::KeyboardConfig>(),
                                                     s.Resolve<Input::IKeySource>());
        });
        scope.BindInterfaces<Input::InputState, Input::IInputState>([](Scope& s) {
            return std::make_unique<Input::InputState>(
                s.ResolveAll<Input::IMobileButton>(), s.Resolve<Input::IKeyboard>(),
                s.Resolve<Configs::InputConfig>(), s.Resolve<Input::IPointerSource>(),
                s.Resolve<Ads::IRemoteConfigsManager>());
        });
        scope.BindAllFoundInScope<Input::IMobileButton, Input::MobileButton>();
    }
    scope.BindInterfaces<Core::GameController, Core::IGameController>([](Scope& s) {
        return std::make_unique<Core::GameController>(s.Resolve<Core::ISceneManager>(),
                                                      s.Resolve<Profiles::IGameProfileController>());
    });
    // Remote tuning values: the application may bind RemoteConfigSettings (address from the
    // command line, cache in the data folder); without it only the defaults apply.
    scope.BindClass<Ads::RemoteConfigSource>([](Scope& s) {
        const auto* settings = s.TryResolve<Ads::RemoteConfigSettings>();
        auto source =
            std::make_unique<Ads::RemoteConfigSource>(settings ? *settings : Ads::RemoteConfigSettings{});
        source->Start();
        return source;
    });
    scope.BindInterfaces<Ads::RemoteConfigsManager, Ads::IRemoteConfigsManager>([](Scope& s) {
        const auto* hero = s.TryResolve<Configs::HeroConfig>();
        return std::make_unique<Ads::RemoteConfigsManager>(s.Resolve<Ads::RemoteConfigSource>(),
                                                           hero ? hero->BaseHealthPointsRate : 0.f);
    });
}

} // namespace Game::Installers
