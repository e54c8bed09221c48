/*
 * Ties the plane's elements to the level's score and to the shared material. Inject gathers what
 * the scope offers and passes it to Construct, which numbers the elements by their place in
 * _multipliers and subscribes to their two signals. From then on a boss trigger carries an order
 * into the score storage, and a position change writes the material value that LandingPlaneGlow
 * reads in its Update.
 */
#include "game/score/ScoreMultiplierController.h"

#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"
#include "game/configs/FinishesConfig.h"
#include "game/configs/GameplayConfig.h"
#include "game/score/IScoreDataStorage.h"
#include "game/score/ScoreMultiplierElement.h"

#include <algorithm>

namespace Game::Score {

const char* const ScoreMultiplierController::ValueProperty = "_Value";
const char* const ScoreMultiplierController::BlinkProperty = "_Blink";

void ScoreMultiplierController::Inject(Engine::Scope& scope) {
    auto* gameplay = scope.TryResolve<Configs::GameplayConfig>();
    auto* score = scope.TryResolve<IScoreDataStorage>();
    // Returning before Construct leaves the elements unsubscribed and the material unset, so
    // LandingPlaneGlow skips its update too.
    if (!gameplay || !score) {
        Engine::Log::Info("ScoreMultiplierController on '{0}': not in a level; the plane pays nothing",
                          Object().Name());
        return;
    }
    Engine::MaterialPtr material;
    auto* finishes = scope.TryResolve<Configs::FinishesConfig>();
    auto* library = GetServices().Find<Engine::MaterialLibrary>();
    // The material is optional: when it stays null, scoring still works and only the highlight is
    // missing.
    if (finishes && library && !finishes->BossPlaneGradient.empty()) {
        material = library->LoadOrFallback(finishes->BossPlaneGradient, "FinishesConfig.BossPlaneGradient");
    }
    Construct(*gameplay, *score, std::move(material));
}

std::vector<IScoreMultiplierElement*> ScoreMultiplierController::Elements() const {
    std::vector<IScoreMultiplierElement*> elements;
    for (const Engine::ObjectRef& ref : _multipliers) {
        auto* element = ref ? ref.Get()->GetComponent<ScoreMultiplierElement>() : nullptr;
        if (!element) {
            Engine::Log::Error(
                "ScoreMultiplierController on '{0}': /_multipliers/{1}: no ScoreMultiplierElement",
                Object().Name(), elements.size());
        }
        // Nulls are pushed too, keeping indexes aligned with BattleRewardMultiplier; dropping a
        // bad entry 1 would give element 2 the value meant for 1.
        elements.push_back(element);
    }
    return elements;
}

void ScoreMultiplierController::Construct(const Configs::GameplayConfig& gameplayConfig,
                                          IScoreDataStorage& scoreDataStorage,
                                          Engine::MaterialPtr planeMaterial) {
    // Without this, a second call would leave each element subscribed twice.
    _subscriptions.Clear();
    _gameplayConfig = &gameplayConfig;
    _scoreDataStorage = &scoreDataStorage;
    _planeMaterial = std::move(planeMaterial);
    if (_planeMaterial) {
        _planeMaterial->SetFloat(ValueProperty, 0.f);
        _planeMaterial->SetFloat(BlinkProperty, 0.f);
    }
    const std::vector<IScoreMultiplierElement*> elements = Elements();
    const std::vector<float>& values = gameplayConfig.BattleRewardMultiplier;
    // The shorter list ends the loop: with five elements and three values, the last two get no
    // order, label or subscription.
    for (size_t i = 0; i < elements.size() && i < values.size(); ++i) {
        IScoreMultiplierElement* element = elements[i];
        if (!element) {
            continue;
        }
        element->SetOrder(int(i));
        element->SetValue(values[i]);
        _subscriptions += element->OnBossTrigger().Subscribe([this](int order) {
            if (order < 0 || size_t(order) >= _gameplayConfig->BattleRewardMultiplier.size()) {
                return;
            }
            const float reached = _gameplayConfig->BattleRewardMultiplier[size_t(order)];
            // Reaching 1.5 and then 1.2 keeps 1.5.
            _scoreDataStorage->SetScoreMultiplier(std::max(reached, _scoreDataStorage->ScoreMultiplier()));
        });
        _subscriptions += element->BossPositionChanged().Subscribe([this, element] {
            if (_planeMaterial) {
                // Order 3 gives 5.5, which GlowFactor matches to the tile of order 3 alone.
                _planeMaterial->SetFloat(ValueProperty, float(element->Order()) + ValueOffset);
            }
        });
    }
}

} // namespace Game::Score
