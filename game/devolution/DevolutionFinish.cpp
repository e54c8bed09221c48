/*
 * Numbers the finish's plates, labels them with their multipliers and raises the score multiplier
 * when the hero crosses one. Inject finds the configuration and the score storage and hands them
 * to Construct, which pairs each plate with the value at the same index. A crossed plate signals
 * its index back, and MultiplierTriggered looks the value up through the pointers Construct
 * stored.
 */
#include "game/devolution/DevolutionFinish.h"

#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"
#include "game/configs/GameplayConfig.h"
#include "game/devolution/DevolutionElement.h"
#include "game/score/IScoreDataStorage.h"

#include <algorithm>

namespace Game::Devolution {

void DevolutionFinish::Inject(Engine::Scope& scope) {
    auto* gameplay = scope.TryResolve<Configs::GameplayConfig>();
    auto* score = scope.TryResolve<Score::IScoreDataStorage>();
    if (!gameplay || !score) {
        Engine::Log::Info("DevolutionFinish on '{0}': not in a level; the plates pay nothing",
                          Object().Name());
        return;
    }
    Construct(*gameplay, *score);
}

void DevolutionFinish::Construct(const Configs::GameplayConfig& gameplayConfig,
                                 Score::IScoreDataStorage& scoreDataStorage) {
    // A second Construct would otherwise leave each plate subscribed twice.
    _subscriptions.Clear();
    _gameplayConfig = &gameplayConfig;
    _scoreDataStorage = &scoreDataStorage;
    const std::vector<float>& values = gameplayConfig.DevolutionRewardMultiplier;
    // Stops at the shorter list: with 5 plates and 3 values, plates 3 and 4 get no order, label or
    // subscription.
    for (size_t i = 0; i < _multipliers.size() && i < values.size(); ++i) {
        auto* element = _multipliers[i] ? _multipliers[i].Get()->GetComponent<DevolutionElement>() : nullptr;
        if (!element) {
            Engine::Log::Error("DevolutionFinish on '{0}': /_multipliers/{1}: no DevolutionElement",
                               Object().Name(), i);
            continue;
        }
        element->SetOrder(int(i));
        element->SetValue(values[i]);
        _subscriptions +=
            element->OnMultiplierTrigger().Subscribe([this](int order) { MultiplierTriggered(order); });
    }
}

void DevolutionFinish::MultiplierTriggered(int order) {
    const std::vector<float>& values = _gameplayConfig->DevolutionRewardMultiplier;
    if (order < 0 || size_t(order) >= values.size()) {
        return;
    }
    // The multiplier never drops here: at 2, a plate worth 1.5 leaves 2 and one worth 3 raises it
    // to 3.
    _scoreDataStorage->SetScoreMultiplier(
        std::max(values[size_t(order)], _scoreDataStorage->ScoreMultiplier()));
    Engine::Log::Info("Devolution finish: plate {0} crossed; score multiplier {1}", order,
                      _scoreDataStorage->ScoreMultiplier());
    if (auto* haptics = GetServices().Find<Engine::Haptics>()) {
        haptics->LightPulse();
    }
}

} // namespace Game::Devolution
