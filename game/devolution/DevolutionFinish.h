// The devolution finish: labels its plates from DevolutionRewardMultiplier and keeps the level's
// score multiplier at the largest plate the hero has crossed. The hero's evolution logic ends
// the level once the plates have turned the hero back into the egg.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

#include <vector>

namespace Game::Configs {
struct GameplayConfig;
}
namespace Game::Score {
class IScoreDataStorage;
}

namespace Game::Devolution {

class IDevolutionElement;

class DevolutionFinish final : public Engine::Component, public Engine::IInjectable {
public:
    template <class V> void Visit(V& v) { v("_multipliers", _multipliers); }

    void Inject(Engine::Scope& scope) override;
    // Labels and subscribes the plates (the objects of _multipliers carrying a DevolutionElement).
    void Construct(const Configs::GameplayConfig& gameplayConfig, Score::IScoreDataStorage& scoreDataStorage);

protected:
    void OnDestroy() override { _subscriptions.Clear(); }

private:
    void MultiplierTriggered(int order);

    std::vector<Engine::ObjectRef> _multipliers;
    const Configs::GameplayConfig* _gameplayConfig = nullptr;
    Score::IScoreDataStorage* _scoreDataStorage = nullptr;
    Engine::SubscriptionBag _subscriptions;
};

} // namespace Game::Devolution
