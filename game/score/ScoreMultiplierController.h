// The boss's landing plane: labels its multiplier elements from BattleRewardMultiplier, keeps the
// level's score multiplier at the largest value the thrown boss has reached, and moves the
// highlight of the plane's shared gradient material ("_Value") along with the boss. The boss
// sets "_Blink" itself once it is beaten; both start at 0 for every new plane, because the
// material is shared and keeps what the last level left in it.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

#include <vector>

namespace Game::Configs {
struct FinishesConfig;
struct GameplayConfig;
} // namespace Game::Configs

namespace Game::Score {

class IScoreDataStorage;
class IScoreMultiplierElement;

class ScoreMultiplierController final : public Engine::Component, public Engine::IInjectable {
public:
    // "_Value" is set to an element's order plus this when the boss reaches it, so the highlight
    // sits in the middle of that element's band of the gradient.
    static constexpr float ValueOffset = 2.5f;
    static const char* const ValueProperty; // "_Value"
    static const char* const BlinkProperty; // "_Blink"

    template <class V> void Visit(V& v) { v("_multipliers", _multipliers); }

    void Inject(Engine::Scope& scope) override;
    // Labels and subscribes the elements (the objects of _multipliers that carry a
    // ScoreMultiplierElement); planeMaterial may be null where nothing is drawn.
    void Construct(const Configs::GameplayConfig& gameplayConfig, IScoreDataStorage& scoreDataStorage,
                   Engine::MaterialPtr planeMaterial);

    const Engine::MaterialPtr& PlaneMaterial() const { return _planeMaterial; }

protected:
    void OnDestroy() override { _subscriptions.Clear(); }

private:
    std::vector<IScoreMultiplierElement*> Elements() const;

    std::vector<Engine::ObjectRef> _multipliers;
    const Configs::GameplayConfig* _gameplayConfig = nullptr;
    IScoreDataStorage* _scoreDataStorage = nullptr;
    Engine::MaterialPtr _planeMaterial;
    Engine::SubscriptionBag _subscriptions;
};

} // namespace Game::Score
