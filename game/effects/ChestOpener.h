// Opens a chest (plays its animator's "Open" state) when the level is won.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace Game::Core {
class LevelEvents;
}

namespace Game::Effects {

class ChestOpener final : public Engine::Component, public Engine::IInjectable {
public:
    void Inject(Engine::Scope& scope) override;
    void Construct(Core::LevelEvents& levelEvents) { _levelEvents = &levelEvents; }

    template <class V> void Visit(V& v) { v("_animator", _animator); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::ObjectRef _animator; // object with the chest's Animator
    Core::LevelEvents* _levelEvents = nullptr;
    Engine::Subscription _levelEnded;
};

} // namespace Game::Effects
