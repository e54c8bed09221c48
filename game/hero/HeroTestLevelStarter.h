// Starts a test level on the first tap when nothing else in front of it does (the hero test
// level has no main menu): fires the level start, turns steering on and lets the hero run, as
// the menu and the level controller do in the game. If the level was started otherwise, or
// the tap already started it, it does nothing.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"

namespace Game::Core {
class LevelEvents;
}
namespace Game::Input {
class IInputState;
class IPointerSource;
} // namespace Game::Input

namespace Game::Hero {

class IHeroFacade;

class HeroTestLevelStarter final : public Engine::Component, public Engine::IInjectable {
public:
    void Inject(Engine::Scope& scope) override;
    void Construct(Core::LevelEvents& levelEvents, Input::IInputState& input, Input::IPointerSource& pointer,
                   IHeroFacade& hero);

    bool Started() const { return _started; }
    // Called every frame by the scene; tests call it themselves.
    void Poll();

    template <class V> void Visit(V&) {}

protected:
    void Update() override { Poll(); }
    void OnDestroy() override { _subscriptions.Clear(); }

private:
    Core::LevelEvents* _levelEvents = nullptr;
    Input::IInputState* _input = nullptr;
    Input::IPointerSource* _pointer = nullptr;
    IHeroFacade* _hero = nullptr;
    bool _started = false;
    Engine::SubscriptionBag _subscriptions;
};

} // namespace Game::Hero
