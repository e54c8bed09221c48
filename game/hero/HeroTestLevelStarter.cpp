// The first tap starts the level once.
#include "game/hero/HeroTestLevelStarter.h"

#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "game/core/LevelEvents.h"
#include "game/hero/IHeroFacade.h"
#include "game/input/IInputState.h"
#include "game/input/IPointerSource.h"

namespace Game::Hero {

void HeroTestLevelStarter::Inject(Engine::Scope& scope) {
    auto* input = scope.TryResolve<Input::IInputState>();
    auto* pointer = scope.TryResolve<Input::IPointerSource>();
    auto* hero = scope.TryResolve<IHeroFacade>();
    if (!input || !pointer || !hero) {
        // A level shown without the game around it (the viewer, a tool) cannot be started.
        Engine::Log::Warning("{0}: no {1} in the scope; the level will not start on a tap", Object().Name(),
                             !input     ? "input state"
                             : !pointer ? "pointer"
                                        : "hero");
        return;
    }
    Construct(scope.Resolve<Core::LevelEvents>(), *input, *pointer, *hero);
}

void HeroTestLevelStarter::Construct(Core::LevelEvents& levelEvents, Input::IInputState& input,
                                     Input::IPointerSource& pointer, IHeroFacade& hero) {
    _levelEvents = &levelEvents;
    _input = &input;
    _pointer = &pointer;
    _hero = &hero;
    _subscriptions += levelEvents.OnLevelStarted.Subscribe([this] { _started = true; });
}

void HeroTestLevelStarter::Poll() {
    if (_started || !_levelEvents || !_pointer->WentDown()) {
        return;
    }
    // The start signal sets _started through the subscription, before anything it starts can
    // tap again.
    _levelEvents->OnLevelStarted.Fire();
    _input->EnableJoystick();
    _hero->StopHero(false);
}

} // namespace Game::Hero
